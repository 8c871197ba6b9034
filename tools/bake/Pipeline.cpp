#include "tools/bake/BundleTags.h"
#include "tools/bake/Importer.h"

namespace Corvane::Bake {

Pipeline MakePipeline() {
    Pipeline pipeline;
    pipeline.tables.push_back(AddBundleTagTable);
    return pipeline;
}

}
