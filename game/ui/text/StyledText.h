#pragma once

#include "engine/ui/graphics/Text.h"
#include "game/ui/text/FontStyle.h"
#include "game/ui/widgets/LookListeners.h"

namespace Corvane::Project {

/// Every label of the game: a text whose material, spacing and weight come from a `FontStyle`.
class StyledText final : public Text, public IOnScaleChangedListener, public IOnSaturationChangedListener {
public:
    static void Reflect(TypeBuilder<StyledText>& type);

    Ref<FontStyle> Style() const { return style; }
    /// Applies it at once.
    void SetStyle(Ref<FontStyle> value);
    void ApplyStyle(Ref<FontStyle> value) { SetStyle(std::move(value)); }
    void ApplyStyle();
    /// Nothing without a style, and for a dynamic font.
    std::optional<FontSettings> GetFontSettings() const;
    bool IsDynamicFont() const { return GetFont()->IsDynamic(); }

    /// Lets the style choose the font for each language. True if that changed anything.
    bool SetLocalizeSecondaryTerm();

    void SetText(std::string value) override;
    float PreferredWidth() override;
    void BuildMesh(UiMesh& mesh, const Rect& rect) override;

    void OnScaleChanged(float value) override { scale = value; }
    void OnSaturationChanged(float value) override { saturation = value; }

    /// How far the letters stand out from their shadow.
    float depthScale = 1;
    /// Caps the preferred width.
    bool limitWidth = false;
    float maximumWidth = 100;

private:
    void OnEnable() override { ApplyStyle(); }
    void OnStart() override;
    /// A label that was pushed back and enlarged keeps its shadow's depth in the world.
    float ShadowDepth() const override { return scale > 0 ? depthScale / scale : depthScale; }

    Ref<FontStyle> style;
    float scale = 1;
    float saturation = 1;
};

}
