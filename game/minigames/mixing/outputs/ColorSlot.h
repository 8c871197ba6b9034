#pragma once

namespace Corvane::Project {

/// Names one of the colours that a mixing step hands on to later steps.
enum class ColorSlot { Slot1, Slot2, Slot3, Slot4, Slot5, Slot6, Slot7, Slot8 };

}
