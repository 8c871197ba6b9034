/*
 * Creates a uniquely named folder on construction, or throws, and removes it with its contents on
 * destruction.
 */
#include "engine/platform/TemporaryFolder.h"

#include <cstdlib>

namespace Corvane::Engine {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "cremio-XXXXXX";
    // `mkdtemp` replaces the X's in place.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // Keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}
