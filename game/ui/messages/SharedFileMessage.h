#pragma once

#include "engine/core/Steps.h"

#include <memory>

namespace Corvane::Project {

/// After a share that saved a file rather than handing it to a share sheet, tells the player in which folder it lies
/// and by which name, and gives back the wait for the answer; does nothing and gives back none otherwise.
std::shared_ptr<Wait> TellWhereTheShareWent();

}
