#include "app/reports/LogConsole.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Input.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Project {
namespace {

AppStatic<Ref<LogConsole>> console;

std::string_view Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "<color=#F0527A>";
    case LogLevel::Warning: return "<color=#F5B83D>";
    default: return "";
    }
}

/// Tags in a line would change how the rest of the console looks.
std::string Escaped(std::string_view line) {
    std::string escaped;
    for (const char c : line) {
        if (c == '<') escaped += "<\u200b";
        else escaped += c;
    }
    return escaped;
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
    if (*console) (*console)->view->SetActive(true), (*console)->ShowLines();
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
    lines.push_back(std::string(prefix) + Escaped(line) + (prefix.empty() ? "" : "</color>"));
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
    text->SetText(std::move(shown));
}

}
