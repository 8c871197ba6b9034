#pragma once

namespace Corvane::Project {

/// The sheets that fingers cut, and the slots on cake layers that show them.
void RegisterCuttingTypes();

}
