/*
 * Shares by saving to the pictures folder and opening the result. `Share` starts the `Sharing`
 * coroutine, which saves the file and then the text, each through `SaveAndOpen`, and finally calls
 * `onDone` once. `beingWritten` and `lastSaved` are shared by all requests, so overlapping shares
 * get different names but the latest save decides `LastSharedFile`.
 */
#include "engine/platform/ShareSheet.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/tasks/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"

#include <set>

namespace Corvane::Engine {
namespace {

namespace fs = std::filesystem;

/// Pictures of shares whose files are being written, which count as taken.
AppStatic<std::set<fs::path>> beingWritten;
AppStatic<fs::path> lastSaved;

/// "Image.png", then "Image 2.png" and so on.
fs::path FreePath(const fs::path& fileName) {
    // Only the last part of the name is used, so a folder in it has no effect.
    fs::path path = Folders::Pictures() / fileName.filename();
    std::error_code ignored;
    for (int number = 2; fs::exists(path, ignored) || beingWritten->contains(path); ++number) {
        // Built from the original name each time: with "Image.png" on disk and "Image 2.png" being
        // written, the result is "Image 3.png".
        path.replace_filename(fmt::format("{} {}{}", fileName.stem().string(), number, fileName.extension().string()));
    }
    return path;
}

Task<bool> SaveAndOpen(fs::path fileName, std::string contents) {
    const fs::path path = FreePath(fileName);
    // No suspension lies between choosing the name and taking it, so another share cannot choose
    // the same one in between.
    beingWritten->insert(path);
    const FileResult<> saved = co_await WriteFileSafelyInBackground(path, std::move(contents));
    // Released after success and failure alike; after a success the file itself keeps the name
    // taken.
    beingWritten->erase(path);
    if (!saved) {
        Log::Error("Sharing failed: {}", saved.error().Message());
        co_return false;
    }
    *lastSaved = fs::absolute(path);
    Platform::OpenAddress(*lastSaved);
    co_return true;
}

Task<> Sharing(ShareRequest request, Action<ShareResult, const std::string&> onDone) {
    // So that it calls back in a later frame also when there is nothing to write.
    co_await NextTurn();
    // Until this turn, `LastSharedFile` still gives the previous share.
    lastSaved->clear();
    bool isShared = true;
    if (!request.fileName.empty()) {
        isShared = co_await SaveAndOpen(request.fileName,
                                        std::string(request.fileContents.begin(), request.fileContents.end()));
    }
    // The text is skipped if the file failed. When both are saved, "Message.txt" comes last and is
    // what `LastSharedFile` gives.
    if (isShared && !request.text.empty()) isShared = co_await SaveAndOpen("Message.txt", request.text);
    onDone(isShared ? ShareResult::Shared : ShareResult::NotShared, isShared ? "File" : "");
}

}

void Share(ShareRequest request, Action<ShareResult, const std::string&> onDone) {
    // The request is moved into the coroutine, which goes on after this call has returned.
    Ignore(Sharing(std::move(request), std::move(onDone)), "it tells `onDone` how it ended");
}

std::filesystem::path LastSharedFile() {
    return *lastSaved;
}

}
