#pragma once

#include "app/cloud/WaitForTask.h"

#include <string>

namespace Corvane::Project {

/// Tells the people who run the game of a failure that the player need not see. Reports are grouped by `name`, so it is
/// a fixed text. Nothing here throws.
namespace IssueReporter {

void ReportIssue(const std::string& name, std::string message, bool addReachabilityStatus);
void ReportIssue(const std::string& name, std::string message, const std::string& stackTrace,
                 bool addReachabilityStatus);

/// For a wait that has ended. True if it had failed, and so was reported.
template <class T>
bool ReportWaitForTaskFailureIfNeeded(const WaitForTask<T>& waitForTask, const std::string& issueName,
                                      bool addReachabilityStatus) {
    if (waitForTask.IsSuccess()) return false;
    ReportIssue(issueName, waitForTask.ErrorMessage(), addReachabilityStatus);
    return true;
}

}
}
