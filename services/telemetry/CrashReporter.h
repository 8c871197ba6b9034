#pragma once

#include <deque>
#include <filesystem>
#include <string>

namespace Corvane::Services {

/// Records issue reports as lines of JSON in a local file of bounded size. Nothing leaves the machine.
class CrashReporter {
public:
    static CrashReporter& Instance();
    static std::filesystem::path FilePath();

    /// The last few go out with each report.
    void LeaveBreadcrumb(std::string text);
    /// Throws when the file cannot be written.
    void Notify(const std::string& name, const std::string& message, const std::string& stackTrace) const;

private:
    std::deque<std::string> breadcrumbs;
};

}
