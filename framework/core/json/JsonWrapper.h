#pragma once

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/reflection/DataTypes.h"
#include "framework/core/json/JsonMarks.h"
#include "framework/core/json/JsonText.h"

/// The one way from records to the JSON of saves, settings files and network events, and back. A record is any
/// reflected class; its stored fields are written under their names, a class's own before those of its base. A subclass
/// behind a `shared_ptr` to its base must be registered and marked `Record()`. See docs/framework.md.
namespace Corvane::Framework::JsonWrapper {

std::optional<JsonValue> ToJsonValue(const ValueType& type, void* target);
bool FromJsonValue(const JsonValue& json, const ValueType& type, void* instance);

/// Nothing, with an error in the log, if it can't be written.
template <class T> std::optional<JsonValue> ToJsonValue(const T& target) {
    return ToJsonValue(ValueTypeOf<T>(), const_cast<T*>(&target));
}
template <class T> std::optional<std::string> ToJson(const T& target, bool pretty = false) {
    const std::optional<JsonValue> json = ToJsonValue(target);
    return json ? std::optional(PrintJson(*json, pretty)) : std::nullopt;
}

/// Fills `instance` in place: fields without an entry keep their values, and a list keeps the elements beyond those in
/// the text. False, with an error in the log, when the value as a whole does not fit; a member that does not is skipped
/// with a warning.
template <class T> bool FromJsonValue(const JsonValue& json, T& instance) {
    return FromJsonValue(json, ValueTypeOf<T>(), &instance);
}
/// The same from text. An empty text gives false; one that does not parse throws `JsonParseError`.
template <class T> bool FromJson(std::string_view json, T& instance) {
    return !json.empty() && FromJsonValue(ParseJson(json), instance);
}
/// The same, but a text that does not parse is logged and gives false.
template <class T> bool TryFromJson(std::string_view json, T& instance) {
    try {
        return FromJson(json, instance);
    } catch (const JsonParseError& error) {
        Log::Error(error.what());
        return false;
    }
}
/// For text from outside, which may be anything: why it does not read, or none once `instance` holds it, a member that
/// does not fit being skipped. It logs nothing, so that a peer's text costs no error; whoever reads it tells the
/// failure as that reader's own.
std::optional<std::string> ReadOutside(std::string_view json, const ValueType& type, void* instance);
template <class T> std::optional<std::string> ReadOutside(std::string_view json, T& instance) {
    return ReadOutside(json, ValueTypeOf<T>(), &instance);
}
/// For a class that is known only at run time, which must be marked `Record()`. An empty `result` is made.
bool FromJson(std::string_view json, const TypeInfo& storageType, std::shared_ptr<void>& result);

}
