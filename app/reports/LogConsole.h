#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

namespace Corvane::Engine {
class Button;
class Text;
}

namespace Corvane::Project {

/// The log of this run, kept from the start and shown over everything on demand. Its Save button writes the log and
/// the files that its providers give into the data folder's "Console".
class LogConsole final : public Component {
public:
    static constexpr size_t KeptLines = 60;

    struct File {
        std::string name, text;
    };
    /// Asked for its files at each save, while its owner lives.
    static void AddFileProvider(Ref<Object> owner, std::function<std::vector<File>()> provider);
    /// What the providers give now, in the order they were added.
    static std::vector<File> CollectFiles();
    /// The folder that a save writes into.
    static std::filesystem::path SaveFolder();

    static void Reflect(TypeBuilder<LogConsole>& type);

    /// Shows the console of this run, if there is one.
    static void Show();
    static void Hide();
    static bool IsShown();
    const std::deque<std::string>& Lines() const { return lines; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Add(LogLevel level, std::string_view line);
    void ShowLines();
    /// The log and the providers' files, each whole; the names are kept to their last part.
    void SaveFiles();

    Ref<SceneObject> view;
    Ref<Text> text;
    Ref<Button> closeButton, saveButton;
    std::deque<std::string> lines;
    std::unique_ptr<LogListener> listener;
    bool dirty = false;
    std::mutex linesMutex;
};

}
