/*
 * Turns a command line into a PNG of one asset or a contact sheet of several. `Parse` sorts the
 * words into a request, `Select` resolves a name to assets, and `RunPreview` sets up the
 * application and its modules before looking names up, then pastes the pictures into a grid. Bad
 * arguments print the usage and return 2, while unknown names and failed writes throw.
 */
#include "devtools/DevTools.h"
#include "engine/assets/Assets.h"
#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "tools/bake/pictures/Preview.h"

namespace Corvane::Bake {
namespace {

constexpr const char* Usage = R"(usage: cremio-bake preview NAME... OUT.png [OPTION VALUE]...
A NAME is a baked model, template, scene, sprite or texture ("Tin", "kitchen/Tin.template"), or a folder of content.
Several make a contact sheet.
  --size WxH       of each picture
  --time SECONDS   let it run first
  --yaw DEGREES, --pitch DEGREES
  --camera OBJECT  see a scene from this object
  --type TYPE      only this type: Mesh, Template, Scene, Sprite or Texture
  --background clear  a sprite or texture on nothing, as for an icon
)";

struct Request {
    std::vector<std::string> names;
    std::string output, type;
    PreviewOptions options;
};

// Gives nothing for an unknown option, an option without its value, a value that does not parse,
// fewer than two names, or a last name that is not a PNG.
std::optional<Request> Parse(std::span<const std::string> arguments) {
    Request request;
    PreviewOptions& options = request.options;
    // These point into the local request, so they are of use only while this function runs.
    const std::map<std::string, float*> numbers{
        {"--time", &options.time}, {"--yaw", &options.viewpoint.yaw}, {"--pitch", &options.viewpoint.pitch}};
    const std::map<std::string, std::string*> texts{{"--camera", &options.camera}, {"--type", &request.type}};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (!word.starts_with("--")) {
            request.names.push_back(word);
            continue;
        }
        if (++i == arguments.size()) return {};
        const std::string& value = arguments[i];
        // A numeric value counts as a number only for the options listed in `numbers`, so
        // `--camera 12` still reaches the texts. A size has at most four digits a side, as in
        // 300x400.
        if (const auto number = Value::Text(value).AsNumber(); number && numbers.contains(word))
            *numbers.at(word) = float(*number);
        else if (texts.contains(word))
            *texts.at(word) = value;
        else if (word == "--background" && value == "clear")
            options.transparent = true;
        else if (word != "--size" || std::sscanf(value.c_str(), "%4dx%4d", &options.size.x, &options.size.y) != 2)
            return {};
    }
    // One name to show and the output make two.
    if (request.names.size() < 2 || !request.names.back().ends_with(".png")) return {};
    request.output = request.names.back();
    request.names.pop_back();
    return request;
}

/// Of assets that share a name, such as a model and its template, the one that shows most.
std::vector<AssetEntry> Select(std::string name, const std::string& type) {
    if (name.starts_with("content/")) name.erase(0, std::strlen("content/"));
    if (name.ends_with('/')) name.pop_back();
    std::vector<AssetEntry> named, inFolder;
    std::vector<std::string> known;
    for (const AssetEntry& entry : Assets::Entries()) {
        if (!CanPreview(entry) || (!type.empty() && entry.type != type)) continue;
        known.emplace_back(entry.Name());
        // The added slashes make whole path parts match: "Tin" finds "Tin" but not "BigTin". From
        // a folder, textures are taken only when a type is given.
        if (("/" + entry.path).ends_with("/" + name) || fmt::format("/{}", entry.Stem()).ends_with("/" + name))
            named.push_back(entry);
        else if (entry.path.starts_with(name + "/") && (entry.type != "Texture" || !type.empty()))
            inFolder.push_back(entry);
    }
    // A direct match beats a folder. Between two entries of the same type, the first one listed
    // wins.
    if (!named.empty()) {
        const std::array order{"Scene", "Template", "Mesh", "Sprite", "Texture"};
        return {
            std::ranges::min(named, {}, [&](const AssetEntry& entry) { return std::ranges::find(order, entry.type); })};
    }
    if (inFolder.empty()) throw Error("There is nothing called '{}' to show.{}", name, Suggestion(name, known));
    return inFolder;
}

}

int RunPreview(std::span<const std::string> arguments) {
    auto request = Parse(arguments);
    if (!request) {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }
    Application application({.fixedFrameTime = 1.0f / 60, .seed = 1});
    Project::RegisterModulesWithDevTools();
    std::vector<AssetEntry> entries;
    // A name given twice is shown twice.
    for (const std::string& name : request->names)
        std::ranges::copy(Select(name, request->type), std::back_inserter(entries));

    const int count = int(entries.size());
    // A single clear picture is saved directly, because the sheet below has an opaque white
    // ground.
    if (request->options.transparent && count == 1) {
        if (!PreviewAsset(entries[0], request->options, application).SavePng(request->output))
            throw Error("Could not write {}", request->output);
        return 0;
    }
    const bool portrait = std::ranges::all_of(entries, FillsScreen);
    // Six square pictures give the root of 8.4, rounded up to 3 columns and so 2 rows; six
    // portrait ones give 5 columns. `Select` throws rather than return nothing, so there is at
    // least one column to divide by.
    const int columns = std::min(count, CeilToInt(std::sqrt(float(count) * (portrait ? 2.8f : 1.4f))));
    const int rows = (count + columns - 1) / columns;
    Vector2Int& cell = request->options.size;
    // If either side is missing, both are chosen. Three columns make cells of 540 by 540, and five
    // portrait columns make 324 by 576.
    if (cell.x <= 0 || cell.y <= 0) {
        cell.x = Clamp(1620 / columns, 160, portrait ? 540 : 720);
        cell.y = portrait ? cell.x * 16 / 9 : cell.x;
    }

    request->options.caption = count > 1;
    Image sheet(cell.x * columns, cell.y * rows, {255, 255, 255, 255});
    for (int i = 0; i < count; ++i) {
        // Rows count up from the bottom, so the first picture goes to the highest row.
        sheet.Paste(PreviewAsset(entries[i], request->options, application), i % columns * cell.x,
                    (rows - 1 - i / columns) * cell.y);
    }
    if (!sheet.SavePng(request->output)) throw Error("Could not write {}", request->output);
    return 0;
}

}
