/*
 * Loads picture sizes from content and rejects those that cannot be used.
 */
#include "presentation/snapshots/SnapshotIds.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void SnapshotSize::Reflect(TypeBuilder<SnapshotSize>& type) {
    type.Base<EnumItem>().Field("width", &SnapshotSize::width).Field("height", &SnapshotSize::height);
}

void SnapshotSize::OnValidate(Validation& validation) {
    validation.Expect(std::min(width, height) > 0 && std::max(width, height) <= Image::MaxSide,
                      "no picture can be {} x {}", width, height);
    // Only the crop is measured against the whole. An equal size passes, and the offset that
    // `SharingUtils` subtracts cannot be negative.
    if (this != ShareCakeResultCropping().Get()) return;
    const Ref<SnapshotSize> whole = ShareCakeResult();
    validation.Expect(width <= whole->width && height <= whole->height, "the crop must fit inside ShareCakeResult");
}

}
