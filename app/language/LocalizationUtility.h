#pragma once

#include <string>
#include <vector>

namespace Corvane::Project::LocalizationUtility {

/// Turns a term's marks, "{[0]}", into those of ordinary formatting, "{0}".
std::string GetLegacyFormattedParams(std::string text);
/// The arguments fill the marks "0", "1" and so on.
std::string LocalizeTermWithArguments(std::string_view term, const std::vector<std::string>& args);

}
