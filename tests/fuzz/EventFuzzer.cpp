// Feeds arbitrary compressed bodies, under every allowed class name, to the event reader: `tests/fuzz/run [seconds]`.

#include "engine/core/Log.h"
#include "engine/core/data/Deflate.h"
#include "net/NetworkEvents.h"
#include "net/skein/SkeinEventSystem.h"
#include "net/skein/SkeinPlayer.h"

using namespace Corvane::Project;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        Types::Add<KickedEvent, PlayerEventData, PlayerPropertyValue, PropertyUpdatedEvent, DeletePropertyEvent,
                   RequestUpdateEvent, RequestUpdateResponseEvent>();
        NetworkEventTypes::Add<KickedEvent>("Kicked");
        NetworkEventTypes::Add<PlayerEventData>("PlayerEvent");
        NetworkEventTypes::Add<PropertyUpdatedEvent>("PropertyUpdated");
        NetworkEventTypes::Add<RequestUpdateResponseEvent>("RequestUpdateResponse");
        std::vector<std::string> all;
        for (const std::type_index type :
             {std::type_index(typeid(KickedEvent)), std::type_index(typeid(PlayerEventData)),
              std::type_index(typeid(PropertyUpdatedEvent)), std::type_index(typeid(RequestUpdateResponseEvent))})
            all.push_back(NetworkEventTypes::Find(type)->wireName);
        return all;
    }();
    return names;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogListener quiet([](LogLevel, std::string_view) {}, LogListener::Console::Silence);
    if (size == 0) return 0;
    const std::string& name = Names()[data[0] % Names().size()];
    // Half the inputs are JSON text to compress, so that the reader behind the inflater is reached.
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 0x80) {
        const auto compressed = Deflate({data + 1, size - 1});
        body.assign(compressed.begin(), compressed.end());
    }
    const auto message = SkeinEventSystem::Decompress(name, body);
    if (!message) return 0;
    Require(message->data != nullptr);
    // What was read is sent as it came.
    std::string typeName;
    const auto again = SkeinEventSystem::Compress(*message, typeName);
    Require(again && typeName == name && SkeinEventSystem::Decompress(typeName, *again));
    return 0;
}
