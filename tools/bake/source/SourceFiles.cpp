/*
 * Reads, writes and lists files, and turns YAML into Values. ParseYaml runs the yaml-cpp parser
 * over one document with a ValueBuilder, which receives an event for each scalar, list and map and
 * puts the tree together on a stack of open containers. Values carry their file and line, so that
 * later messages can point at the source.
 */
#include "tools/bake/source/SourceFiles.h"

#include "engine/core/Error.h"

#include <fstream>
#include <sstream>
#include <unistd.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

namespace Corvane::Bake {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

class ValueBuilder final : public YAML::EventHandler {
public:
    explicit ValueBuilder(std::string_view fileName) : file(SourceLocation::In(fileName, 0).file) {}

    SourceLocation At(const YAML::Mark& mark) const { return {file, mark.line + 1}; }

    Value root;

private:
    // `key` holds a map's key between its own event and that of its value, and is empty while a
    // key is awaited.
    struct Open {
        Value value;
        YAML::anchor_t anchor;
        std::optional<Value> key;
    };

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add({.location = At(mark)}, anchor); }
    void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { Add(anchored[anchor], 0); }
    // The tag is dropped, so a quoted "5" and a plain 5 both arrive as the same text.
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& text) override {
        Add(Value::Text(text, At(mark)), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        stack.push_back({{.kind = Value::Kind::List, .location = At(mark)}, anchor, {}});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        stack.push_back({Value::Map(At(mark)), anchor, {}});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    void Close() {
        Open closed = std::move(stack.back());
        stack.pop_back();
        Add(std::move(closed.value), closed.anchor);
    }

    // Takes each finished value to where it belongs. For `a: [1, 2]` the map is opened, `a`
    // becomes its key, the list collects 1 and 2, and closing the list brings it here again to be
    // set under `a`.
    void Add(Value value, YAML::anchor_t anchor) {
        if (anchor) anchored[anchor] = value;
        if (stack.empty()) return void(root = std::move(value));
        Open& parent = stack.back();
        if (parent.value.IsList()) return parent.value.items.push_back(std::move(value));
        if (!parent.key) return void(parent.key = std::move(value));

        const Value key = *std::exchange(parent.key, std::nullopt);
        if (!key.IsText()) key.location.Error("a key must be text");
        if (parent.value.Find(key.text)) key.location.Error("'{}' is given twice", key.text);
        // An entry is where its key is.
        value.location = key.location;
        parent.value.Set(key.text, std::move(value));
    }

    const std::string* file;
    std::vector<Open> stack;
    std::map<YAML::anchor_t, Value> anchored;
};

}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code problem;
    const auto size = fs::file_size(file, problem);
    if (problem) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank since its size was taken fails this read and counts as unreadable; an
    // empty one gives an empty string.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(size))) return std::nullopt;
    return bytes;
}

void WriteIfChanged(const fs::path& file, std::string_view bytes) {
    std::error_code missing;
    // A missing file reports the largest size there is, so it doesn't match. Comparing sizes first
    // saves reading a file that has surely changed.
    if (fs::file_size(file, missing) == bytes.size() && ReadWholeFile(file) == bytes) return;
    fs::create_directories(file.parent_path());
    // The temporary lies beside the target, since a rename can't cross file systems, and the
    // thread id in its name keeps two threads from writing the same temporary.
    const fs::path temporary = fmt::format("{}.{}.tmp", file.string(), gettid());
    if (!std::ofstream(temporary, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size())).flush()) {
        throw Error("Could not write {}", file.string());
    }
    fs::rename(temporary, file);
}

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    if (fs::is_regular_file(folder)) return {folder};
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.is_regular_file(ignored)) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

uint64_t FileHash(std::string_view bytes) {
    return std::hash<std::string_view>()(bytes);
}

Value ParseYaml(const std::string& text, std::string_view fileName) {
    ValueBuilder builder(fileName);
    try {
        std::istringstream stream(text);
        YAML::Parser parser(stream);
        // Empty text holds no document, so `root` stays as it was made.
        parser.HandleNextDocument(builder);
        if (parser) builder.root.location.Error("the file goes on after its first document; check the indentation");
        return std::move(builder.root);
    } catch (const YAML::Exception& error) {
        builder.At(error.mark).Error("{}", error.msg);
        return {};
    }
}

}
