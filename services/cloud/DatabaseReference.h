#pragma once

#include "engine/core/Delegate.h"
#include "services/cloud/Http.h"

#include <functional>
#include <optional>

namespace Corvane::Services {

/// A node's value at one moment.
struct DataSnapshot {
    bool Exists() const { return json != "null"; }

    std::string json = "null";
};

/// A node of the cloud database, such as "users/<id>". Nothing is cached: every operation asks the server.
class DatabaseReference {
public:
    /// Given the stored value, answers the JSON to store in its place, or none to abort.
    using TransactionBody = std::function<std::optional<std::string>(const DataSnapshot&)>;

    explicit DatabaseReference(const std::string& path) : address("/db/" + path) {}

    Task<DataSnapshot> GetValue() const;
    Task<> RemoveValue() const;
    /// Runs `body` again whenever somebody else wrote first. An abort faults the task.
    Task<> RunTransaction(TransactionBody body) const;
    /// Reports the key of each child whose value changes, for as long as the present user stays signed in.
    void ListenForChildChanges(Action<const std::string&> onChildChanged) const;

private:
    std::string address;
};

}
