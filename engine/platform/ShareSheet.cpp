#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/core/tasks/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"

namespace Corvane::Engine {
namespace {

namespace fs = std::filesystem;

/// "Image.png", then "Image 2.png" and so on.
fs::path FreePath(const fs::path& fileName) {
    fs::path path = Folders::Pictures() / fileName.filename();
    std::error_code ignored;
    for (int number = 2; fs::exists(path, ignored); ++number) {
        path.replace_filename(fmt::format("{} {}{}", fileName.stem().string(), number, fileName.extension().string()));
    }
    return path;
}

bool SaveAndOpen(const fs::path& fileName, std::string_view contents) {
    const fs::path path = FreePath(fileName);
    if (const FileResult<> saved = WriteFileSafely(path, contents); !saved) {
        Log::Error("Sharing failed: {}", saved.error().Message());
        return false;
    }
    Platform::OpenAddress(fs::absolute(path));
    return true;
}

}

void Share(ShareRequest request, Action<ShareResult, const std::string&> onDone) {
    const std::string_view contents(reinterpret_cast<const char*>(request.fileContents.data()),
                                    request.fileContents.size());
    const bool isShared = (request.fileName.empty() || SaveAndOpen(request.fileName, contents)) &&
                          (request.text.empty() || SaveAndOpen("Message.txt", request.text));
    MainThread::Post({Unowned, [onDone, isShared] {
                          onDone(isShared ? ShareResult::Shared : ShareResult::NotShared, isShared ? "File" : "");
                      }});
}

}
