/*
 * Declares the call that registers the snapshot types for reflection.
 */
#pragma once

namespace Corvane::Project {

void RegisterSnapshotTypes();

}
