#pragma once

namespace Corvane::Project {

/// The state machine and the screens that its states open.
void RegisterFlowTypes();

}
