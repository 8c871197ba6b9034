/*
 * Adds the UI's canvas, layout, graphic and control classes to the type registry in one call.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflection.h"
#include "engine/ui/canvas/CachedModels.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/MirrorInRightToLeft.h"

namespace Corvane::Engine {

// Some of these, such as GraphicRaycaster and RectClip, live wholly in a header, so this list is
// where they are added.
void RegisterUiTypes() {
    Types::Add<Canvas, CanvasGroup, GraphicRaycaster, RectClip, CachedModels>();
    Types::Add<RectTransform, Row, Column, Grid, MirrorInRightToLeft>();
    Types::Add<UiImage, RawImage, Text, Localize>();
    Types::Add<Button, Toggle, Slider, ScrollView, InputField>();
}

}
