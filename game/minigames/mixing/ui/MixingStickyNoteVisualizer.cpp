/*
 * Copies the sprite and the colour that the current context reports onto one image whenever
 * OnDisplay runs, and keeps no state of its own.
 */
#include "game/minigames/mixing/ui/MixingStickyNoteVisualizer.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void MixingStickyNoteVisualizer::Reflect(TypeBuilder<MixingStickyNoteVisualizer>& type) {
    type.Base<Component>().Field("stickyNoteImage", &MixingStickyNoteVisualizer::stickyNoteImage).Required();
}

void MixingStickyNoteVisualizer::OnDisplay() {
    stickyNoteImage->SetSprite(Data()->StickyNoteSprite());
    stickyNoteImage->SetColor(Data()->StickyNoteColor());
}

}
