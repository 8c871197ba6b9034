/*
 * Stores booleans, vectors and arrays as the integers and texts of Preferences. An array goes
 * through SetArray, which joins its elements with a separator, and comes back through GetArray,
 * which splits the text and converts each part. A vector is an array of three floats. Reader and
 * writer must use the same separator, and no setter here calls Preferences::Save.
 */
#include "framework/core/files/PlayerPrefsUtility.h"

#include "engine/core/Error.h"
#include "engine/platform/Preferences.h"
#include "framework/core/text/Strings.h"

#include <charconv>

namespace Corvane::Framework::PlayerPrefsUtility {
namespace {

constexpr char Separator = '|';

template <class T> std::string ToText(const T& value) {
    // FromText accepts exactly these two words, so both places must change together.
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else
        return fmt::format("{}", value);
}

template <class T> T FromText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "True" || text == "False") return text == "True";
    } else {
        T number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be a number: "12x" stops at the x and falls through to the error.
        if (error == std::errc() && end == text.data() + text.size()) return number;
    }
    throw ArgumentError("The preference value \"{}\" is not a {}", text, ShortTypeName(typeid(T)));
}

template <class T> bool SetArray(Key key, const std::vector<T>& values, char separator = Separator) {
    // Returns before the store, so an earlier array under the key stays.
    if (values.empty()) return false;
    std::string text;
    // Each element gets a separator and the last one is dropped again: 1, 2, 3 gives "1|2|3". A
    // string that contains the separator comes back as several elements.
    for (const T& value : values) text += ToText(value) + separator;
    text.pop_back();
    Preferences::SetString(key, text);
    return true;
}

template <class T>
std::vector<T> GetArray(Key key, const T& defaultValue, size_t defaultSize, char separator = Separator) {
    std::vector<T> values;
    if (Preferences::HasKey(key)) {
        for (const auto& part : Split(Preferences::GetString(key), separator)) values.push_back(FromText<T>(part));
    }
    // Pads but never cuts: a stored 1, 2 with a default of 0 and a size of 4 gives 1, 2, 0, 0.
    // Without the key, the padding is the whole result.
    values.resize(std::max(values.size(), defaultSize), defaultValue);
    return values;
}

}

void SetBool(Key key, bool value) {
    Preferences::SetInt(key, value);
}
bool GetBool(Key key, bool defaultValue) {
    // A stored number other than 1 reads as false.
    return Preferences::GetInt(key, defaultValue) == 1;
}

bool SetVector3(Key key, Vector3 vector) {
    return SetFloatArray(key, {vector.x, vector.y, vector.z});
}
Vector3 GetVector3(Key key) {
    const std::vector<float> values = GetFloatArray(key);
    // Fewer than three values, as with a missing key, give Vector3(); values after the third are
    // ignored.
    return values.size() < 3 ? Vector3() : Vector3(values[0], values[1], values[2]);
}

bool SetFloatArray(Key key, const std::vector<float>& floatArray) {
    return SetArray(key, floatArray);
}
bool SetIntArray(Key key, const std::vector<int>& intArray) {
    return SetArray(key, intArray);
}
bool SetBoolArray(Key key, const std::vector<bool>& boolArray) {
    return SetArray(key, boolArray);
}
bool SetStringArray(Key key, const std::vector<std::string>& stringArray, char separator) {
    return SetArray(key, stringArray, separator);
}

std::vector<float> GetFloatArray(Key key, float defaultValue, size_t defaultSize) {
    return GetArray(key, defaultValue, defaultSize);
}
std::vector<int> GetIntArray(Key key, int defaultValue, size_t defaultSize) {
    return GetArray(key, defaultValue, defaultSize);
}
std::vector<bool> GetBoolArray(Key key, bool defaultValue, size_t defaultSize) {
    return GetArray(key, defaultValue, defaultSize);
}
std::vector<std::string> GetStringArray(Key key, char separator, const std::string& defaultValue, size_t defaultSize) {
    return GetArray(key, defaultValue, defaultSize, separator);
}

}
