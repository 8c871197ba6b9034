#pragma once

namespace Corvane::Project::FramerateCapper {

/// 30 frames a second up to Android API level 30, and 60 on everything else.
void SetFramerateCapBasedOnDevice();
/// Also turns vertical sync off, so that the cap governs.
void SetFramerateCap(int cap);

}
