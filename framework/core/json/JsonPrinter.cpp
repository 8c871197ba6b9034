/*
 * Turns a JsonValue tree into text by appending to one string. PrintJson makes a new Printer for
 * each call; Print picks the form by kind and comes back to itself through PrintArray and
 * PrintObject, handing down a depth that only sets the indentation. Texts and keys both pass
 * through PrintString, which escapes them character by character so that the output stays ASCII.
 */
#include "framework/core/json/JsonText.h"
#include "framework/core/text/Utf8.h"

#include <cmath>
#include <fmt/format.h>

namespace Corvane::Framework {
namespace {

class Printer {
public:
    explicit Printer(bool pretty) : pretty(pretty) {}

    void Print(const JsonValue& value, int depth) {
        switch (value.Kind()) {
        case JsonKind::Null: text += "null"; break;
        case JsonKind::Boolean: text += value.AsBool() ? "true" : "false"; break;
        case JsonKind::Int64: text += std::to_string(value.AsInt64()); break;
        case JsonKind::Double: PrintDouble(value.AsDouble()); break;
        case JsonKind::String: PrintString(value.AsString()); break;
        case JsonKind::Array: PrintArray(value.AsArray(), depth); break;
        case JsonKind::Object: PrintObject(value.AsObject(), depth); break;
        }
    }

    std::string text;

private:
    void BreakLine(int depth) {
        if (!pretty) return;
        text += '\n';
        text.append(static_cast<size_t>(depth) * 4, ' ');
    }

    void PrintDouble(double number) {
        if (std::isnan(number)) {
            text += "NaN";
        } else if (std::isinf(number)) {
            text += number > 0 ? "Infinity" : "-Infinity";
        } else {
            // Rounding the largest doubles to 15 digits would give a text that no longer reads back.
            constexpr double largest = 1.79769313486231e308;
            // The clamp keeps the sign: 1.7976931348623157e308 alone would round to
            // 1.79769313486232E+308, which is above the largest double.
            const std::string digits = fmt::format("{:.15G}", std::fmax(-largest, std::fmin(number, largest)));
            text += digits;
            // A whole double keeps a fraction so that its text differs from that of an Int64: 5
            // becomes "5.0", while "1E+20" already has an E and stays as it is.
            if (digits.find_first_of(".E") == digits.npos) text += ".0";
        }
    }

    void PrintCodeUnit(uint32_t unit) { fmt::format_to(std::back_inserter(text), "\\u{:04x}", unit); }

    void PrintCharacter(char32_t character) {
        switch (character) {
        case '"': text += "\\\""; return;
        case '\\': text += "\\\\"; return;
        case '\a': text += "\\a"; return;
        case '\b': text += "\\b"; return;
        case '\f': text += "\\f"; return;
        case '\n': text += "\\n"; return;
        case '\r': text += "\\r"; return;
        case '\t': text += "\\t"; return;
        case '\0': text += "\\0"; return;
        }
        if (character <= 127) {
            text += static_cast<char>(character);
        } else if (character <= 0xFFFF) {
            PrintCodeUnit(character);
        } else {
            PrintCodeUnit(0xD800 + ((character - 0x10000) >> 10));
            PrintCodeUnit(0xDC00 + (character & 0x3FF));
        }
    }

    void PrintString(std::string_view string) {
        text += '"';
        // The loop has no step of its own, so Utf8::Next has to move the position on.
        for (size_t position = 0; position < string.size();) PrintCharacter(Utf8::Next(string, position));
        text += '"';
    }

    void PrintArray(const JsonValue::Array& elements, int depth) {
        text += '[';
        for (const JsonValue& element : elements) {
            if (&element != &elements.front()) text += ',';
            BreakLine(depth + 1);
            Print(element, depth + 1);
        }
        if (!elements.empty()) BreakLine(depth);
        text += ']';
    }

    void PrintObject(const JsonValue::Object& entries, int depth) {
        text += '{';
        for (const JsonValue::Entry& entry : entries) {
            if (&entry != &entries.front()) text += ',';
            BreakLine(depth + 1);
            PrintString(entry.key);
            text += pretty ? ": " : ":";
            Print(entry.value, depth + 1);
        }
        // When pretty, an empty object takes two line breaks between its braces, while an empty
        // array stays "[]".
        if (entries.empty()) BreakLine(0);
        BreakLine(depth);
        text += '}';
    }

    bool pretty;
};

}

std::string PrintJson(const JsonValue& value, bool pretty) {
    Printer printer(pretty);
    printer.Print(value, 0);
    // A member of a local is not moved by itself on return, so without std::move the whole text
    // would be copied.
    return std::move(printer.text);
}

}
