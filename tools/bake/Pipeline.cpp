/*
 * Puts together the game's pipeline: a table stage and the importers, some added directly and some
 * by helpers that receive the whole pipeline.
 */
#include "tools/bake/BundleTags.h"
#include "tools/bake/Importer.h"
#include "tools/bake/enums/EnumImporter.h"
#include "tools/bake/git/BuildRecord.h"
#include "tools/bake/models/ModelImporter.h"
#include "tools/bake/pictures/Icons.h"
#include "tools/bake/sounds/SoundImporters.h"
#include "tools/bake/sprites/SpriteImporter.h"

namespace Corvane::Bake {

Pipeline MakePipeline() {
    Pipeline pipeline;
    pipeline.tables.push_back(AddBundleTagTable);
    AddSpriteImporters(pipeline);
    AddIcons(pipeline);
    pipeline.importers.push_back(ModelImporter());
    AddSoundImporters(pipeline);
    pipeline.importers.push_back({.kind = "Enum", .run = ImportEnum});
    // Its answers come from git, which the recorded inputs do not cover, so `cachedBy` could keep
    // outdated ones.
    pipeline.importers.push_back({.kind = "BuildProperties", .run = ImportBuildProperties});
    return pipeline;
}

}
