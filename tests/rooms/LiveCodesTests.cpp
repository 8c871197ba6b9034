// The codes of a room process's live rooms, as the announcer takes them to tell the cloud.

#include "rooms/LiveCodes.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Corvane::Rooms {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> codes) {
    std::ranges::sort(codes);
    return codes;
}

TEST(LiveCodesTest, OffersEachRoomsCodeAsItAppearsAndAgainOnlyAfterAWhile) {
    constexpr Server::RoomCodes::LetterSet BAndC = 0b11;
    constexpr std::int64_t Every = 100;
    LiveCodes codes;
    // Two regions' rooms of one code; a code of letters that are not this process's; names that hold no code.
    for (const char* name : {"EBBBB", "ABBBB", "ECBBB", "EZBBB", "LOBBY", "EBBB", "EBBBBB", "EBBAB"})
        codes.Opened(name);
    EXPECT_EQ(Sorted(codes.Due(0, Every, 10, BAndC)), (std::vector<std::string>{"BBBB", "CBBB"}));

    codes.Told({"BBBB"}, 0);
    EXPECT_EQ(codes.Due(Every - 1, Every, 10, BAndC), std::vector<std::string>{"CBBB"});
    EXPECT_EQ(codes.Due(Every, Every, 1, BAndC), std::vector<std::string>{"CBBB"}) << "one never told comes first";
    codes.Told({"CBBB", "DBBB"}, Every);
    EXPECT_EQ(codes.Due(Every, Every, 10, BAndC), std::vector<std::string>{"BBBB"});

    // A code lives while any of its rooms does; one that comes back is new.
    codes.Closed("EBBBB");
    EXPECT_EQ(codes.Due(Every, Every, 10, BAndC), std::vector<std::string>{"BBBB"});
    codes.Closed("ABBBB");
    EXPECT_TRUE(codes.Due(Every, Every, 10, BAndC).empty());
    codes.Closed("ECBBB");
    codes.Opened("ECBBB");
    EXPECT_EQ(codes.Due(Every, Every, 10, BAndC), std::vector<std::string>{"CBBB"});
    codes.Closed("ECBBB");

    // Many at once go a few at a time, those told longest ago first.
    const std::string letters(Server::RoomCodes::Letters);
    std::vector<std::string> all;
    for (const char second : letters)
        for (const char third : letters) all.push_back(std::string{'B', second, third, 'B'});
    for (std::size_t i = 0; i < all.size(); ++i) {
        codes.Opened("E" + all[i]);
        codes.Told({all[i]}, std::int64_t(i));
    }
    const auto first = codes.Due(10 * Every, Every, 256, BAndC);
    EXPECT_EQ(first, std::vector<std::string>(all.begin(), all.begin() + 256));
    codes.Told(first, 10 * Every);
    EXPECT_EQ(codes.Due(10 * Every, Every, 256, BAndC), std::vector<std::string>(all.begin() + 256, all.end()));
}

}
}
