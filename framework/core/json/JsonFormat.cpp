/*
 * Holds the rules that reading and writing JSON have in common: reserved keys, the key of a field,
 * the choice of converter, and the limits on messages and nesting. Failures are thrown as
 * JsonError, and JsonMessages::Attempt turns them into kept messages so that the work around them
 * can go on.
 */
#include "framework/core/json/JsonFormat.h"

#include "engine/core/Reflection.h"
#include "framework/core/json/JsonText.h"

#include <fmt/ranges.h>

namespace Corvane::Framework {
namespace {

// A peer's text decides how many things go wrong and how long they are; it must not flood the log.
constexpr size_t MaxMessages = 20;
constexpr size_t MaxMessageLength = 300;

// A missing key keeps the current value: {"xMax": 20} on a rectangle from (0, 0) to (10, 5) gives
// one from (0, 0) to (20, 5).
float Number(const JsonValue& json, std::string_view key, float current) {
    if (!json.IsObject()) throw JsonMismatch("ValueConverter", "Object", json);
    return json.Find(key) ? JsonToFloat(*json.Find(key)) : current;
}

const JsonConverter rectConverter = JsonConverter::For<Rect>(
    [](const Rect& rect) -> JsonValue {
        return JsonValue::Object{{"xMin", rect.x}, {"yMin", rect.y}, {"xMax", rect.Max().x}, {"yMax", rect.Max().y}};
    },
    [](const JsonValue& json, Rect& rect) {
        rect = Rect::FromMinMax({Number(json, "xMin", rect.x), Number(json, "yMin", rect.y)},
                                {Number(json, "xMax", rect.Max().x), Number(json, "yMax", rect.Max().y)});
    });

}

bool JsonKeys::IsReserved(std::string_view key) {
    return key == Reference || key == Id || key == Type || key == Version || key == Content;
}

const std::string& JsonKeys::Of(const FieldInfo& field) {
    const auto* name = field.marks.Find<JsonName>();
    return name ? name->key : field.name;
}

void JsonMessages::Add(std::string message) {
    // When full, the newest message replaces the last: after 25 of them, 1 to 19 and 25 are left.
    if (messages.size() == MaxMessages) messages.pop_back();
    messages.push_back(message.substr(0, MaxMessageLength));
}

bool JsonMessages::Attempt(FunctionRef<void()> work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // Only a std::exception ends up here, and what work changed before it threw is not undone.
        Add(error.what());
        return false;
    }
}

std::string JsonMessages::Joined() const {
    return fmt::format("{}", fmt::join(messages, ",\n"));
}

JsonNesting::JsonNesting(int& depth) : depth(depth) {
    // Half the parser's limit, since a value may be wrapped in an object for its metadata.
    if (depth + 1 >= MaxJsonDepth / 2) throw JsonError("Nesting is too deep");
    // Counted after the check, since a constructor that throws runs no destructor to lower depth
    // again.
    ++depth;
}

std::pair<const JsonConverter*, void*> FindJsonConverter(Instance instance) {
    if (*instance.type->id == typeid(Rect)) return {&rectConverter, instance.object};
    for (const TypeInfo* type = instance.type; type; type = type->Base()) {
        const auto* converter = type->marks.Find<JsonConverter>();
        // The converter casts its void pointer straight to its own class, so it must get the
        // address of that base within the object.
        if (converter) return {converter, instance.type->Cast(instance.object, *type)};
    }
    return {};
}

IJsonCallbacks* FindJsonCallbacks(Instance instance) {
    // The static_cast from void is valid only because Cast has already moved the pointer to the
    // interface.
    return static_cast<IJsonCallbacks*>(instance.type->Cast(instance.object, TypeOf<IJsonCallbacks>()));
}

JsonError JsonMismatch(std::string_view converter, std::string_view expected, const JsonValue& found) {
    return JsonError("{} expected {} but got {} in {}", converter, expected, ToString(found.Kind()), PrintJson(found));
}

float JsonToFloat(const JsonValue& json) {
    if (!json.IsNumber()) throw JsonMismatch("PrimitiveConverter", "number", json);
    const float number = float(json.AsDouble());
    // 1e39 is finite as a double but infinite as a float, so it fails; a written Infinity passes.
    if (std::isinf(number) && !std::isinf(json.AsDouble())) throw JsonError("{} is out of range", PrintJson(json));
    return number;
}

}
