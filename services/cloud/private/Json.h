#pragma once

#include "services/cloud/Http.h"

#include <nlohmann/json.hpp>

namespace Corvane::Services {

using Json = nlohmann::json;

/// Throws a `CloudError` that does not quote the text, which may hold a token.
inline Json ParseObject(const std::string& text) {
    constexpr int MaxNesting = 64;
    const auto limitNesting = [](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxNesting) throw CloudError("The server's answer is nested too deeply");
        return true;
    };
    Json parsed = Json::parse(text, limitNesting, false);
    if (!parsed.is_object()) throw CloudError("The server's answer is not a JSON object");
    return parsed;
}

}
