/*
 * Reads, removes, changes and watches single nodes of the cloud database through
 * CloudClient::Send. The server answers with a node's value and its revision; transactions and
 * listeners send that revision back, so that a conflict or a change can be told. The public
 * methods only forward to free coroutines, which take the address by value and so do not depend on
 * the DatabaseReference outliving them.
 */
#include "services/cloud/DatabaseReference.h"

#include "engine/core/tasks/MainThread.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/private/Json.h"

namespace Corvane::Services {
namespace {

constexpr int MaxTransactionAttempts = 25;
/// Seconds before a listener that lost its connection asks again.
constexpr float ListenerRetryDelay = 15;

struct Node {
    explicit Node(const HttpResponse& response) {
        const Json answer = ParseObject(response.body);
        revision = answer.at("revision").get<int64_t>();
        value = answer.at("value");
    }

    int64_t revision = 0;
    Json value;
};

Task<DataSnapshot> Read(std::string address) {
    co_return DataSnapshot{Node(co_await CloudClient::Instance().Send("GET", address)).value.dump()};
}

Task<> Remove(std::string address) {
    co_await CloudClient::Instance().Send("DELETE", address);
}

Task<> Transact(std::string address, DatabaseReference::TransactionBody body) {
    HttpResponse response = co_await CloudClient::Instance().Send("GET", address);
    for (int attempt = 0; attempt < MaxTransactionAttempts; ++attempt) {
        const Node stored(response);
        // The body may run up to MaxTransactionAttempts times, so it should work from the value it
        // is given and have no effects that must happen once.
        const std::optional<std::string> json = body({stored.value.dump()});
        if (!json) throw CloudError("The transaction was aborted");
        // A refusal carries the node as it is now, so the next attempt needs no read.
        response = co_await CloudClient::Instance().Send(
            "PUT", address, fmt::format(R"({{"revision":{},"value":{}}})", stored.revision, *json));
        // Send throws for anything but 200 and 409, so going on means a conflict. If revision 7
        // was sent and the node is now at 8, the next pass builds on 8.
        if (response.status == 200) co_return;
    }
    throw CloudError("The transaction met too many conflicts");
}

// Compares direct children only, and reports neither added nor removed ones: from {"a":1,"b":2} to
// {"b":3,"c":4} just "b" is reported.
void ReportChangedChildren(const Json& before, const Json& after, const Action<const std::string&>& onChildChanged) {
    if (!after.is_object()) return;
    for (const auto& [key, value] : after.items()) {
        if (before.contains(key) && before[key] != value) onChildChanged(key);
    }
}

Task<> Listen(std::string address, Action<const std::string&> onChildChanged) {
    const std::string user = CloudClient::Instance().CurrentUserId();
    // No node is at this revision, so the first answer comes at once.
    int64_t revision = -1;
    // Starts as null, which contains no key, so the first answer sets the baseline without
    // reporting anything.
    Json known;
    while (onChildChanged && !user.empty() && CloudClient::Instance().CurrentUserId() == user) {
        std::optional<Node> node;
        try {
            // The first request uses the ordinary time-out; later ones are long polls, which the
            // server may hold until something changes.
            node.emplace(co_await CloudClient::Instance().Send("POST", address, Json{{"revision", revision}}.dump(),
                                                               revision >= 0));
        } catch (const CloudError&) {
            // Whoever reads or writes will report the outage; a listener only waits it out.
        }
        // The wait stands outside the handler because C++ forbids co_await in a catch block.
        // Revision and known value are kept, so changes made during the outage show up in the next
        // answer.
        if (!node) {
            co_await Delay(ListenerRetryDelay);
            continue;
        }
        revision = node->revision;
        ReportChangedChildren(std::exchange(known, node->value), node->value, onChildChanged);
    }
}

}

Task<DataSnapshot> DatabaseReference::GetValue() const {
    return Read(address);
}

Task<> DatabaseReference::RemoveValue() const {
    return Remove(address);
}

Task<> DatabaseReference::RunTransaction(TransactionBody body) const {
    return Transact(address, std::move(body));
}

void DatabaseReference::ListenForChildChanges(Action<const std::string&> onChildChanged) const {
    Ignore(Listen(address, std::move(onChildChanged)), "it listens for as long as the client lives");
}

}
