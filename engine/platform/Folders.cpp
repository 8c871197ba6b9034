/*
 * Hands out the folders the application reads from and writes to. Content comes from
 * `Application`; each of the other three is a kept path, given by its setter or, if still empty
 * when asked for, filled in with a place inside one temporary folder that the three share.
 */
#include "engine/platform/Folders.h"

#include "engine/core/AppStatic.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/scene/Application.h"

#include <optional>

namespace Corvane::Engine {
namespace {

namespace fs = std::filesystem;

struct ChosenFolders {
    const fs::path& OrTemporary(fs::path& folder, const char* name) {
        if (!folder.empty()) return folder;
        if (!temporary) temporary.emplace();
        // Storing the path makes later calls return the same one until a setter replaces it. The
        // subfolder itself is not created here.
        return folder = temporary->Path() / name;
    }

    fs::path data;
    fs::path config;
    fs::path pictures;
    std::optional<TemporaryFolder> temporary;
};

AppStatic<ChosenFolders> folders;

}

const fs::path& Folders::Content() {
    return Application::DataFolder();
}

const fs::path& Folders::Data() {
    return folders->OrTemporary(folders->data, "data");
}

const fs::path& Folders::Config() {
    return folders->OrTemporary(folders->config, "config");
}

const fs::path& Folders::Pictures() {
    return folders->OrTemporary(folders->pictures, "pictures");
}

fs::path Folders::ContentFile(std::string_view name) {
    const fs::path plain(name);
    // ".." is its own `filename()`, so the comparison that turns away "a/b" would let it through.
    if (plain.empty() || plain != plain.filename() || plain == "." || plain == "..") return {};
    fs::path file = fs::absolute(Content()) / plain;
    std::error_code ignored;
    return fs::is_regular_file(file, ignored) ? file : fs::path();
}

void Folders::SetPictures(fs::path folder) {
    folders->pictures = std::move(folder);
}

void Folders::SetData(fs::path folder) {
    folders->data = std::move(folder);
}

void Folders::SetConfig(fs::path folder) {
    folders->config = std::move(folder);
}

}
