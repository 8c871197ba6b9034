/*
 * Keeps the one installed IPlayerSequences, which this code owns.
 */
#include "net/IPlayerSequences.h"

#include "engine/core/AppStatic.h"

namespace Corvane::Project {

namespace {

AppStatic<std::unique_ptr<IPlayerSequences>> installed;

}

// Installing again destroys the previous object, so don't keep its pointer.
void IPlayerSequences::Install(std::unique_ptr<IPlayerSequences> sequences) {
    *installed = std::move(sequences);
}

IPlayerSequences* IPlayerSequences::Installed() {
    return installed->get();
}

}
