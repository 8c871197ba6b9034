/*
 * Turns a row around whenever its stored state differs from the direction of the language.
 * Enabling and each language change lead to Follow, which calls Mirror only on a difference.
 * Mirror is its own inverse, so the same steps turn the row back.
 */
#include "engine/ui/layout/MirrorInRightToLeft.h"

#include "engine/core/Reflection.h"
#include "engine/text/Localization.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Corvane::Engine {
namespace {

Alignment Mirrored(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    // Reflects the column and keeps the row: TopRight, 2, becomes TopLeft, 0, and Center stays 4.
    return static_cast<Alignment>(index - index % 3 + 2 - index % 3);
}

void MirrorText(SceneObject& object) {
    if (const Ref<Text> text = object.GetComponent<Text>()) text->readsFromRight = !text->readsFromRight;
}

}

void MirrorInRightToLeft::Reflect(TypeBuilder<MirrorInRightToLeft>& type) {
    type.Base<Component>().Name("Mirrored").Field("mirrored", &MirrorInRightToLeft::mirrored);
}

void MirrorInRightToLeft::OnEnable() {
    languageChanged = Localization::LanguageChanged() += {this, &MirrorInRightToLeft::Follow};
    // Catches up with a change of language made while this was disabled.
    Follow();
}

void MirrorInRightToLeft::OnDisable() {
    languageChanged.Reset();
}

void MirrorInRightToLeft::Follow() {
    if (mirrored != Localization::IsRightToLeft()) Mirror();
}

void MirrorInRightToLeft::Mirror() {
    mirrored = !mirrored;
    if (const Ref<LayoutGroup> group = GetComponent<LayoutGroup>()) {
        std::swap(group->padding.left, group->padding.right);
        group->alignment = Mirrored(group->alignment);
        // Only a row runs sideways; a column keeps its order.
        if (const Ref<Row> row = GetComponent<Row>()) row->reverse = !row->reverse;
    }
    MirrorText(*Owner());
    for (const auto& child : Owner()->OwnedChildren()) {
        MirrorText(*child);
        const Ref<RectTransform> rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        const Vector2 min = rect->AnchorMin(), max = rect->AnchorMax();
        // Low and high trade places, so that min stays below max: 0.25 to 0.5 becomes 0.5 to 0.75.
        rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->SetPivot({1 - rect->Pivot().x, rect->Pivot().y});
        // The setters above take in a move made from outside but leave the offset as it is, so it
        // can still be read here.
        const Vector2 position = rect->AnchoredPosition();
        rect->SetAnchoredPosition({-position.x, position.y});
    }
}

}
