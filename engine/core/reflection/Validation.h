#pragma once

#include "engine/core/reflection/TypeInfo.h"
#include "engine/core/reflection/Value.h"

namespace Corvane::Engine {

/// What an `OnValidate` hook reports to. An error fails the bake and names the file and line of the subject.
class Validation {
public:
    /// Checks the required fields of `subject` and runs its hook and those of the records it holds.
    static void Run(const Object& subject, SourceLocation location);

    template <class... Args> void Error(fmt::format_string<Args...> format, Args&&... args) {
        location.Error("{}: {}", subject.Describe(), fmt::format(format, std::forward<Args>(args)...));
    }
    /// An error unless `condition` holds.
    template <class... Args> void Expect(bool condition, fmt::format_string<Args...> format, Args&&... args) {
        if (!condition) Error(format, std::forward<Args>(args)...);
    }

    /// The component or asset being checked, also while one of its records is.
    const Object& Subject() const { return subject; }

private:
    Validation(const Object& subject, SourceLocation location) : subject(subject), location(location) {}
    void Check(Instance record);
    void Check(const ValueType& type, void* value);

    const Object& subject;
    SourceLocation location;
};

}
