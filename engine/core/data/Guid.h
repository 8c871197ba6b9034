#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Engine {

/// A 128-bit identifier. Guids sort as their texts do; the default one is all zeros.
struct Guid {
    /// A random one. It comes from the system, not from the game's seeded generator, so two devices never agree.
    static Guid New();
    /// Accepts both text forms, in either case.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }
    /// Lower case, in groups of 8-4-4-4-12.
    std::string ToString() const;
    /// 32 lower-case digits, as assets and enum items are known.
    std::string ToHex() const;

    auto operator<=>(const Guid&) const = default;

    std::array<std::uint8_t, 16> bytes{};
};

}

template <> struct std::hash<Corvane::Engine::Guid> {
    std::size_t operator()(const Corvane::Engine::Guid& guid) const {
        return std::hash<std::string_view>()({reinterpret_cast<const char*>(guid.bytes.data()), guid.bytes.size()});
    }
};
