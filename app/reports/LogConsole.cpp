/*
 * Keeps the latest log lines from any thread, shows them on demand and saves them with the
 * providers' files. The listener feeds Add, which stores a line under linesMutex and marks the
 * text as dirty; OnUpdate redraws on the main thread while the view is open. The static methods
 * reach the running component through one shared reference, which OnCreate sets and OnDestroy
 * clears.
 */
#include "app/reports/LogConsole.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Project {
namespace {

AppStatic<Ref<LogConsole>> console;
AppStatic<std::vector<std::pair<Ref<Object>, std::function<std::vector<LogConsole::File>()>>>> providers;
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
        .Field("closeButton", &LogConsole::closeButton)
        .Field("saveButton", &LogConsole::saveButton);
}

void LogConsole::AddFileProvider(Ref<Object> owner, std::function<std::vector<File>()> provider) {
    // Nothing is checked for duplicates: an owner that registers twice is asked twice at each
    // save.
    providers->emplace_back(std::move(owner), std::move(provider));
}

std::vector<LogConsole::File> LogConsole::CollectFiles() {
    // An owner that is gone tests as null. Its provider is removed before any is called, since it
    // may well use that owner.
    std::erase_if(*providers, [](const auto& entry) { return !entry.first; });
    std::vector<File> files;
    for (const auto& [owner, provide] : *providers) {
        for (File& file : provide()) files.push_back(std::move(file));
    }
    return files;
}

std::filesystem::path LogConsole::SaveFolder() {
    return Folders::Data() / "Console";
}

void LogConsole::SaveFiles() {
    // Collected before linesMutex is taken: a provider that logs can lead back into Add, and a
    // std::mutex must not be locked twice by one thread.
    std::vector<File> files = CollectFiles();
    {
        // Held just while the lines are copied into one text, so that threads that log do not wait
        // for the disk.
        const std::scoped_lock lock(linesMutex);
        std::string log;
        for (const std::string& line : lines) log += line + "\n";
        files.insert(files.begin(), File{"log.txt", std::move(log)});
    }
    std::error_code failed;
    std::filesystem::create_directories(SaveFolder(), failed);
    for (const File& file : files) {
        // A name is never a path: it stays in the folder.
        const std::filesystem::path name = std::filesystem::path(file.name).filename();
        // filename() turns "a/b.txt" into "b.txt", but "a/" into an empty name, and it leaves "."
        // and ".." as they are. Those would name a folder and not a file, so they are skipped.
        if (name.empty() || name == "." || name == "..") continue;
        if (const FileResult<> written = WriteFileSafely(SaveFolder() / name, file.text); !written)
            Log::Warning("The console could not save {}", name.string());
    }
    Log::Info("The console saved {} files in {}", files.size(), SaveFolder().string());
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
    // Hidden until Show is called; lines are gathered from the start all the same.
    view->SetActive(false);
    if (closeButton) closeButton->onClick.Subscribe([] { Hide(); });
    if (saveButton) saveButton->onClick.Subscribe({this, &LogConsole::SaveFiles});
    // A listener may be called from any thread; the lines are only shown from the main one.
    listener = std::make_unique<LogListener>([this](LogLevel level, std::string_view line) { Add(level, line); });
}

void LogConsole::OnDestroy() {
    // The listener's lambda uses this object and its mutex. linesMutex is declared after listener
    // and so is destroyed before it, which is why the listener has to go here, ahead of the
    // members.
    listener.reset();
    // A newer console may have taken the place already, and its reference must stay.
    if (*console == Ref<LogConsole>(this)) *console = nullptr;
}

void LogConsole::Add(LogLevel level, std::string_view line) {
    const std::string_view prefix = Prefix(level);
    const std::scoped_lock lock(linesMutex);
    // With 60 lines kept, the 61st pushes out the first.
    lines.push_back(std::string(prefix) + std::string(line));
    while (lines.size() > KeptLines) lines.pop_front();
    dirty = true;
}

void LogConsole::OnUpdate() {
    // While hidden, dirty just stays set; Show draws the lines itself.
    if (!view->ActiveSelf()) return;
    if (Input::KeyPressed(Key::Escape)) return Hide();
    if (dirty) ShowLines();
}

void LogConsole::ShowLines() {
    const std::scoped_lock lock(linesMutex);
    // Cleared under the same lock that Add takes: a line that arrives after this copy sets it
    // again and is drawn at a later update.
    dirty = false;
    std::string shown;
    for (const std::string& line : lines) shown += line + "\n";
    // The log's own words, tags and all, as they stand.
    text->SetLiteralText(std::move(shown));
}

}
