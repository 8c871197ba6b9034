#pragma once

#include "app/cloud/WaitForTask.h"

#include <string>

namespace Corvane::Project {

/// The start-up of the cloud backend.
namespace CloudhubMain {

Steps InitCloudhubEnumerator();
/// Stays false after a failed start-up; the game then keeps to its local file.
bool Initialized();

}

/// The backend's callable functions.
namespace Functions {

WaitForTask<std::string> GetCustomAuthToken(const std::string& gamerAccessToken);
/// A new room code in the region of `regionToken`, without the region letter.
WaitForTask<std::string> GetRoomCode(const std::string& regionToken);

}
}
