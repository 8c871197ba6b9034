#pragma once

#include "engine/core/Ref.h"

namespace Corvane::Engine {
class Texture;
}

namespace Corvane::Project::SharingUtils {

/// A new, opaque picture of the size `ShareCakeResultCropping`, from the bottom right of a `ShareCakeResult` one.
Ref<Texture> CropShareCakeResultSnapshot(const Ref<Texture>& snapshot);

}
