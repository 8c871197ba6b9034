#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <deque>
#include <mutex>

namespace Corvane::Engine {
class Button;
class Text;
}

namespace Corvane::Project {

/// The log of this run, kept from the start and shown over everything on demand.
class LogConsole final : public Component {
public:
    static constexpr size_t KeptLines = 60;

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

    Ref<SceneObject> view;
    Ref<Text> text;
    Ref<Button> closeButton;
    std::deque<std::string> lines;
    std::unique_ptr<LogListener> listener;
    bool dirty = false;
    std::mutex linesMutex;
};

}
