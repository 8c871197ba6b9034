#pragma once

#include "framework/core/enums/Enum.h"

namespace Corvane::Project {

/// Names something that a step makes, so that a later step's config can ask for it. Code names none of them.
class ReferenceId : public EnumItem, public EnumAccessors<ReferenceId> {};

class ReferenceIds : public Enum<ReferenceId> {};

}
