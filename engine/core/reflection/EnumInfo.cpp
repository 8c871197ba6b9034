/*
 * Looks up enumeration members by name or value, and builds their list from a function signature
 * spelled by the compiler. `EnumOf` keeps the result in a static, and lookups search it linearly.
 */
#include "engine/core/reflection/EnumInfo.h"

namespace Corvane::Engine {

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found != entries.end() ? std::optional(found->value) : std::nullopt;
}

std::string EnumInfo::NameOf(int64_t value) const {
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found != entries.end() ? found->name : std::to_string(value);
}

EnumInfo EnumInfo::FromSignature(std::string_view signature, std::initializer_list<int64_t> values, bool isFlags) {
    // The signature ends like this: [Values = <(Side)-1, Side::Left, Side::Right, (Side)2>]
    std::string_view list = signature.substr(signature.find("= <") + 3);
    list.remove_suffix(2);

    // Sorts by value, since the candidates start with the powers of two, and merges a value probed
    // twice, as 128 is when `LargestValue` is 302.
    std::map<int64_t, std::string_view> members;
    for (const int64_t value : values) {
        size_t end = 0;
        // A comma inside angle brackets belongs to a template's arguments and ends no spelling.
        for (int depth = 0; end < list.size() && (depth > 0 || list[end] != ','); ++end) {
            depth += (list[end] == '<') - (list[end] == '>');
        }
        const std::string_view spelling = list.substr(0, end);
        list.remove_prefix(std::min(end + 2, list.size()));
        // `Side::Left` leaves `Left`, a member; `(Side)2` leaves `2`, which is dropped.
        const std::string_view last = spelling.substr(spelling.find_last_of(":)") + 1);
        if (!std::isdigit(uint8_t(last.front())) && last.front() != '-' && last.front() != '\'') members[value] = last;
    }

    EnumInfo info{.isFlags = isFlags};
    for (const auto& [value, name] : members) info.entries.push_back({std::string(name), value});
    return info;
}

}
