#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Corvane::Engine {

enum class ShareResult { Unknown, Shared, NotShared };

/// A text, a file, or both.
struct ShareRequest {
    std::string text;
    /// Such as "Image.png"; empty to share no file.
    std::string fileName;
    std::vector<uint8_t> fileContents;
};

/// Hands something to the player to pass on, and calls back in a later frame with the result and where it went.
/// A desktop has no share sheet: the request is saved in the pictures folder, and opened.
void Share(ShareRequest request, Action<ShareResult, const std::string&> onDone = {});

/// Where the last share that saved a file put it; empty where a share sheet took it, or before any share.
std::filesystem::path LastSharedFile();

}
