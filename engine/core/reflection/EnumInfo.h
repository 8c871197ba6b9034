#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Engine {

/// The members of an `enum class`, in ascending order of value.
///
/// Members are found without being listed, provided each is in -4..127 or is a power of two. Beside an enumeration with
/// larger values declare `constexpr int LargestValue(MyEnum) { return 302; }`, and beside a set of flags
/// `constexpr bool IsFlags(MyEnum) { return true; }` (as a `friend`, for one nested in a class).
struct EnumInfo {
    struct Entry {
        std::string name;
        int64_t value;
    };

    std::vector<Entry> entries;
    bool isFlags = false;

    std::optional<int64_t> ValueOf(std::string_view name) const;
    /// The number as text when no member has the value.
    std::string NameOf(int64_t value) const;

    /// For `EnumOf`: pairs the names in a function's signature with the values it was instantiated with.
    static EnumInfo FromSignature(std::string_view signature, std::initializer_list<int64_t> values, bool isFlags);
};

namespace EnumProbe {

inline constexpr int Smallest = -4;
inline constexpr int PowersOfTwo = 24;

constexpr int64_t Candidate(int index) {
    return index < PowersOfTwo ? int64_t(1) << (index + 7) : index - PowersOfTwo + Smallest;
}

/// The compiler spells a value that has a member by that member's name, and any other as a cast.
template <auto... Values> EnumInfo Spell(bool isFlags) {
    return EnumInfo::FromSignature(__PRETTY_FUNCTION__, {int64_t(Values)...}, isFlags);
}

template <class E, int... Indices> EnumInfo Describe(std::integer_sequence<int, Indices...>) {
    bool isFlags = false;
    if constexpr (requires { IsFlags(E()); }) isFlags = IsFlags(E());
    return Spell<E(Candidate(Indices))...>(isFlags);
}

template <class E> constexpr int CandidateCount() {
    int largest = 127;
    if constexpr (requires { LargestValue(E()); }) largest = LargestValue(E());
    return PowersOfTwo + largest - Smallest + 1;
}

}

template <class E> const EnumInfo& EnumOf() {
    static const EnumInfo info =
        EnumProbe::Describe<E>(std::make_integer_sequence<int, EnumProbe::CandidateCount<E>()>());
    return info;
}

template <class E> std::string EnumName(E value) {
    return EnumOf<E>().NameOf(int64_t(value));
}

template <class E> std::optional<E> EnumFromName(std::string_view name) {
    const auto value = EnumOf<E>().ValueOf(name);
    return value ? std::optional(E(*value)) : std::nullopt;
}

}
