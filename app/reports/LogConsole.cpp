#include "app/reports/LogConsole.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Project {
namespace {

AppStatic<Ref<LogConsole>> console;
constexpr int ConsoleCameraOrder = 102;

std::string_view Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "error: ";
    case LogLevel::Warning: return "warning: ";
    default: return "";
    }
}

}

void LogConsole::Reflect(TypeBuilder<LogConsole>& type) {
    type.Base<Component>()
        .Field("view", &LogConsole::view)
        .Required()
        .Field("text", &LogConsole::text)
        .Required()
        .Field("closeButton", &LogConsole::closeButton);
}

void LogConsole::Show() {
    if (!*console) return;
    (*console)->view->SetActive(true);
    (*console)->ShowLines();
    // Over everything, the developers' panel included.
    if (const Ref<Canvas> canvas = Canvas::RootOf((*console)->Owner())) {
        canvas->UpdateLayout();
        if (canvas->GetCamera()) canvas->GetCamera()->order = ConsoleCameraOrder;
    }
}

void LogConsole::Hide() {
    if (*console) (*console)->view->SetActive(false);
}

bool LogConsole::IsShown() {
    return *console && (*console)->view->ActiveSelf();
}

void LogConsole::OnCreate() {
    *console = this;
    view->SetActive(false);
    if (closeButton) closeButton->onClick += [] { Hide(); };
    // A listener may be called from any thread; the lines are only shown from the main one.
    listener = std::make_unique<LogListener>([this](LogLevel level, std::string_view line) { Add(level, line); });
}

void LogConsole::OnDestroy() {
    listener.reset();
    if (*console == Ref<LogConsole>(this)) *console = nullptr;
}

void LogConsole::Add(LogLevel level, std::string_view line) {
    const std::string_view prefix = Prefix(level);
    const std::scoped_lock lock(linesMutex);
    lines.push_back(std::string(prefix) + std::string(line));
    while (lines.size() > KeptLines) lines.pop_front();
    dirty = true;
}

void LogConsole::OnUpdate() {
    if (!view->ActiveSelf()) return;
    if (Input::KeyPressed(Key::Escape)) return Hide();
    if (dirty) ShowLines();
}

void LogConsole::ShowLines() {
    const std::scoped_lock lock(linesMutex);
    dirty = false;
    std::string shown;
    for (const std::string& line : lines) shown += line + "\n";
    // The log's own words, tags and all, as they stand.
    text->SetLiteralText(std::move(shown));
}

}
