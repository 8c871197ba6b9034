/*
 * Declares the parts of one entry in the language list. The name and the look are separate
 * components that don't call each other; what they share is the LanguageContext they both read.
 */
#pragma once

#include "framework/ui/visualizers/RootDataVisualizer.h"
#include "game/ui/language/LanguageContext.h"

namespace Corvane::Engine {
class Sprite;
class UiImage;
}

namespace Corvane::Project {

class PrettyButton;
class StyledText;

// Adds nothing to its base, but gives the list a concrete type to create for each language.
class LanguageButtonRootVisualizer final : public TypedRootDataVisualizer<LanguageContext> {};

/// Shows a language's name, as a picture if it has one, and reports clicks.
class LanguageButton final : public DataVisualizer<LanguageContext> {
public:
    static void Reflect(TypeBuilder<LanguageButton>& type);

private:
    void OnCreate() override;
    void OnInitialize() override;
    void OnClick();

    Ref<PrettyButton> prettyButton;
    Ref<UiImage> languageTextImage;
    // Shown only for a language without a picture.
    Ref<StyledText> fallbackText;
};

/// Gives the current language's button its own look.
class LanguageButtonVisualUpdater final : public DataVisualizer<LanguageContext> {
public:
    // The sprites of one state, which are swapped together.
    struct VisualAssets {
        static void Reflect(TypeBuilder<VisualAssets>& type);

        Ref<Sprite> bottomSprite, shadowSprite, topSprite;
    };

    static void Reflect(TypeBuilder<LanguageButtonVisualUpdater>& type);

private:
    void OnDisplay() override;

    Ref<UiImage> bottomImage, shadowImage, topImage;
    /// The tick.
    Ref<SceneObject> iconObject;
    VisualAssets selectedVisualAssets, unselectedVisualAssets;
    // The state last applied, kept so that OnDisplay can skip an unchanged one.
    bool wasSelected = false;
};

}
