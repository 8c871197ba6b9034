/*
 * Sends a named failure to the crash reporter, and writes it to the log instead when the reporter
 * throws.
 */
#include "app/reports/IssueReporter.h"

#include "engine/platform/Platform.h"
#include "services/telemetry/CrashReporter.h"

namespace Corvane::Project {

void IssueReporter::ReportIssue(const std::string& name, std::string message, bool addReachabilityStatus) {
    ReportIssue(name, std::move(message), "", addReachabilityStatus);
}

void IssueReporter::ReportIssue(const std::string& name, std::string message, const std::string& stackTrace,
                                bool addReachabilityStatus) {
    // Added to the message and not to the name, because reports are grouped by name and must not
    // split by network state.
    if (addReachabilityStatus) {
        message += "\nInternetReachability: ";
        message += Platform::IsInternetReachable() ? "Reachable" : "NotReachable";
    }
    try {
        Services::CrashReporter::Instance().Notify(name, message, stackTrace);
    } catch (const std::exception&) {
        Log::Exception(Error(message));
    }
}

}
