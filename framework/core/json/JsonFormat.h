#pragma once

#include "engine/core/reflection/ValueType.h"
#include "framework/core/json/JsonMarks.h"

// What the writer and the reader of records share. Everyone else uses JsonWrapper.h.
namespace Corvane::Framework {

namespace JsonKeys {

inline constexpr const char* Reference = "_ref";
inline constexpr const char* Id = "_id";
inline constexpr const char* Type = "_type";
inline constexpr const char* Version = "_version";
inline constexpr const char* Content = "_content";

bool IsReserved(std::string_view key);
const std::string& Of(const FieldInfo& field);

}

/// The failures and warnings of one call.
class JsonMessages {
public:
    void Add(std::string message);
    /// Keeps the message of what `work` throws. False if it threw.
    bool Attempt(FunctionRef<void()> work);

    bool Empty() const { return messages.empty(); }
    std::string Joined() const;

private:
    std::vector<std::string> messages;
};

/// Counts one level of nesting while it lives, and fails beyond the limit.
class JsonNesting {
public:
    explicit JsonNesting(int& depth);
    JsonNesting(const JsonNesting&) = delete;
    ~JsonNesting() { --depth; }

private:
    int& depth;
};

/// The converter of a class or of its nearest base that has one, the engine's value types included, with the object as
/// that class. Null without one.
std::pair<const JsonConverter*, void*> FindJsonConverter(Instance instance);
/// Null unless the class names the interface as a base.
IJsonCallbacks* FindJsonCallbacks(Instance instance);

/// The failure for a value of the wrong kind.
JsonError JsonMismatch(std::string_view converter, std::string_view expected, const JsonValue& found);
/// Fails for anything but a number that fits.
float JsonToFloat(const JsonValue& json);

}
