#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// Adds the resource "AssetBundleTagDatabase", made from the tags of the `Bundle` entries.
void AddBundleTagTable(BakedContent& content);

}
