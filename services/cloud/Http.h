#pragma once

#include "engine/core/tasks/Task.h"

#include <string>

namespace Corvane::Services {

using namespace Engine;

/// The server could not be reached, or refused what was asked.
struct CloudError : Error {
    using Error::Error;
};

struct TimeoutError : CloudError {
    using CloudError::CloudError;
};

struct HttpRequest {
    /// Scheme, host and port.
    std::string server;
    /// A PEM file to trust in place of the system's certificates.
    std::string certificate;
    std::string method;
    std::string path;
    /// JSON.
    std::string body;
    std::string bearerToken;
    /// Real seconds for the whole exchange.
    float timeout = 0;
    /// The server is expected to sit on it.
    bool isLongPoll = false;
};

struct HttpResponse {
    int status = 0;
    std::string body;
};

/// Runs the exchange on a thread of its own. Faults with a `CloudError` unless a whole answer arrives in time.
Task<HttpResponse> SendHttpRequest(HttpRequest request);

}
