#pragma once

#include "app/user/UserData.h"
#include "engine/core/Steps.h"

namespace Corvane::Project {

/// The errors behind a failed storage operation; there may be none.
struct AggregateError {
    std::string Message() const { return fmt::format("{}", fmt::join(innerMessages, " ")); }

    std::vector<std::string> innerMessages;
};

/// `None` while the operation runs.
enum class LoadUserDataResult { None, Success, NotFound, Error };
enum class SaveUserDataResult { None, Success, Conflict, Error };

// What a routine yields to wait for an operation. Stopping the routine does not stop the work.

struct LoadUserData : Wait {
    bool KeepWaiting() override { return result == LoadUserDataResult::None; }

    LoadUserDataResult result = LoadUserDataResult::None;
    AggregateError exception;
};

struct SaveUserData : Wait {
    bool KeepWaiting() override { return result == SaveUserDataResult::None; }

    SaveUserDataResult result = SaveUserDataResult::None;
    AggregateError exception;
};

struct ClearUserData : Wait {
    bool KeepWaiting() override { return !isFinished; }

    bool isFinished = false;
    bool isSuccess = false;
    AggregateError exception;
};

using Loading = std::shared_ptr<LoadUserData>;
using Saving = std::shared_ptr<SaveUserData>;
using Clearing = std::shared_ptr<ClearUserData>;

/// Where a profile's progress is kept. Each operation starts at once.
class IUserDataPersistence {
public:
    virtual ~IUserDataPersistence() = default;

    virtual Saving SaveUserData(std::shared_ptr<UserData> userData) = 0;
    /// On success the holder's record is replaced.
    virtual Loading LoadUserData(std::shared_ptr<UserDataHolder> userDataHolder) = 0;
    virtual Clearing ClearUserData() = 0;
};

}
