#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// Completes the `BuildProperties` entry with the branch, commit, date and commit count of the checkout, if it is one.
void ImportBuildProperties(Import& import);

}
