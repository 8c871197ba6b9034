/*
 * The baker's command line: `preview` and `terms` go to handlers of their own, and anything else
 * is a bake. A bake is skipped when the stamp in the output folder holds the current fingerprint.
 * It exits with 0 when it succeeds or has nothing to do, 1 after errors and 2 for wrong arguments.
 */
#include "devtools/DevTools.h"
#include "engine/core/Hash.h"
#include "tools/bake/Baker.h"
#include "tools/bake/pictures/Preview.h"
#include "tools/bake/source/SourceFiles.h"
#include "tools/bake/terms/Untranslated.h"

namespace {

namespace fs = std::filesystem;
using namespace Corvane::Bake;

constexpr const char* Usage = "usage: cremio-bake --content FOLDER --out FOLDER [--cache FOLDER]\n"
                              "       cremio-bake preview NAME... OUT.png\n"
                              "       cremio-bake terms --content FOLDER [--count] [CODE...]\n";

/// Changes whenever a content file or the baker itself does.
std::string Fingerprint(const fs::path& content) {
    std::vector<fs::path> files = FilesBelow(content);
    files.push_back(fs::read_symlink("/proc/self/exe"));
    uint64_t hash = 1;
    for (const fs::path& file : files) {
        const auto time = fs::last_write_time(file).time_since_epoch().count();
        // Each hash seeds the next, so the path, size and time of every file count, and their
        // order too. The contents are not read.
        hash = StableHash(fmt::format("{} {} {}", file.string(), fs::file_size(file), time), hash);
    }
    return std::to_string(hash);
}

int Bake(std::span<const std::string> arguments) {
    BakeOptions options{.registerTypes = Corvane::Project::RegisterModulesWithDevTools, .pipeline = MakePipeline()};
    const std::map<std::string, fs::path*> flags{
        {"--content", &options.content}, {"--out", &options.output}, {"--cache", &options.cache}};
    // Takes flags in pairs and stops at the first it does not know. Whatever is left, such as a
    // lone `--cache`, leads to the usage text.
    for (; arguments.size() >= 2 && flags.contains(arguments[0]); arguments = arguments.subspan(2)) {
        *flags.at(arguments[0]) = arguments[1];
    }
    if (!arguments.empty() || !fs::is_directory(options.content) || options.output.empty()) {
        fmt::print(stderr, Usage);
        return 2;
    }

    const fs::path stamp = options.output / ".baked";
    const std::string fingerprint = Fingerprint(options.content);
    if (ReadWholeFile(stamp) == fingerprint) return 0;
    // Removed first, so that a bake that fails or is interrupted leaves no stamp and the next run
    // bakes again.
    fs::remove(stamp);

    const std::vector<std::string> errors = BakeContent(options);
    for (const std::string& error : errors) fmt::print(stderr, "error: {}\n", error);
    if (!errors.empty()) return 1;
    // This fingerprint dates from before the bake, so a file edited meanwhile makes the next run
    // bake again.
    WriteIfChanged(stamp, fingerprint);
    return 0;
}

}

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments[0] == "preview") return RunPreview(std::span(arguments).subspan(1));
    if (!arguments.empty() && arguments[0] == "terms") return RunTerms(std::span(arguments).subspan(1));
    return Bake(arguments);
} catch (const std::exception& error) {
    Log::Exception(error);
    return 1;
}
