// Feeds arbitrary bodies, under the name of every class on the game's allow-list, to the event reader:
// `tests/fuzz/run [seconds]`.

#include "engine/core/Log.h"
#include "engine/core/data/Deflate.h"
#include "engine/scene/Application.h"
#include "game/Modules.h"
#include "net/NetworkEvents.h"
#include "net/skein/SkeinEventSystem.h"

using namespace Corvane::Project;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

const std::vector<std::string>& Names() {
    // The game's types register in an application, which lasts as long as the fuzzing.
    static Corvane::Engine::Application application({.isPlaying = false});
    static const std::vector<std::string> names = [] {
        RegisterModules();
        std::vector<std::string> all;
        for (const NetworkEventTypes::Entry& entry : NetworkEventTypes::All()) all.push_back(entry.wireName);
        Require(all.size() > 20);
        return all;
    }();
    return names;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogListener quiet([](LogLevel, std::string_view) {}, LogListener::Console::Silence);
    if (size < 2) return 0;
    const std::string& name = Names()[data[0] % Names().size()];
    // Half the inputs are JSON text to compress, so that the reader behind the inflater is reached.
    std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    if (data[1] & 0x80) {
        const auto compressed = Deflate({data + 2, size - 2});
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
