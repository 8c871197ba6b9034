#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace Corvane::Engine {
class Texture;
}

namespace Corvane::Project::SharingUtils {

/// An opaque picture of the size `ShareCakeResultCropping`, from the bottom right of a `ShareCakeResult` one. It reads
/// every pixel, so it is done only when the picture is shared.
Image CropShareCakeResultSnapshot(const Texture& snapshot);

}
