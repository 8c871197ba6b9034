#pragma once

#include "app/user/UserData.h"

namespace Corvane::Project {

enum class UserDataMergeResultType {
    Failed,
    /// The remote side brought goals, or a profile name.
    LocalUpgrade,
    NoLocalChanges,
};

struct UserDataMergeResult {
    UserDataMergeResultType type;
    /// A new record; none when it failed.
    std::shared_ptr<UserData> userData;
};

class IUserDataMerger {
public:
    virtual ~IUserDataMerger() = default;
    virtual UserDataMergeResult Merge(const UserData& local, const UserData& remote) const = 0;
};

/// Progress is only ever added: goals, flags and rewards are united, and single values follow the newer side.
class UserDataMerger : public IUserDataMerger {
public:
    /// The version whose fields this knows how to merge.
    static constexpr int DATA_VERSION = 3;

    UserDataMergeResult Merge(const UserData& local, const UserData& remote) const override;
};

}
