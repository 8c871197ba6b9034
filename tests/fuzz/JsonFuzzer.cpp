// Feeds arbitrary text to the JSON reader: `tests/fuzz/run [seconds]`.

#include "engine/core/Log.h"
#include "tests/framework/core/TestRecords.h"

using namespace Corvane::Framework;
using namespace Corvane::Framework::Fixtures;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogListener quiet([](LogLevel, std::string_view) {}, LogListener::Console::Silence);
    RegisterTestRecords();
    JsonValue json;
    try {
        json = ParseJson({reinterpret_cast<const char*>(data), size});
    } catch (const JsonParseError&) {
        return 0;
    }
    // Whatever is printed must read back and print the same.
    const std::string printed = PrintJson(json);
    Require(PrintJson(ParseJson(PrintJson(json, true))) == printed);

    Cake cake;
    if (!JsonWrapper::FromJsonValue(json, cake)) return 0;
    Cake again;
    Require(JsonWrapper::FromJson(JsonWrapper::ToJson(cake).value(), again));
    return 0;
}
