#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace Corvane::Engine {

/// A programming error. The frame loop logs it and goes on with the next hook.
class Error : public std::runtime_error {
public:
    explicit Error(std::string_view message) : runtime_error(std::string(message)) {}

    template <class First, class... Rest>
    Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest)
        : runtime_error(fmt::format(format, first, rest...)) {}
};

/// An empty or destroyed `Ref` was used.
struct EmptyRefError : Error {
    using Error::Error;
};

/// The call is not allowed in the object's present state.
struct InvalidOperationError : Error {
    using Error::Error;
};

/// An argument is absent, out of range or of the wrong class.
struct ArgumentError : Error {
    using Error::Error;
};

/// The operation is never available on this object.
struct NotSupportedError : Error {
    using Error::Error;
};

/// Lets a `Result` or a `Task` go unread on purpose. `why` is the reason, given at the call for whoever reads it next:
///
///     Ignore(network->DisconnectAsync(), "the state leaves for the menu whether or not the room hears of it");
template <class T> void Ignore(const T&, std::string_view why) {}

}
