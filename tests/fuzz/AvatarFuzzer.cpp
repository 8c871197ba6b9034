// Feeds arbitrary bytes to the decoder of players' pictures: `tests/fuzz/run [seconds]`.

#include "net/skein/Avatar.h"

using namespace Corvane::Project;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto picture = DecodeAvatar({data, size});
    if (picture && (picture->Width() > MaxAvatarSide || picture->Height() > MaxAvatarSide)) __builtin_trap();
    return 0;
}
