/*
 * Cuts the share picture out of a full snapshot and makes it opaque.
 */
#include "presentation/snapshots/SharingUtils.h"

#include "engine/render/Texture.h"
#include "presentation/snapshots/SnapshotIds.h"

namespace Corvane::Project {

Image SharingUtils::CropShareCakeResultSnapshot(const Texture& snapshot) {
    const Ref<SnapshotSize> crop = SnapshotSize::ShareCakeResultCropping();
    // Widths of 1000 and 600 would give 400, which leaves the crop flush with the right edge.
    const int left = SnapshotSize::ShareCakeResult()->width - crop->width;
    Image picture = snapshot.ToImage().Cropped(left, 0, crop->width, crop->height);
    for (Color32& pixel : picture.Pixels()) pixel.a = 255;
    return picture;
}

}
