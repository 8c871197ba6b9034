/*
 * Lets a sticky note image be drawn from whatever object can supply a sprite and a colour, so the
 * visualizer depends on that small interface alone.
 */
#pragma once

#include "engine/ui/graphics/UiImage.h"
#include "framework/ui/visualizers/DataVisualizer.h"

namespace Corvane::Project {

class IStickyNoteContext {
public:
    virtual ~IStickyNoteContext() = default;
    virtual Ref<Sprite> StickyNoteSprite() const = 0;
    virtual Color StickyNoteColor() const = 0;
};

/// A swatch of the colour to mix.
class MixingStickyNoteVisualizer : public DataVisualizer<IStickyNoteContext> {
public:
    static void Reflect(TypeBuilder<MixingStickyNoteVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<UiImage> stickyNoteImage;
};

}
