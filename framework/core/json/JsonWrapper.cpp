/*
 * Runs a JsonReader or JsonWriter for one call and turns what it throws or reports into a result
 * and log lines. Each call has its own messages and ids, so references do not reach from one text
 * into another.
 */
#include "framework/core/json/JsonWrapper.h"

#include "framework/core/json/JsonReader.h"
#include "framework/core/json/JsonWriter.h"

namespace Corvane::Framework {
namespace {

/// Logs what went wrong. False if that was the whole of `work` and not only some members.
bool Report(JsonMessages& messages, FunctionRef<void()> work) {
    const bool succeeded = messages.Attempt(work);
    if (!succeeded) Log::Error(messages.Joined());
    if (succeeded && !messages.Empty()) Log::Warning(messages.Joined());
    return succeeded;
}

}

std::optional<JsonValue> JsonWrapper::ToJsonValue(const ValueType& type, void* target) {
    JsonMessages messages;
    std::optional<JsonValue> json;
    // `json` is assigned only when WriteRoot returns, so a failure leaves it empty.
    Report(messages, [&] { json = JsonWriter(messages).WriteRoot(type, target); });
    return json;
}

bool JsonWrapper::FromJsonValue(const JsonValue& json, const ValueType& type, void* instance) {
    JsonMessages messages;
    return Report(messages, [&] { JsonReader(messages).Read(json, type, instance); });
}

std::optional<std::string> JsonWrapper::ReadOutside(std::string_view text, const ValueType& type, void* instance) {
    if (text.empty()) return "the text is empty";
    JsonMessages messages;
    // Parsing is inside the attempt, so its failure is returned as text as well. Messages about
    // skipped members are dropped on success.
    if (messages.Attempt([&] { JsonReader(messages).Read(ParseJson(text), type, instance); })) return std::nullopt;
    return messages.Joined();
}

bool JsonWrapper::FromJson(std::string_view text, const TypeInfo& storageType, std::shared_ptr<void>& result) {
    if (text.empty()) return false;
    // Parsing is outside Report, so JsonParseError reaches the caller.
    const JsonValue json = ParseJson(text);
    JsonMessages messages;
    return Report(messages, [&] {
        if (!storageType.isRecord) throw JsonError("{} is not a record", storageType.fullName);
        // On failure `result` keeps its old pointer, though the object behind it may be partly
        // filled.
        result = JsonReader(messages).ReadShared(json, storageType, result);
    });
}

}
