#pragma once

namespace Corvane::Project {

/// The distraction turn's services, states and screens.
void RegisterDistractionTypes();

}
