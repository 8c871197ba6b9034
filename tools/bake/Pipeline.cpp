#include "tools/bake/Importer.h"

namespace Corvane::Bake {

Pipeline MakePipeline() {
    Pipeline pipeline;
    return pipeline;
}

}
