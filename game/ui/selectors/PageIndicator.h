#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {
class UiImage;
}

namespace Corvane::Project {

class IUiIndexSelector;

class PageDot final : public Component {
public:
    static void Reflect(TypeBuilder<PageDot>& type);

    /// Marks it as the current page, or not.
    void Toggle(bool visible);
    void Show() { Toggle(true); }
    void Hide() { Toggle(false); }

private:
    Ref<UiImage> enabledImage;
};

/// A dot for each context of a selector, made beside the template whenever the selector is populated.
class PageIndicator final : public Component {
public:
    static void Reflect(TypeBuilder<PageIndicator>& type);

private:
    void OnCreate() override;
    void OnSelectablesChanged();
    void OnSelectedIndex(int index);

    Ref<IUiIndexSelector> indexSelector;
    Ref<PageDot> pageDotTemplate;
    std::vector<Ref<PageDot>> pageDots;
    int currentIndex = -1;
};

}
