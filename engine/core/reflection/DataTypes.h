#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/data/Guid.h"

namespace Corvane::Engine {

// Include this where a reflected field is of one of these. In content, each is written as its text: a date in ISO 8601,
// a time span as "[-][d.]hh:mm:ss[.fffffff]".
void Reflect(TypeBuilder<DateTime>& type);
void Reflect(TypeBuilder<TimeSpan>& type);
void Reflect(TypeBuilder<Guid>& type);

/// Marks a class whose whole value is one text.
struct TextForm {
    std::string (*write)(const void* value);
    /// False, changing nothing, for a text that is no such value.
    bool (*read)(std::string_view text, void* value);
};

}
