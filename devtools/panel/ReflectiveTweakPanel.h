#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "framework/core/app/TweakPanelService.h"

#include <map>

namespace Corvane::Engine {
class InputField;
class ScrollView;
class Selectable;
class Text;
class Toggle;
}

namespace Corvane::Project {

class TweakableField;
class TweakPanelDisplayController;

/// The blocks of one category of the panel.
struct TweakCategory {
    std::string name;
    std::vector<Ref<SceneObject>> behaviourUIs;

    void Add(Ref<SceneObject> block) { behaviourUIs.push_back(std::move(block)); }
    void SetActive(bool value) const;
};

/// The developers' panel: a block of rows for every tweakable object, built each time it opens from the marks that the
/// objects' classes carry. Edited numbers are written back when it closes; toggles and choices at once.
class ReflectiveTweakPanel final : public Component, public ITweakPanelService {
public:
    static void Reflect(TypeBuilder<ReflectiveTweakPanel>& type);

    void RegisterTweakableObject(Ref<Object> instance) override;
    void UnregisterTweakableObject(Ref<Object> instance) override;
    void AddTweakAction(Ref<Object> target, Action<> action, std::string name, DoAfterAction doAfterAction) override;
    void ClearAddedTweakActions(Ref<Object> target) override;
    bool IsOpen() const override { return Owner()->ActiveSelf(); }

    /// Registers it as the panel service.
    void Initialize();
    void GoToPreviousCategory();
    void GoToNextCategory();
    void SaveAndDestroy();
    void RefreshPanelValues();
    void OnSearchTextChanged(const std::string& text);
    /// Leaves the panel, as the back key does.
    void Cancel();

    /// The objects of the last build, in the order shown.
    const std::vector<Ref<Object>>& TweakableObjects() const { return tweakableObjects; }
    const std::vector<TweakCategory>& Categories() const { return categories; }
    /// -1 for "All".
    int SelectedCategoryIndex() const { return selectedCategoryIndex; }
    /// Every selectable element that can be reached now, in the order the keys move through them.
    std::vector<Ref<Selectable>> NavigationOrder() const;
    void SelectFirstElement();

    /// The title and category that an object is listed under.
    static std::string TitleOf(const Object& object);
    static std::string CategoryOf(const Object& object);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::vector<TweakAction>* AddedActions(const Ref<Object>& target);
    void CreatePanelContent();
    void DestroyPanel();
    void SavePanelValues();
    void Rebuild();
    void ApplyStyle();

    void CreateBlock(Object& object);
    /// Rows and buttons of `instance` under `parent`. `target` gets the added actions; `owner` holds the memory.
    void CreateMembers(Instance instance, Ref<Object> target, Ref<Object> owner, Ref<SceneObject> parent);
    void CreateRow(const TweakableField& field, Ref<SceneObject> parent);
    void CreateEditableRow(std::shared_ptr<TweakableField> field, Ref<SceneObject> parent);
    void CreateReadOnlyRow(std::shared_ptr<TweakableField> field, Ref<SceneObject> parent);
    void CreateListRows(std::shared_ptr<TweakableField> field, Ref<SceneObject> parent);
    Ref<SceneObject> CreateButton(const std::string& label, Ref<SceneObject> parent, Action<> action,
                                  DoAfterAction after);
    Ref<SceneObject> CloneRow(const Ref<SceneObject>& prototype, Ref<SceneObject> parent, bool indent = true);
    void AddRefreshAction(Action<> refresh);

    void CreateCategoryButtons();
    void SelectCategory(int index, bool fromCode);
    void LinkNavigation();
    void Navigate();
    void MoveSelection(int step);
    void ScrollIntoView(const Ref<SceneObject>& element);
    void HighlightSelection();
    void RunAfterAction(DoAfterAction after);

    // Settings
    Ref<TweakPanelDisplayController> displayController;
    Ref<SceneObject> contentTransform;
    Ref<SceneObject> classPrototype, subClassPrototype, floatValuePrototype, intValuePrototype, boolValuePrototype,
        enumValuePrototype, readonlyValuePrototype, actionButtonPrototype;
    Ref<SceneObject> categoryBar, categoryPrototype;
    bool automaticRefresh = true;
    float automaticRefreshInterval = 1;
    Ref<InputField> searchField;
    Ref<ScrollView> scrollbar;
    /// Drawn round the selected element.
    Ref<SceneObject> selectionFrame;
    Color selectionColor{0.5f, 0.5f, 0.5f, 1};
    bool showAllCategory = true;
    /// With both set, every text takes the one that matches its weight, at `maxFontSize`.
    Ref<Font> boldFont, regularFont;
    float maxFontSize = 60;

    // State
    std::vector<Ref<Object>> explicitlyRegisteredTweakables;
    std::vector<std::pair<Ref<Object>, std::vector<TweakAction>>> addedTweakActionButtonsPerTarget;
    std::vector<Ref<SceneObject>> behaviourUIs;
    std::vector<TweakCategory> categories;
    std::map<std::string, size_t, std::less<>> nameToCategory;
    std::vector<Ref<Toggle>> categoryButtons;
    Ref<Toggle> selectedCategoryButton;
    int selectedCategoryIndex = -1;
    std::vector<Action<>> saveActions, refreshActions;
    float refreshTimer = 1;
    int indentLevel = 0;
    std::vector<Ref<Object>> tweakableObjects;
    bool selectFirstPending = false;
    Ref<SceneObject> highlighted;
};

}
