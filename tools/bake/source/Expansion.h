#pragma once

#include "tools/bake/source/Sources.h"

namespace Corvane::Bake {

/// An entry's body with `params`, `$` placeholders, `use`, `with`, `overrides`, `each` and `if` worked out, as
/// docs/content.md describes them. Mistakes are logged. May run on any thread.
Value Expand(const Sources& sources, const SourceEntry& entry);

}
