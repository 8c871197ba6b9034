/*
 * Builds a panel of rows and buttons from the reflection marks on scene components and registered
 * objects, and carries values both ways between them. Enabling the panel creates the content. Rows
 * that show a value leave a refresh closure that copies the member to the row, and editable rows
 * also leave a save closure that copies the row back. Disabling or rebuilding runs the saves first
 * and then destroys the rows, an order that matters because the saves read the rows. Category,
 * search and keyboard code work on the blocks already built, by switching them on and off and by
 * moving the selection of the event system. The chosen category index outlives a rebuild, while
 * the block, toggle and refresh lists do not.
 */
#include "devtools/panel/ReflectiveTweakPanel.h"

#include "devtools/panel/TweakPanelDisplayController.h"
#include "devtools/panel/TweakableField.h"
#include "devtools/panel/TweakableUIBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/core/text/Strings.h"
#include "game/ui/screen/BackButtonUtility.h"

#include <algorithm>
#include <charconv>

namespace Corvane::Project {
namespace {

constexpr float IndentPerLevel = 20;

// Works byte by byte, so the length never changes. The lambda takes an unsigned char because
// std::tolower is undefined for negative values, which a plain char may hold for bytes outside
// ASCII.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// The sizes are compared first, so names of different length cost no lowered copies.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Lower(a) == Lower(b);
}

std::string Humanize(std::string_view name) {
    std::string text = StringUtility::GetHumanReadableText(name);
    // A name that already had spaces keeps one between its words.
    const auto repeated = std::ranges::unique(text, [](char a, char b) { return a == ' ' && b == ' '; });
    // unique only moves the kept characters forward and leaves a tail behind, which erase cuts
    // off: "Max   Lag" becomes "Max Lag".
    text.erase(repeated.begin(), repeated.end());
    return text;
}

/// The whole text must be the number.
template <class Number> Number Parse(const std::string& text) {
    // Spaces round the number are tolerated, but from_chars itself accepts neither leading spaces
    // nor a plus sign.
    const std::string trimmed = Trim(text);
    Number number{};
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    // For an int32_t, "12abc" and "1.5" stop before the end, and "3000000000" reports a range
    // error, so all three throw. SavePanelValues catches the exception and logs it, and the member
    // keeps the value it had.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty())
        throw std::invalid_argument(fmt::format("'{}' is not a number of this kind", text));
    return number;
}

// Inactive texts are included because a block gets its label before it is switched on. Callers
// rely on the order: the first text is the label, and in a read-only row the second is the value.
std::vector<Ref<Text>> TextsOf(const Ref<SceneObject>& row) {
    return row->GetComponentsInChildren<Text>(Inactive::Include);
}

// A row without a text is left as it is, with no error.
void SetLabel(const Ref<SceneObject>& row, std::string text) {
    if (const auto texts = TextsOf(row); !texts.empty()) texts.front()->SetLiteralText(std::move(text));
}

/// The marked fields of one level of a class, then its marked properties.
std::vector<const FieldInfo*> MarkedMembers(const TypeInfo& type) {
    std::vector<const FieldInfo*> members;
    // Two passes put plain fields ahead of properties and keep the declared order within both
    // groups: property A, field b, property C, field d come out as b, d, A, C.
    for (const bool properties : {false, true}) {
        for (const FieldInfo& field : type.fields) {
            if (bool(field.property) == properties && field.marks.Find<TweakableFieldAttribute>())
                members.push_back(&field);
        }
    }
    return members;
}

// Pairs a plain field with a property of the same class level whose name differs at most in case,
// such as a field "speed" with a property "Speed". Returns null when there is none. CreateMembers
// hands the result to the TweakableField beside the field itself.
const FieldInfo* SameNamedProperty(const TypeInfo& type, const FieldInfo& field) {
    for (const FieldInfo& other : type.fields) {
        if (&other != &field && other.property && EqualIgnoringCase(other.name, field.name)) return &other;
    }
    return nullptr;
}

// Every part must occur in the object's name or in one of its texts, though different parts may be
// found in different places. The parts must be lowercase already. Spaces are taken out of the
// texts, so "kickrandom" finds a button that reads "Kick Random Player".
bool Matches(const Ref<SceneObject>& object, const std::vector<std::string>& parts) {
    const std::string name = Lower(object->Name());
    std::vector<std::string> texts;
    for (const Ref<Text>& text : object->GetComponentsInChildren<Text>()) {
        std::string squeezed = Lower(text->GetText());
        std::erase(squeezed, ' ');
        texts.push_back(std::move(squeezed));
    }
    return std::ranges::all_of(parts, [&](const std::string& part) {
        const auto holds = [&](const std::string& text) { return text.find(part) != std::string::npos; };
        return holds(name) || std::ranges::any_of(texts, holds);
    });
}

}

// Blocks whose reference has become empty are passed over.
void TweakCategory::SetActive(bool value) const {
    for (const Ref<SceneObject>& block : behaviourUIs) {
        if (block) block->SetActive(value);
    }
}

// Required applies to the field named just before it, so displayController stays optional, and the
// code that closes the panel through it checks it first.
void ReflectiveTweakPanel::Reflect(TypeBuilder<ReflectiveTweakPanel>& type) {
    type.Base<Component>()
        .Field("displayController", &ReflectiveTweakPanel::displayController)
        .Field("contentTransform", &ReflectiveTweakPanel::contentTransform)
        .Required()
        .Field("classPrototype", &ReflectiveTweakPanel::classPrototype)
        .Required()
        .Field("subClassPrototype", &ReflectiveTweakPanel::subClassPrototype)
        .Required()
        .Field("floatValuePrototype", &ReflectiveTweakPanel::floatValuePrototype)
        .Required()
        .Field("intValuePrototype", &ReflectiveTweakPanel::intValuePrototype)
        .Required()
        .Field("boolValuePrototype", &ReflectiveTweakPanel::boolValuePrototype)
        .Required()
        .Field("enumValuePrototype", &ReflectiveTweakPanel::enumValuePrototype)
        .Required()
        .Field("readonlyValuePrototype", &ReflectiveTweakPanel::readonlyValuePrototype)
        .Required()
        .Field("actionButtonPrototype", &ReflectiveTweakPanel::actionButtonPrototype)
        .Required()
        .Field("categoryBar", &ReflectiveTweakPanel::categoryBar)
        .Required()
        .Field("categoryPrototype", &ReflectiveTweakPanel::categoryPrototype)
        .Required();
    // None of these fields is required. The references among them are tested before use, so a
    // panel without a search field, a selection frame or a scroll view still works, only without
    // that feature.
    type.Field("automaticRefresh", &ReflectiveTweakPanel::automaticRefresh)
        .Field("automaticRefreshInterval", &ReflectiveTweakPanel::automaticRefreshInterval)
        .Field("searchField", &ReflectiveTweakPanel::searchField)
        .Field("scrollbar", &ReflectiveTweakPanel::scrollbar)
        .Field("selectionFrame", &ReflectiveTweakPanel::selectionFrame)
        .Field("selectionColor", &ReflectiveTweakPanel::selectionColor)
        .Field("showAllCategory", &ReflectiveTweakPanel::showAllCategory);
    type.Field("boldFont", &ReflectiveTweakPanel::boldFont)
        .Field("regularFont", &ReflectiveTweakPanel::regularFont)
        .Field("maxFontSize", &ReflectiveTweakPanel::maxFontSize);
}

// The service

void ReflectiveTweakPanel::RegisterTweakableObject(Ref<Object> instance) {
    // An open panel does not change here; the object gets its block the next time the content is
    // created. Duplicates are not filtered, so an object registered twice is listed twice and
    // needs two calls to unregister it.
    explicitlyRegisteredTweakables.push_back(std::move(instance));
}

// Takes out the first matching entry and ignores an object that was not registered. A block
// already on the panel stays until the next rebuild.
void ReflectiveTweakPanel::UnregisterTweakableObject(Ref<Object> instance) {
    const auto found = std::ranges::find(explicitlyRegisteredTweakables, instance);
    if (found != explicitlyRegisteredTweakables.end()) explicitlyRegisteredTweakables.erase(found);
}

// Only stores the action. If the target has a block on the panel, the refresh closure from
// CreateMembers makes the button at the next refresh, so no rebuild is needed.
void ReflectiveTweakPanel::AddTweakAction(Ref<Object> target, Action<> action, std::string name,
                                          DoAfterAction doAfterAction) {
    std::vector<TweakAction>* list = AddedActions(target);
    if (!list) list = &addedTweakActionButtonsPerTarget.emplace_back(target, std::vector<TweakAction>()).second;
    list->push_back({target, std::move(action), std::move(name), doAfterAction});
}

void ReflectiveTweakPanel::ClearAddedTweakActions(Ref<Object> target) {
    std::vector<TweakAction>* list = AddedActions(target);
    if (!list) return;
    list->clear();
    // A rebuild is needed because the closure in CreateMembers only counts upwards. If it had
    // shown three actions and the list then held one new action, 3 < 1 would be false and the new
    // button would not appear.
    if (IsOpen()) Rebuild();
}

// Returns null for a target that has had no action added. A target whose actions were cleared
// still has its list, which is then empty.
std::vector<TweakAction>* ReflectiveTweakPanel::AddedActions(const Ref<Object>& target) {
    for (auto& [owner, actions] : addedTweakActionButtonsPerTarget) {
        if (owner == target) return &actions;
    }
    return nullptr;
}

void ReflectiveTweakPanel::Initialize() {
    ServiceLocator::RegisterInstance<ITweakPanelService>(this);
}

// Lifecycle

void ReflectiveTweakPanel::OnCreate() {
    if (searchField) searchField->onValueChanged.Subscribe({this, &ReflectiveTweakPanel::OnSearchTextChanged});
    // Runs once, so rows cloned later look the way their prototypes do.
    ApplyStyle();
}

void ReflectiveTweakPanel::OnEnable() {
    // The back key leaves the panel, and nothing below it, while it is open.
    BackButtonUtility::Register({this, &ReflectiveTweakPanel::Cancel});
    CreatePanelContent();
    // Emptied after the build, so a search from the last time the panel was open does not carry
    // over.
    if (searchField) searchField->SetText("");
}

void ReflectiveTweakPanel::OnDisable() {
    BackButtonUtility::Deregister({this, &ReflectiveTweakPanel::Cancel});
    if (searchField) searchField->Unfocus();
    // The save closures read the inputs and toggles of the rows, so they must run before
    // DestroyPanel takes those away.
    SavePanelValues();
    DestroyPanel();
}

void ReflectiveTweakPanel::OnDestroy() {
    // If another instance has registered as the service since, its registration is left alone.
    if (ServiceLocator::GetInstance<ITweakPanelService>() == Ref<ITweakPanelService>(this))
        ServiceLocator::RemoveInstance<ITweakPanelService>(this);
}

void ReflectiveTweakPanel::OnUpdate() {
    // Building and category changes only raise this flag, so the selection is made here, on a
    // later update, when the new rows are in place. The exchange clears the flag in the same step.
    if (std::exchange(selectFirstPending, false)) SelectFirstElement();
    Navigate();
    const Ref<SceneObject> selected = EventSystem::Current().Selected();
    // Pulls the selection back when nothing is selected, when the selected row was destroyed, or
    // when the selection went to something outside the panel.
    if (!selected || !selected->IsDescendantOf(Owner())) SelectFirstElement();
    HighlightSelection();

    if (!automaticRefresh) return;
    // Unscaled time keeps the refresh going while game time is slowed or stopped.
    refreshTimer -= Time::UnscaledDelta();
    if (refreshTimer >= 0) return;
    // The timer restarts before the checks below, so a refresh that they skip is tried again after
    // a full interval and not on the next frame.
    refreshTimer = automaticRefreshInterval;
    const Ref<SceneObject> focus = EventSystem::Current().Selected();
    // A refresh writes the member's value into the input, which would replace what is being typed.
    if (focus && focus->GetComponent<InputField>()) return;
    // While the pointer is held down inside a scroll view, the rows are left alone so that they do
    // not change under a press or a drag.
    if (focus && focus->GetComponentInParent<ScrollView>() && Input::PointerHeld()) return;
    RefreshPanelValues();
}

void ReflectiveTweakPanel::ApplyStyle() {
    if (selectionFrame) {
        for (const Ref<Graphic>& graphic : selectionFrame->GetComponentsInChildren<Graphic>(Inactive::Include))
            graphic->SetColor(selectionColor);
    }
    // Both fonts are needed. With one missing, the texts keep their font and also their size.
    if (!boldFont || !regularFont) return;
    for (const Ref<Text>& text : Owner()->GetComponentsInChildren<Text>(Inactive::Include)) {
        // The choice goes by the font asset's name in any case, so "SemiBold" counts as bold as
        // well.
        const bool isBold = Lower(text->GetFont()->AssetName()).find("bold") != std::string::npos;
        text->font = isBold ? boldFont : regularFont;
        // A text shrinks from its size to fit, so this is its largest.
        text->fontSize = maxFontSize;
    }
}

// Building

std::string ReflectiveTweakPanel::TitleOf(const Object& object) {
    const Instance instance = InstanceOf(object);
    std::string title, titleProperty;
    const TypeInfo* named = instance.type;
    for (const TypeInfo* type = instance.type; type; type = type->Base()) {
        const auto* mark = type->marks.Find<TweakableClassAttribute>();
        if (!mark) continue;
        title = mark->Title;
        titleProperty = mark->TitleProperty;
        named = type;
        if (!titleProperty.empty()) break;
    }
    // A title property wins over a fixed title, and having both is logged. The property is looked
    // up over the whole object, not just at the class that carries the mark.
    if (!titleProperty.empty()) {
        if (!title.empty()) Log::Error("Class {} has both Title and TitleProperty", named->name);
        std::optional<std::string> value;
        instance.type->ForEachField(instance.object, [&](const FieldInfo& field, void* declaring) {
            // Names are compared without case, and the first string found is kept. A member of
            // that name that is not a string is passed over, and if no string turns up the class
            // name is used.
            if (value || !EqualIgnoringCase(field.name, titleProperty)) return;
            field.Read(declaring, [&](void* read) {
                if (field.Type().kind == ValueKind::String) value = *static_cast<std::string*>(read);
            });
        });
        return Humanize(value ? *value : instance.type->name);
    }
    return Humanize(title.empty() ? instance.type->name : title);
}

// The most derived class with a category name decides. A mark with an empty name does not stop the
// walk, so such a class takes the category of its nearest base that names one.
std::string ReflectiveTweakPanel::CategoryOf(const Object& object) {
    for (const TypeInfo* type = InstanceOf(object).type; type; type = type->Base()) {
        const auto* mark = type->marks.Find<TweakableClassAttribute>();
        if (mark && !mark->categoryName.empty()) return mark->categoryName;
    }
    return TweakableClassAttribute::DEFAULT_CATEGORY_NAME;
}

void ReflectiveTweakPanel::CreatePanelContent() {
    // Starts every build from the left edge, even if an exception cut an earlier one short inside
    // a nested class.
    indentLevel = 0;
    std::vector<std::pair<std::string, Ref<Object>>> objects;
    for (const Ref<Component>& component : Scenes::FindComponents<Component>()) {
        // FindMark is asked on the component's actual type, not on Component, which is what the
        // scene search was given.
        if (InstanceOf(*component).type->FindMark<TweakableClassAttribute>())
            objects.emplace_back(TitleOf(*component), component);
    }
    for (const Ref<Object>& registered : explicitlyRegisteredTweakables) {
        // A class that reflection has never described has no marks to show.
        if (!registered) continue;
        const Object& object = *registered;
        if (TypeInfo::Find(typeid(object))) objects.emplace_back(TitleOf(object), registered);
    }
    // Sorts by title alone. Being stable, it leaves objects with equal titles in the order they
    // were found, with scene components ahead of registered objects.
    std::ranges::stable_sort(objects, {}, &decltype(objects)::value_type::first);
    for (const auto& [title, object] : objects) {
        if (object) CreateBlock(*object);
    }
    // Must follow the blocks, because creating them is what fills the category list.
    CreateCategoryButtons();
    tweakableObjects.clear();
    for (const auto& [title, object] : objects) tweakableObjects.push_back(object);
    selectFirstPending = true;
}

// Makes the block of one object, files it under its category and fills it with rows. Categories
// are created on first use, so their order follows the titles of the blocks.
void ReflectiveTweakPanel::CreateBlock(Object& object) {
    const std::string title = TitleOf(object);
    const Ref<SceneObject> block = Instantiate(classPrototype, contentTransform);
    SetLabel(block, title);
    std::string name = title;
    // The search compares against this name without removing spaces from it, so the block must be
    // named without them for "lagsimulation" to match.
    std::erase(name, ' ');
    block->SetName(name);
    behaviourUIs.push_back(block);

    const std::string categoryName = CategoryOf(object);
    auto found = nameToCategory.find(categoryName);
    if (found == nameToCategory.end()) {
        // The size before the push is the index that the new category is about to get: with two
        // categories present, the third is stored as 2. An index stays right when the vector
        // grows, which a pointer into it would not.
        found = nameToCategory.emplace(categoryName, categories.size()).first;
        categories.push_back({categoryName, {}});
    }
    categories[found->second].Add(block);

    const Ref<TweakableUIBehaviour> behaviour = block->GetComponent<TweakableUIBehaviour>();
    // The object is passed both as target, which gives it buttons for added actions, and as owner,
    // which the rows and buttons hold on to.
    CreateMembers(InstanceOf(object), &object, &object, behaviour ? behaviour->Contents() : block);
    // Switched on once it is filled. SelectCategory may hide it again afterwards.
    block->SetActive(true);
}

void ReflectiveTweakPanel::CreateMembers(Instance instance, Ref<Object> target, Ref<Object> owner,
                                         Ref<SceneObject> parent) {
    // Goes from the most derived class up to its bases, so a class's own members stand above
    // inherited ones.
    for (const TypeInfo* type = instance.type; type; type = type->Base()) {
        // A base part may lie at another address than the whole object, so the pointer is
        // converted for each level before a member is read through it.
        void* declaring = instance.type->Cast(instance.object, *type);
        for (const FieldInfo* member : MarkedMembers(*type)) {
            // Find cannot return null here, since MarkedMembers returns only members that carry
            // this mark.
            const bool forced = member->marks.Find<TweakableFieldAttribute>()->IsReadOnly();
            const TweakableField field(owner, declaring, *member,
                                       member->property ? nullptr : SameNamedProperty(*type, *member), forced);
            CreateRow(field, parent);
        }
    }

    // Nested classes are passed a null target, so only the block of a whole object gets buttons
    // for added actions.
    if (target) {
        // Counts the actions that already have a button. It is shared with the closure and so
        // lasts from one refresh to the next: with 2 shown and 3 in the list, only the action at
        // index 2 gets a new button.
        auto shown = std::make_shared<size_t>(0);
        AddRefreshAction({this, [this, target, parent, shown] {
                              if (!target || !parent) return;
                              const std::vector<TweakAction>* list = AddedActions(target);
                              if (!list) return;
                              // The loop runs over a copy, so it does not depend on the list
                              // staying in place while buttons are created.
                              const std::vector<TweakAction> actions = *list;
                              for (; *shown < actions.size(); ++*shown) {
                                  const TweakAction& action = actions[*shown];
                                  CreateButton(Humanize(action.Name), parent, action.Action, action.DoAfterAction);
                              }
                          }});
    }

    // A second walk over the same levels, so that the method buttons are created after the rows of
    // all levels and not between them.
    for (const TypeInfo* type = instance.type; type; type = type->Base()) {
        void* declaring = instance.type->Cast(instance.object, *type);
        for (const MethodInfo& method : type->methods) {
            const auto* mark = method.marks.Find<TweakActionAttribute>();
            if (!mark) continue;
            const auto call = method.call;
            // A caption is written for people already; a method's name is made readable.
            CreateButton(mark->Caption.empty() ? Humanize(method.name) : mark->Caption, parent,
                         {this,
                          [call, declaring, owner] {
                              // The pointer to the declaring part is raw and says nothing about
                              // whether the object still exists, so the owner is tested at the
                              // click. Once it is gone, the button does nothing.
                              if (owner) call(declaring);
                          }},
                         mark->DoAfterAction);
        }
    }
}

// Clones a prototype under the parent and switches it on. The indent is read from indentLevel at
// this moment, so a row at level 2 moves in by 2 * 20 = 40. Action buttons pass false and stay at
// the edge.
Ref<SceneObject> ReflectiveTweakPanel::CloneRow(const Ref<SceneObject>& prototype, Ref<SceneObject> parent,
                                                bool indent) {
    const Ref<SceneObject> row = Instantiate(prototype, parent);
    if (const auto behaviour = row->GetComponent<TweakableUIBehaviour>(); behaviour && indent)
        behaviour->SetIndent(float(indentLevel) * IndentPerLevel);
    row->SetActive(true);
    return row;
}

// Runs the refresh at once, so a new row shows its value without waiting for the timer. If that
// first run throws, the closure is not stored and the exception goes on to the code that builds
// the panel.
void ReflectiveTweakPanel::AddRefreshAction(Action<> refresh) {
    refresh();
    refreshActions.push_back(std::move(refresh));
}

// Chooses the kind of row, and the order of the tests matters: lists first, then editable members,
// then classes that open into a block of their own, and plain text for the rest. The shared
// pointer lets the refresh and save closures of a row use the same field after this call has
// returned.
void ReflectiveTweakPanel::CreateRow(const TweakableField& member, Ref<SceneObject> parent) {
    const auto field = std::make_shared<TweakableField>(member);
    if (field->CanBeList()) return CreateListRows(field, parent);
    if (!field->IsReadOnly()) return CreateEditableRow(field, parent);
    // A class member that is forced to be read-only is shown as one line of text and not opened
    // up. One that refers to no object ends up the same way, because its instance is empty.
    const Instance nested = field->IsTweakableClass() && !field->ForceReadOnly() ? field->Nested() : Instance();
    if (!nested.object) return CreateReadOnlyRow(field, parent);

    const Ref<SceneObject> block = CloneRow(subClassPrototype, parent);
    std::string title = Humanize(field->Name());
    SetLabel(block, title);
    std::erase(title, ' ');
    block->SetName(title);
    const Ref<TweakableUIBehaviour> behaviour = block->GetComponent<TweakableUIBehaviour>();
    // An object that the member refers to keeps its own memory; a record lives in the member's owner.
    Ref<Object> owner = field->Owner();
    if (field->Type().kind == ValueKind::Reference) {
        field->Read([&](void* value) { owner = field->Type().getObject(value); });
    }
    // Rows of the nested class take their indent from this while they are created. It must go back
    // down afterwards, or the rows that follow in the outer class would be indented too.
    ++indentLevel;
    CreateMembers(nested, nullptr, owner, behaviour ? behaviour->Contents() : block);
    --indentLevel;
}

void ReflectiveTweakPanel::CreateEditableRow(std::shared_ptr<TweakableField> field, Ref<SceneObject> parent) {
    const ValueType& type = field->Type();
    // A settable property of a type that no row edits.
    if (!TweakableField::IsSupportedWritableType(type)) {
        // The member gets no row at all, only this log entry. A type without an id is printed as a
        // question mark.
        return Log::Error("Field {} has untweakable type {}", field->Name(),
                          type.id ? ShortTypeName(*type.id) : std::string("?"));
    }
    // What is not a float, a bool or an enumeration falls through to the integer row, which relies
    // on the check above having turned other kinds away.
    const Ref<SceneObject> prototype = type.kind == ValueKind::Float  ? floatValuePrototype
                                       : type.kind == ValueKind::Bool ? boolValuePrototype
                                       : type.kind == ValueKind::Enum ? enumValuePrototype
                                                                      : intValuePrototype;
    const Ref<SceneObject> row = CloneRow(prototype, parent);
    SetLabel(row, Humanize(field->Name()));

    if (type.kind == ValueKind::Float || type.kind == ValueKind::Integer) {
        const Ref<InputField> input = row->GetComponentInChildren<InputField>(Inactive::Include);
        const bool isFloat = type.kind == ValueKind::Float;
        // Written without notifying, so a refresh does not look like an edit to whoever listens to
        // the input.
        AddRefreshAction({this, [input, field] {
                              if (input) input->SetTextWithoutNotify(field->Text());
                          }});
        // A typed number reaches the member only when SavePanelValues runs, unlike toggles and
        // enumeration arrows, which write at once. The closure does nothing if the input or the
        // object has gone by then.
        saveActions.push_back({this, [input, field, isFloat] {
                                   if (!input || !field->IsAlive()) return;
                                   if (isFloat)
                                       field->SetNumber(Parse<float>(input->GetText()));
                                   else
                                       field->SetNumber(Parse<int32_t>(input->GetText()));
                               }});
        return;
    }
    if (type.kind == ValueKind::Bool) {
        const Ref<Toggle> toggle = row->GetComponentInChildren<Toggle>(Inactive::Include);
        // The first refresh runs before the subscription below, so filling in the row does not
        // write the value back to the member.
        AddRefreshAction({this, [toggle, field] {
                              if (toggle) toggle->SetIsOn(field->Number() != 0);
                          }});
        toggle->onValueChanged.Subscribe({this, [field](bool on) { field->SetNumber(on); }});
        saveActions.push_back({this, [toggle, field] {
                                   if (toggle) field->SetNumber(toggle->IsOn());
                               }});
        return;
    }

    // An enumeration: a choice that steps through the names in the type's order.
    const std::vector<EnumInfo::Entry>& entries = type.enumeration().entries;
    // The first two buttons in the row are used by position: the first steps back, the second
    // forward.
    const std::vector<Ref<Button>> arrows = row->GetComponentsInChildren<Button>(Inactive::Include);
    const Ref<SceneObject> valueObject = row->FindDescendant("Value");
    // Without a "Value" object, the last text is taken, since the first one is the label.
    const Ref<Text> shown = valueObject ? valueObject->GetComponent<Text>() : TextsOf(row).back();
    // Refresh, arrows and save share this one number, so an arrow steps from the value that was
    // last read or chosen.
    const auto chosen = std::make_shared<int64_t>(0);
    // The entries are captured by reference in closures that outlive this call, so the type's
    // enumeration data must last as long as the row.
    const auto show = [shown, chosen, &entries] {
        // A value that has no name, such as 7 in an enumeration that ends at 3, is shown as its
        // number.
        const auto entry = std::ranges::find(entries, *chosen, &EnumInfo::Entry::value);
        if (shown) shown->SetLiteralText(entry == entries.end() ? std::to_string(*chosen) : Humanize(entry->name));
    };
    AddRefreshAction({this, [field, chosen, show] {
                          *chosen = int64_t(field->Number());
                          show();
                      }});
    for (size_t i = 0; i < arrows.size() && i < 2 && !entries.empty(); ++i) {
        const int step = i == 0 ? -1 : 1;
        arrows[i]->onClick.Subscribe({this, [field, chosen, show, step, &entries] {
                                          auto at = std::ranges::find(entries, *chosen, &EnumInfo::Entry::value);
                                          // A value without a name counts as the first entry, so
                                          // the forward arrow goes to the second entry and the
                                          // back arrow to the last.
                                          const int index = at == entries.end() ? 0 : int(at - entries.begin());
                                          // The double remainder wraps round at both ends, since %
                                          // alone gives a negative result for -1. With 4 entries,
                                          // stepping back from 0 gives (-1 % 4 + 4) % 4 = 3, and
                                          // stepping on from 3 gives 0.
                                          const int count = int(entries.size());
                                          *chosen = entries[size_t(((index + step) % count + count) % count)].value;
                                          field->SetNumber(double(*chosen));
                                          show();
                                      }});
    }
    saveActions.push_back({this, [field, chosen, row] {
                               if (row) field->SetNumber(double(*chosen));
                           }});
}

void ReflectiveTweakPanel::CreateReadOnlyRow(std::shared_ptr<TweakableField> field, Ref<SceneObject> parent) {
    const Ref<SceneObject> row = CloneRow(readonlyValuePrototype, parent);
    const std::string label = Humanize(field->Name());
    AddRefreshAction({this, [row, field, label] {
                          if (!row) return;
                          const auto texts = TextsOf(row);
                          if (texts.size() < 2) return Log::Error("Tweakable readonly ui requires 2 text labels!");
                          texts[0]->SetLiteralText(label);
                          std::string value;
                          // A getter that throws is shown as the row's value. Without the catch,
                          // the exception from the first refresh would cut short the building of
                          // the whole panel.
                          try {
                              value = field->Text();
                          } catch (const std::exception& error) {
                              value = std::string(typeid(error).name()) + ": " + error.what();
                          }
                          texts[1]->SetLiteralText(std::move(value));
                      }});
}

void ReflectiveTweakPanel::CreateListRows(std::shared_ptr<TweakableField> field, Ref<SceneObject> parent) {
    // The refresh closure keeps the rows in here between runs and makes or removes only as many as
    // the container has grown or shrunk by.
    const auto rows = std::make_shared<std::vector<Ref<SceneObject>>>();
    const std::string label = Humanize(field->Name());
    // Remembered because later refreshes create rows when indentLevel no longer has the value it
    // has here.
    const int indent = indentLevel;
    AddRefreshAction({this, [this, rows, field, label, parent, indent] {
                          if (!parent || !field->IsAlive()) return;
                          std::vector<std::pair<std::string, std::string>> lines;
                          field->Read([&](void* value) {
                              const ValueType& type = field->Type();
                              // A container without an element type, as a set may be, falls back
                              // to the type of its keys.
                              const ValueType& element = type.element ? type.element() : type.key();
                              // The count has a line of its own ahead of the elements, so an empty
                              // container still shows one. A list "Scores" with two elements gives
                              // "Scores Count", "Scores 0" and "Scores 1".
                              lines.emplace_back(label + " Count", std::to_string(type.count(value)));
                              if (type.kind == ValueKind::Map || type.kind == ValueKind::Set) {
                                  // By the keys' texts, so that "1" comes before "10".
                                  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> keyed;
                                  // Where an entry has no item beside its key, the key's text
                                  // stands as the value too: a key 3 in "Flags" reads "Flags[3]"
                                  // with the value 3.
                                  type.forEach(value, [&](void* key, void* item) {
                                      const std::string keyText = TweakableField::ValueText(type.key(), key);
                                      keyed.push_back({keyText,
                                                       {label + "[" + keyText + "]",
                                                        item ? TweakableField::ValueText(element, item) : keyText}});
                                  });
                                  // Compares texts and not numbers, so the keys 1, 2 and 10 appear
                                  // as 1, 10, 2. The fixed order keeps lines from changing places
                                  // between refreshes.
                                  std::ranges::stable_sort(keyed, {}, &decltype(keyed)::value_type::first);
                                  for (auto& [key, line] : keyed) lines.push_back(std::move(line));
                              } else {
                                  for (size_t i = 0; i < type.count(value); ++i)
                                      lines.emplace_back(label + " " + std::to_string(i),
                                                         TweakableField::ValueText(element, type.at(value, i)));
                              }
                          });
                          // Rows that were destroyed from outside are dropped first, so that the
                          // loops below count only rows that exist.
                          std::erase_if(*rows, [](const Ref<SceneObject>& row) { return !row; });
                          // New rows take the level from the time the list was first built. The
                          // current level is put back afterwards, because the first run happens in
                          // the middle of building the other rows.
                          const int saved = std::exchange(indentLevel, indent);
                          while (rows->size() < lines.size()) rows->push_back(CloneRow(readonlyValuePrototype, parent));
                          indentLevel = saved;
                          while (rows->size() > lines.size()) {
                              // Switched off before it is destroyed, so the row is out of sight at
                              // once even if the destruction takes effect later.
                              rows->back()->SetActive(false);
                              Destroy(rows->back());
                              rows->pop_back();
                          }
                          // Rows added on a later refresh would otherwise not stand with their
                          // list. They are placed by counting from the first row: if it is child 5
                          // of the parent, the third line becomes child 7.
                          const int first = (*rows)[0]->SiblingIndex();
                          for (size_t i = 0; i < lines.size(); ++i) {
                              const auto texts = TextsOf((*rows)[i]);
                              if (texts.size() < 2) return Log::Error("Tweakable readonly ui requires 2 text labels!");
                              texts[0]->SetLiteralText(lines[i].first);
                              texts[1]->SetLiteralText(lines[i].second);
                              if (i > 0) (*rows)[i]->SetSiblingIndex(first + int(i));
                          }
                      }});
}

Ref<SceneObject> ReflectiveTweakPanel::CreateButton(const std::string& label, Ref<SceneObject> parent, Action<> action,
                                                    DoAfterAction after) {
    const Ref<SceneObject> row = CloneRow(actionButtonPrototype, parent, false);
    SetLabel(row, label);
    const Ref<Button> button = row->GetComponentInChildren<Button>(Inactive::Include);
    button->onClick.Subscribe({this, [this, action, after] {
                                   try {
                                       action();
                                   } catch (const std::exception& error) {
                                       // An action that throws is logged and its follow-up is
                                       // skipped, so a failed action neither closes nor rebuilds
                                       // the panel.
                                       return Log::Error("{}", error.what());
                                   }
                                   // Has to come last, because a rebuild or a close may destroy
                                   // the very button whose click is being handled.
                                   RunAfterAction(after);
                               }});
    return row;
}

void ReflectiveTweakPanel::RunAfterAction(DoAfterAction after) {
    switch (after) {
    case DoAfterAction::Refresh: return RefreshPanelValues();
    case DoAfterAction::Rebuild: return Rebuild();
    case DoAfterAction::Close:
        if (displayController) displayController->CloseTweakPanel();
        return;
    }
}

// Values

void ReflectiveTweakPanel::RefreshPanelValues() {
    // A callback may add more, which run from the next refresh on.
    const std::vector<Action<>> actions = refreshActions;
    for (const Action<>& refresh : actions) {
        // Caught for each closure separately, so one member that cannot be read does not stop the
        // rows after it from updating.
        try {
            refresh();
        } catch (const std::exception& error) {
            Log::Error("{}: {}", Owner()->Path(), error.what());
        }
    }
}

// Writes the rows back to their members. A row that fails, for example because its text is not a
// number, is logged and the others are still saved.
void ReflectiveTweakPanel::SavePanelValues() {
    for (const Action<>& save : saveActions) {
        try {
            save();
        } catch (const std::exception& error) {
            Log::Error("{}: {}", Owner()->Path(), error.what());
        }
    }
    // Every save runs once. Edits made after this are kept only if the content is built anew,
    // which registers new closures.
    saveActions.clear();
}

void ReflectiveTweakPanel::SaveAndDestroy() {
    SavePanelValues();
    DestroyPanel();
}

void ReflectiveTweakPanel::Rebuild() {
    // Edits on the rows that go are written first, so that no save is left for a row that is gone.
    SavePanelValues();
    // The selected category index is not reset here, so CreatePanelContent opens the same category
    // again if there is still one at that index.
    DestroyPanel();
    CreatePanelContent();
    // The new rows are all unfiltered, so a search still standing in the field is applied again.
    if (searchField && !searchField->GetText().empty()) OnSearchTextChanged(searchField->GetText());
}

// Does not touch the save closures, so callers run SavePanelValues first, which also empties that
// list.
void ReflectiveTweakPanel::DestroyPanel() {
    // The frame is a child of the selected element and would be destroyed with its block, so it
    // goes back under the panel first.
    if (selectionFrame) {
        selectionFrame->SetParent(Owner());
        selectionFrame->SetActive(false);
    }
    // Cleared so that HighlightSelection places the frame again even if the same element is
    // selected afterwards.
    highlighted = nullptr;
    for (const Ref<SceneObject>& block : behaviourUIs) {
        if (!block) continue;
        block->SetActive(false);
        Destroy(block);
    }
    for (const Ref<Toggle>& toggle : categoryButtons) {
        if (!toggle) continue;
        toggle->Owner()->SetActive(false);
        Destroy(toggle->Owner());
    }
    behaviourUIs.clear();
    refreshActions.clear();
    categories.clear();
    nameToCategory.clear();
    categoryButtons.clear();
    selectedCategoryButton = nullptr;
    tweakableObjects.clear();
}

// Categories

void ReflectiveTweakPanel::CreateCategoryButtons() {
    categoryPrototype->SetActive(false);
    // With fewer than two categories there is nothing to choose. The bar is hidden and the blocks
    // stay as CreateBlock left them, switched on.
    if (categories.size() < 2) {
        categoryBar->SetActive(false);
        return LinkNavigation();
    }
    categoryBar->SetActive(true);
    // Adds one toggle for a category index, with -1 standing for all categories. The handler makes
    // the toggles act as a group in which exactly one is on after a click.
    const auto addToggle = [this](const std::string& label, int index) {
        const Ref<SceneObject> object = Instantiate(categoryPrototype, categoryBar);
        object->SetName(label);
        SetLabel(object, label);
        object->SetActive(true);
        const Ref<Toggle> toggle = object->GetComponentInChildren<Toggle>(Inactive::Include);
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.Subscribe({this, [this, toggle, index](bool on) {
                                              if (!on) {
                                                  // Clicking the selected toggle would switch it off
                                                  // and leave none on, so it is switched back on
                                                  // without running this handler again.
                                                  if (toggle == selectedCategoryButton)
                                                      toggle->SetIsOnWithoutNotify(true);
                                                  return;
                                              }
                                              // The others are switched off silently, or each of
                                              // them would run its own handler.
                                              for (const Ref<Toggle>& other : categoryButtons) {
                                                  if (other != toggle) other->SetIsOnWithoutNotify(false);
                                              }
                                              selectedCategoryButton = toggle;
                                              // The toggles are right already after a click, so
                                              // SelectCategory is told not to set them.
                                              SelectCategory(index, false);
                                          }});
        categoryButtons.push_back(toggle);
    };
    // "All" comes first, which is why SelectCategory adds one when it turns a category index into
    // a toggle position.
    if (showAllCategory) addToggle("All", -1);
    for (size_t i = 0; i < categories.size(); ++i) addToggle(Humanize(categories[i].name), int(i));
    // Without the "All" toggle, -1 has nothing to stand for, so the first category is taken.
    if (!showAllCategory && selectedCategoryIndex < 0) selectedCategoryIndex = 0;
    SelectCategory(selectedCategoryIndex, true);
}

void ReflectiveTweakPanel::SelectCategory(int index, bool fromCode) {
    // The index may come from before a rebuild that left fewer categories. With 3 categories, an
    // index of 3 falls back to all of them, or to the first one when "All" is not offered.
    if (index >= int(categories.size())) index = -1;
    if (index < 0 && !showAllCategory && !categories.empty()) index = 0;
    for (size_t i = 0; i < categories.size(); ++i) categories[i].SetActive(index < 0 || int(i) == index);
    selectedCategoryIndex = index;
    if (fromCode && !categoryButtons.empty()) {
        // With the "All" toggle present, index -1 is position 0 and category 1 is position 2.
        // Without it, index and position are the same.
        const size_t position = size_t(index + (showAllCategory ? 1 : 0));
        for (size_t i = 0; i < categoryButtons.size(); ++i) categoryButtons[i]->SetIsOnWithoutNotify(i == position);
        if (position < categoryButtons.size()) {
            selectedCategoryButton = categoryButtons[position];
            EventSystem::Current().SetSelected(selectedCategoryButton->Owner());
        }
    }
    LinkNavigation();
    // The toggle had the focus for a moment; the first element of the category's content takes it next.
    selectFirstPending = true;
}

// Steps through "All", where there is one, and the categories in a ring. With three categories, 2
// goes on to 3, which is past the end and becomes -1, or 0 without "All".
void ReflectiveTweakPanel::GoToNextCategory() {
    int index = selectedCategoryIndex + 1;
    if (index >= int(categories.size())) index = showAllCategory ? -1 : 0;
    SelectCategory(index, true);
}

// The same ring backwards: from "All", -1 goes to -2, which is below the lowest index and becomes
// the last category.
void ReflectiveTweakPanel::GoToPreviousCategory() {
    int index = selectedCategoryIndex - 1;
    if (index < (showAllCategory ? -1 : 0)) index = int(categories.size()) - 1;
    SelectCategory(index, true);
}

// Search

void ReflectiveTweakPanel::OnSearchTextChanged(const std::string& text) {
    if (!Owner()->ActiveSelf()) return;
    std::vector<std::string> parts;
    // Splits the text at spaces. When no space is left, min puts the end at the end of the text,
    // and start then passes it and ends the loop. Two spaces in a row give an empty part, which is
    // dropped.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        if (std::string part = Lower(Trim(text.substr(start, end - start))); !part.empty()) parts.push_back(part);
        start = end + 1;
    }
    // Takes the parent of a button as its row and leaves out buttons that belong to a toggle. A
    // row with two buttons is listed twice, which only sets it twice. Rows without a button are
    // not listed, so they show or hide with their block.
    const auto buttonRows = [](const Ref<SceneObject>& block) {
        std::vector<Ref<SceneObject>> rows;
        for (const Ref<Button>& button : block->GetComponentsInChildren<Button>(Inactive::Include)) {
            if (button->Owner()->Parent() && !button->GetComponentInParent<Toggle>(Inactive::Include))
                rows.push_back(button->Owner()->Parent());
        }
        return rows;
    };
    // An empty search puts everything back: the bar, the button rows, and through SelectCategory
    // the blocks of the chosen category.
    if (Trim(text).empty()) {
        categoryBar->SetActive(categories.size() >= 2);
        for (const Ref<SceneObject>& block : behaviourUIs) {
            for (const Ref<SceneObject>& row : buttonRows(block)) row->SetActive(true);
        }
        SelectCategory(selectedCategoryIndex, false);
        // Whoever is typing keeps the search field.
        selectFirstPending = false;
        return;
    }
    // A search covers the blocks of all categories, so the choice of one has no meaning while it
    // lasts.
    categoryBar->SetActive(false);
    for (const Ref<SceneObject>& block : behaviourUIs) {
        if (!block) continue;
        // The block is searched whole, so that hidden rows from an earlier search count again.
        for (const Ref<SceneObject>& row : buttonRows(block)) row->SetActive(true);
        const bool shown = Matches(block, parts);
        block->SetActive(shown);
        if (!shown) continue;
        // A button row has to hold every word itself; what the block's title matched does not
        // count for it. This must come after the test of the block, which needs all its rows
        // switched on.
        for (const Ref<SceneObject>& row : buttonRows(block)) row->SetActive(Matches(row, parts));
    }
    LinkNavigation();
}

// Keys

std::vector<Ref<Selectable>> ReflectiveTweakPanel::NavigationOrder() const {
    std::vector<Ref<Selectable>> order;
    if (searchField && searchField->Owner()->ActiveInHierarchy()) order.push_back(searchField);
    if (selectedCategoryButton && selectedCategoryButton->Owner()->ActiveInHierarchy())
        order.push_back(selectedCategoryButton);
    for (const Ref<Selectable>& selectable : contentTransform->GetComponentsInChildren<Selectable>()) {
        if (selectable->IsInteractable()) order.push_back(selectable);
    }
    return order;
}

void ReflectiveTweakPanel::LinkNavigation() {
    // The order is read from the hierarchy whenever a key moves, so only the frame round the selection is placed again.
    highlighted = nullptr;
}

void ReflectiveTweakPanel::SelectFirstElement() {
    // Selecting a text input starts typing into it, which the keys only do when they are moved onto one.
    Ref<Selectable> first;
    for (const Ref<Selectable>& selectable : contentTransform->GetComponentsInChildren<Selectable>()) {
        if (!selectable->IsInteractable()) continue;
        if (!first) first = selectable;
        // The first element that is not a text input wins. An input is selected only if the
        // content has nothing else to offer.
        if (!selectable.As<InputField>()) {
            first = selectable;
            break;
        }
    }
    if (!first) return;
    EventSystem::Current().SetSelected(first->Owner());
    ScrollIntoView(first->Owner());
}

void ReflectiveTweakPanel::Cancel() {
    if (displayController) displayController->CloseTweakPanel();
}

void ReflectiveTweakPanel::Navigate() {
    const bool shift = Input::KeyHeld(Key::Shift);
    for (const Key key : Input::KeyStrokes()) {
        // Read again for each key, because an earlier key in the same frame may have moved the
        // selection.
        const Ref<SceneObject> selected = EventSystem::Current().Selected();
        const bool typing = selected && selected->GetComponent<InputField>();
        const bool onCategory = selectedCategoryButton && selected == selectedCategoryButton->Owner();
        if (key == Key::Down || (key == Key::Tab && !shift)) MoveSelection(1);
        if (key == Key::Up || (key == Key::Tab && shift)) MoveSelection(-1);
        // Inside a text input, Left and Right belong to the text, so they neither change the
        // category nor step a choice.
        if ((key == Key::Left || key == Key::Right) && !typing) {
            const int step = key == Key::Left ? -1 : 1;
            if (onCategory) {
                step < 0 ? GoToPreviousCategory() : GoToNextCategory();
                continue;
            }
            // A choice steps with the arrow keys, as its arrows do.
            const Ref<SceneObject> row = selected ? selected->Parent() : nullptr;
            const auto arrows = row ? row->GetComponentsInChildren<Button>() : std::vector<Ref<Button>>();
            // Exactly two buttons under the same parent are taken for the arrows of a choice. The
            // key decides which one is clicked: Left on the forward arrow clicks the back arrow
            // and moves the selection there.
            if (arrows.size() == 2 && (arrows[0]->Owner() == selected || arrows[1]->Owner() == selected)) {
                arrows[step < 0 ? 0 : 1]->onClick();
                EventSystem::Current().SetSelected(arrows[step < 0 ? 0 : 1]->Owner());
            }
        }
    }
}

void ReflectiveTweakPanel::MoveSelection(int step) {
    const std::vector<Ref<Selectable>> order = NavigationOrder();
    if (order.empty()) return;
    const Ref<SceneObject> selected = EventSystem::Current().Selected();
    const auto at = std::ranges::find_if(order, [&](const Ref<Selectable>& s) { return s->Owner() == selected; });
    const int count = int(order.size());
    // When the selection is not in the list, going down starts from -1 and lands on the first
    // element. Going up starts from 0 and wraps to the last: with 5 elements, (-1 % 5 + 5) % 5 =
    // 4.
    const int index = at == order.end() ? (step > 0 ? -1 : 0) : int(at - order.begin());
    const Ref<Selectable> next = order[size_t(((index + step) % count + count) % count)];
    // Typing ends in the input that is left before the selection moves, and starts in the next one
    // if that is an input too.
    if (const auto input = EventSystem::Current().Selected() ? selected->GetComponent<InputField>() : nullptr)
        input->Unfocus();
    EventSystem::Current().SetSelected(next->Owner());
    if (const auto input = next.As<InputField>()) input->Focus();
    ScrollIntoView(next->Owner());
}

void ReflectiveTweakPanel::ScrollIntoView(const Ref<SceneObject>& element) {
    // The search field and the category toggles are reachable by key but are not part of the
    // scrolled content, so they cause no scrolling.
    if (!scrollbar || !element->IsDescendantOf(contentTransform)) return;
    const Ref<RectTransform> content = RectTransform::Of(contentTransform);
    const Ref<RectTransform> viewport = RectTransform::Of(scrollbar->Owner());
    const Ref<RectTransform> item = RectTransform::Of(element);
    const Ref<Canvas> canvas = Canvas::RootOf(Owner());
    if (!content || !viewport || !item || !canvas) return;
    // Rows may have just been created, shown or hidden, so the layout is brought up to date before
    // any rectangle is read.
    canvas->UpdateLayout();
    const Rect view = viewport->ScreenRect(), rect = item->ScreenRect();
    const float scale = canvas->ScaleFactor();
    // Measured in screen units, positive when the item sticks out at the top and negative at the
    // bottom. For an item taller than the view, the second test overrides the first, so its lower
    // edge is brought in.
    float shift = 0;
    if (rect.Max().y > view.Max().y) shift = rect.Max().y - view.Max().y;
    if (rect.Min().y < view.Min().y) shift = rect.Min().y - view.Min().y;
    if (shift == 0) return;
    // Any scrolling still under way would carry the content on from its new position.
    scrollbar->StopMovement();
    // Screen units are divided by the canvas scale to get content units: an item 60 above the view
    // at scale 2 moves the content down by 30. The lower bound keeps a scale of zero from causing
    // a division by zero.
    content->SetAnchoredPosition(content->AnchoredPosition() - Vector2(0, shift / std::max(scale, 1e-3f)));
}

void ReflectiveTweakPanel::HighlightSelection() {
    const Ref<SceneObject> selected = EventSystem::Current().Selected();
    // The frame is moved only when the selection changes. LinkNavigation and DestroyPanel clear
    // the remembered element to have it placed again.
    if (!selectionFrame || selected == highlighted) return;
    highlighted = selected;
    if (!selected || !selected->IsDescendantOf(Owner())) {
        selectionFrame->SetParent(Owner());
        selectionFrame->SetActive(false);
        return;
    }
    // As a child of the selected element, the frame follows it when the content scrolls or the
    // layout changes.
    selectionFrame->SetParent(selected, Keep::LocalPose);
    selectionFrame->SetSiblingIndex(0);
    if (const auto rect = RectTransform::Of(selectionFrame)) {
        // Without this, a layout on the selected element would give the frame a place among the
        // element's own children.
        rect->ignoreLayout = true;
        rect->SetAnchors({0, 0}, {1, 1});
        // With the anchors at the corners, the size is added to that of the element: round a 200
        // by 40 button the frame is 224 by 64.
        rect->SetSizeDelta({24, 24});
        rect->SetAnchoredPosition({0, 0});
    }
    selectionFrame->SetActive(true);
}

}
