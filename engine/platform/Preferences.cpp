/*
 * Keeps the preferences as one flat JSON object in memory and writes it out as a whole. The
 * getters copy a value out through `Find`; the setters and deletions go through `Edit`, which
 * marks the object as changed and sets a time for saving. `SaveIfDue` checks that time at the end
 * of each frame, while `Preferences::Save` and the destructor write without waiting for it. Failed
 * writes leave the changes marked, so a later save includes them.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"

#include <nlohmann/json.hpp>

namespace Corvane::Engine {
namespace {

using Json = nlohmann::json;

/// Gathers the changes of a dragged slider into one write.
constexpr float SaveDelay = 1;

class PreferenceFile : public Object {
public:
    PreferenceFile() {
        FrameLoop::Add(Phase::End, {this, &PreferenceFile::SaveIfDue});
        const FileResult<std::string> text = ReadFile(path);
        // No file yet is the normal first run: the values stay an empty object and nothing is
        // logged.
        if (!text && text.error().IsNotFound()) return;

        // Parsing without exceptions gives a discarded value for bad text, which is no object. A
        // failed read is parsed as "" and so ends in the same branch.
        Json stored = Json::parse(text.value_or(""), nullptr, false);
        // Nested objects and arrays are refused too, as a key holds a single value.
        if (stored.is_object() && std::ranges::all_of(stored, &Json::is_primitive)) {
            values = std::move(stored);
        } else {
            Log::Warning("The preferences in {} cannot be read; starting afresh", path.string());
            // If the old file could not be moved away, `Save` has to try again before it may write
            // over it.
            holdsUnreadData = !SetFileAside(path);
        }
    }

    // Waits for the write, because the application is ending and the error must still be reported
    // from here.
    ~PreferenceFile() override { Save(Waiting::Yes); }

    /// Null when absent.
    Json Find(std::string_view key) const { return values.value(std::string(key), Json()); }

    Json& Edit() {
        isDirty = true;
        // Only the first change sets the time. Changes at 10.0 and 10.9 are both written at 11.0,
        // so a long drag cannot put the save off forever.
        if (!saveTime) saveTime = Time::UnscaledNow() + SaveDelay;
        return values;
    }

    enum class Waiting { No, Yes };

    /// In the background, unless the file is going.
    void Save(Waiting waiting = Waiting::No) {
        // Cleared even if the save fails, or `SaveIfDue` would try again in every frame.
        saveTime.reset();
        if (!isDirty) return;
        if (holdsUnreadData) {
            // The unread file still sits at `path`. If it cannot be moved now either, nothing is
            // written and the changes stay marked.
            if (const FileResult<std::filesystem::path> kept = SetFileAside(path); !kept) return Complain(kept.error());
            holdsUnreadData = false;
        }
        // Cleared before the write begins, so that a change made while it runs in the background
        // marks the values again.
        isDirty = false;
        // Takes a snapshot that later edits do not touch. Invalid UTF-8 is replaced, where the
        // default handler would throw.
        std::string text = values.dump(2, ' ', false, Json::error_handler_t::replace);
        if (waiting == Waiting::No) {
            Ignore(Written(WriteFileSafelyInBackground(path, std::move(text))),
                   "it complains of a failed write itself");
        } else if (const FileResult<> saved = WriteFileSafely(path, text); !saved) {
            Complain(saved.error());
        }
    }

private:
    void SaveIfDue() {
        if (saveTime && Time::UnscaledNow() >= *saveTime) Save();
    }

    Task<> Written(Task<FileResult<>> write) {
        if (const FileResult<> saved = co_await write; !saved) Complain(saved.error());
    }

    /// It is tried again at the next save.
    void Complain(const FileError& error) {
        Log::Error("The preferences could not be saved: {}", error.Message());
        // No new time is set: the retry comes with the next edit, an explicit `Save` or the
        // destructor.
        isDirty = true;
    }

    std::filesystem::path path = Folders::Data() / "Preferences.json";
    // Must stay an object, since `Find` would throw on any other kind of value.
    Json values = Json::object();
    // Empty while no save is due.
    std::optional<float> saveTime;
    bool isDirty = false;
    bool holdsUnreadData = false;
};

AppStatic<PreferenceFile> file;

}

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json value = file->Find(key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Json value = file->Find(key);
    // A whole number set as a float still passes after a restart, because 3.0 is written as "3.0"
    // and not as "3".
    return value.is_number_float() ? value.get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json value = file->Find(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    file->Edit()[std::string(key)] = value;
}

void Preferences::SetFloat(std::string_view key, float value) {
    file->Edit()[std::string(key)] = value;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    file->Edit()[std::string(key)] = value;
}

bool Preferences::HasKey(std::string_view key) {
    return !file->Find(key).is_null();
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting an absent key changes nothing but still schedules a save.
    file->Edit().erase(std::string(key));
}

void Preferences::DeleteAll() {
    file->Edit().clear();
}

void Preferences::Save() {
    file->Save();
}

}
