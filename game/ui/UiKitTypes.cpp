/*
 * Hands the kit's UI types, whose headers are included here, to `Types::Add` in themed groups:
 * buttons, touch areas, carousel, screen fitting, text and widgets. It keeps no state of its own
 * and creates none of the objects it names. No result passes from one group to the next.
 */
#include "game/ui/UiKitTypes.h"

#include "engine/core/Reflection.h"
#include "game/ui/buttons/AudioButton.h"
#include "game/ui/buttons/AudioSlider.h"
#include "game/ui/buttons/ButtonHandler.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/buttons/SelectableButtonAssetSwapper.h"
#include "game/ui/buttons/SimpleSlider.h"
#include "game/ui/buttons/SlideButton.h"
#include "game/ui/buttons/SwipeField.h"
#include "game/ui/buttons/TouchAreas.h"
#include "game/ui/carousel/Carousel.h"
#include "game/ui/carousel/CarouselVisualizer.h"
#include "game/ui/screen/CanvasFitting.h"
#include "game/ui/screen/SafeArea.h"
#include "game/ui/screen/TouchKeyboardArea.h"
#include "game/ui/text/FontStyle.h"
#include "game/ui/text/PrettyInputField.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/text/Validators.h"
#include "game/ui/widgets/PrettyLoadingBar.h"
#include "game/ui/widgets/Saturation.h"
#include "game/ui/widgets/SpriteChoosers.h"

namespace Corvane::Project {

// A new type of the kit needs both its header above and its name in one of these lists. The names
// are template arguments, so a type that is renamed or removed stops the build here instead of
// going unnoticed until run time.
void RegisterUiKitTypes() {
    Types::Add<AudioButton, AudioSlider, ButtonHandler, PrettyButton>();
    Types::Add<SelectableButtonAssetSwapper, SimpleSlider, SlideButton, SwipeField>();
    Types::Add<InvisibleRaycastTarget, DragCallbackNotifier>();
    Types::Add<CarouselCell, Carousel, CarouselScroller, CarouselCellVisualizer>();
    Types::Add<SetToMainCanvasRectSize, UiOffsetWithScaleFix, UiSizeWithScaleFix, SetToSafeArea>();
    Types::Add<OverlayActivator, TouchKeyboardArea>();
    Types::Add<FontStyle, FontStyles, PrettyInputField, StyledText>();
    Types::Add<UpperCaseCharactersValidator, RoomCodeCharactersValidator>();
    Types::Add<PrettyLoadingBar, SaturationGroup, SaturatedImage, LocalizedLogoImage>();
    Types::Add<PlatformDependentSprite>();
}

}
