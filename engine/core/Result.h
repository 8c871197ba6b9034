#pragma once

#include "engine/core/Error.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Engine {

/// Why something failed. Derive from it to let callers tell failures apart.
class ResultError {
public:
    explicit ResultError(std::string message) : message(std::move(message)) {}
    virtual ~ResultError() = default;

    const std::string& Message() const { return message; }

private:
    std::string message;
};

using ErrorList = std::vector<std::shared_ptr<const ResultError>>;

/// The outcome of something that may well fail: success, or a list of errors. An error converts to a failed result:
///
///     Result<Room> Join(std::string code) { if (full) return RoomFullError(); return room; }
///
/// A result must be read: a caller that can do nothing about a failure but tell it calls `WarnIfFailed`, and one that
/// lets it go on purpose says why with `Ignore`.
template <class T = void> class [[nodiscard]] Result;

template <> class [[nodiscard]] Result<void> {
public:
    /// Success.
    Result() = default;
    /// Success, saying why.
    static Result Succeeded(std::string reason) {
        Result result;
        result.reasons.push_back(std::move(reason));
        return result;
    }
    template <std::derived_from<ResultError> TError>
    Result(TError error) : errors{std::make_shared<const TError>(std::move(error))} {}
    /// Passes on the errors of another result.
    Result(ErrorList errors) : errors(std::move(errors)) {}

    bool IsSuccess() const { return errors.empty(); }
    bool IsFailed() const { return !errors.empty(); }
    const ErrorList& Errors() const { return errors; }
    /// Why it succeeded, where that was said.
    const std::vector<std::string>& Reasons() const { return reasons; }

    /// The first error of that type, or none.
    template <class TError> std::shared_ptr<const TError> FindError() const {
        for (const auto& error : errors) {
            if (auto match = std::dynamic_pointer_cast<const TError>(error)) return match;
        }
        return nullptr;
    }

    template <class TError> bool HasError() const { return FindError<TError>() != nullptr; }

    /// Logs the first error as a warning, saying what failed, as in "Sending the ballot failed: Not connected".
    void WarnIfFailed(std::string_view what) const;

private:
    ErrorList errors;
    std::vector<std::string> reasons;
};

template <class T> class [[nodiscard]] Result : public Result<void> {
public:
    using Result<void>::Result;
    Result(T value) : value(std::move(value)) {}

    /// Throws when the result failed.
    const T& Value() const {
        if (!value) throw InvalidOperationError("A failed result has no value");
        return *value;
    }

private:
    std::optional<T> value;
};

template <class T> inline constexpr bool IsResult = false;
template <class T> inline constexpr bool IsResult<Result<T>> = true;

}
