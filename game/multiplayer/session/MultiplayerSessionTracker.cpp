/*
 * Keeps a record of the current room in the preferences, so that a later run can tell whether
 * there is a session to go back to, and holds the GUIDs of the session's players in memory.
 * UpdateSession writes the record and fills the set; the Previous getters read the record back.
 * FinishSession deletes the record but leaves the set, with `finished` marking it for clearing at
 * the next UpdateSession or on leaving the room, while EndSession drops both at once. Leaving or
 * quitting ends the session only when no other player is known in the room.
 */
#include "game/multiplayer/session/MultiplayerSessionTracker.h"

#include "app/config/GlobalConfiguration.h"
#include "app/reports/AnalyticsSources.h"
#include "engine/core/data/Base64.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "framework/core/app/ApplicationUtility.h"
#include "game/Svc.h"
#include "game/multiplayer/avatar/DisplayName.h"
#include "net/INetworkSystem.h"

#include <charconv>

namespace Corvane::Project {

namespace {

namespace Keys {
// This key also marks that a record exists: HasUnfinishedSession and UpdateSession both test for
// it.
constexpr auto Code = "Cremio.Session.Code";
constexpr auto DisplayName = "Cremio.Session.PlayerDisplayName";
constexpr auto Avatar = "Cremio.Session.PlayerAvatar";
constexpr auto PlayerCount = "Cremio.Session.PlayerCount";
constexpr auto CakeName = "Cremio.Session.CakeName";
constexpr auto PlaySessionId = "Cremio.Session.PlaySessionId";
constexpr auto Region = "Cremio.Session.NetworkRegion";
// UTC ticks as decimal text. Every UpdateSession writes it anew, so the age of a record counts
// from the last update.
constexpr auto StartStamp = "Cremio.Session.StartStamp";
}

// 4 << 20 is 4,194,304 characters of Base64, which decode to at most 3,145,728 bytes.
constexpr size_t MaxAvatarText = 4 << 20;
constexpr uint32_t MaxAvatarSide = 1024;

/// Read from the PNG's header, since a few bytes can unpack into an enormous picture.
bool IsSmallPng(std::span<const uint8_t> png) {
    // PNG stores its numbers with the highest byte first: 00 00 04 00 is 1024 and passes, 00 00 04
    // 01 is 1025 and does not. The first byte is widened before the shift, since a shift by 24
    // could run into the sign bit of an int.
    const auto number = [&](int at) {
        return uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    // The size test has to come first, because the others read up to byte 23: the width lies in
    // bytes 16 to 19 and the height in 20 to 23.
    return png.size() >= 24 && std::memcmp(&png[1], "PNG", 3) == 0 && std::memcmp(&png[12], "IHDR", 4) == 0 &&
           number(16) <= MaxAvatarSide && number(20) <= MaxAvatarSide;
}

}

void MultiplayerSessionTracker::OnStart() {
    ApplicationUtility::OnApplicationQuitEvent().Subscribe({this, &MultiplayerSessionTracker::EndSessionIfAlone});
    Svc::NetworkSystem.WaitForInstanceReady({this, [this](Ref<INetworkSystem> network) {
                                                 network->RoomLeft.Subscribe(
                                                     {this, &MultiplayerSessionTracker::OnRoomLeft});
                                             }});
}

std::string MultiplayerSessionTracker::PreviousLobbyCode() const {
    return Preferences::GetString(Keys::Code);
}

std::string MultiplayerSessionTracker::PreviousPlayerDisplayName() const {
    // The preferences are a file that anybody may have written.
    return CapDisplayName(Preferences::GetString(Keys::DisplayName));
}

Ref<Texture> MultiplayerSessionTracker::PreviousPlayerAvatar() const {
    const std::string text = Preferences::GetString(Keys::Avatar);
    // Each check guards the costlier step after it: the text's length before the Base64 is
    // decoded, the header before the picture is unpacked. A failure at any of them ends in null.
    // Each successful call makes a new texture.
    const auto png = text.size() <= MaxAvatarText ? FromBase64(text) : std::nullopt;
    const auto picture = png && IsSmallPng(*png) ? Image::Decode(*png) : std::nullopt;
    if (!picture) return nullptr;
    const Ref<Texture> texture = MakeAsset<Texture>(*picture);
    texture->SetAssetName("Previous Player Avatar");
    return texture;
}

int MultiplayerSessionTracker::PreviousPlayerCount() const {
    return Preferences::GetInt(Keys::PlayerCount);
}

std::string MultiplayerSessionTracker::PreviousCakeName() const {
    return Preferences::GetString(Keys::CakeName);
}

Guid MultiplayerSessionTracker::PreviousPlaySessionId() const {
    // Missing or malformed text gives a default Guid, not an error.
    return Guid::Parse(Preferences::GetString(Keys::PlaySessionId)).value_or(Guid());
}

std::string MultiplayerSessionTracker::PreviousNetworkRegion() const {
    return Preferences::GetString(Keys::Region);
}

bool MultiplayerSessionTracker::HasUnfinishedSession() const {
    if (!Preferences::HasKey(Keys::Code)) return false;
    const std::string text = Preferences::GetString(Keys::StartStamp);
    int64_t stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    // A stamp that is missing, is no number or has something after the digits, such as "123x",
    // does not rule the session out: the code alone is then enough. With a readable stamp and a
    // threshold of, say, ten minutes, a record nine minutes old counts and one eleven minutes old
    // does not.
    if (error != std::errc() || end != text.data() + text.size()) return true;
    return stamp >= DateTime::UtcNow().Ticks() - GlobalConfiguration::Instance()->MaximumReconnectThreshold().Ticks();
}

void MultiplayerSessionTracker::UpdateSession() {
    const std::shared_ptr<ILobby> lobby = Svc::NetworkSystem()->CurrentLobby();
    const std::shared_ptr<IPlayer> me = Svc::NetworkSystem()->LocalPlayer();
    // Thrown before anything is written, so an earlier record stays whole.
    if (!lobby || !me) throw InvalidOperationError("There is no room to keep a record of");
    // With a record already kept, or a game just finished, the set starts afresh and is refilled
    // below from those connected now. With neither, the players already in it stay.
    if (Preferences::HasKey(Keys::Code) || std::exchange(finished, false)) currentSessionPlayers.clear();

    Preferences::SetString(Keys::Code, lobby->Code());
    // As with the avatar, a player who has no name yet, as on joining, keeps the one kept before.
    if (!me->DisplayName().empty()) Preferences::SetString(Keys::DisplayName, me->DisplayName());
    if (me->Avatar()) Preferences::SetString(Keys::Avatar, ToBase64(me->Avatar()->ToImage().EncodePng()));
    Preferences::SetInt(Keys::PlayerCount, int(lobby->KnownPlayers().size()));
    const auto analytics = ServiceLocator::GetInstance<INetworkAnalyticsDataProvider>();
    Preferences::SetString(Keys::Region, analytics ? analytics->NetworkAnalyticsFacts().region : "");
    Preferences::SetString(Keys::StartStamp, std::to_string(DateTime::UtcNow().Ticks()));
    // One save for all the values above. The cake's name and the play session's id are not among
    // them; their own setters save them.
    Preferences::Save();

    for (const auto& player : lobby->KnownPlayers()) {
        if (player->IsConnected() && !player->IsReconnecting()) currentSessionPlayers.insert(player->GetGuid());
    }
}

void MultiplayerSessionTracker::RejoinedSession(const std::vector<std::string>& namedByHost) {
    // Added to, not replaced: one who was here before and whose seat has lapsed since is still one of the session.
    for (const std::string& guid : namedByHost) {
        if (!guid.empty()) currentSessionPlayers.insert(guid);
    }
    const std::shared_ptr<ILobby> lobby = Svc::NetworkSystem()->CurrentLobby();
    if (!lobby) return;
    // Takes every known player, even one who is disconnected or rejoining, whom UpdateSession
    // would leave out.
    for (const auto& player : lobby->KnownPlayers()) currentSessionPlayers.insert(player->GetGuid());
}

void MultiplayerSessionTracker::EndSession() {
    FinishSession();
    currentSessionPlayers.clear();
    // FinishSession has just set the flag. Left on, it would make the next UpdateSession or
    // OnRoomLeft clear players added in the meantime.
    finished = false;
}

void MultiplayerSessionTracker::FinishSession() {
    for (const char* key : {Keys::Code, Keys::DisplayName, Keys::Avatar, Keys::PlayerCount, Keys::CakeName,
                            Keys::PlaySessionId, Keys::Region, Keys::StartStamp})
        Preferences::DeleteKey(key);
    Preferences::Save();
    finished = true;
}

void MultiplayerSessionTracker::OnRoomLeft() {
    // If this ended the session, the flag is already off and the next step does nothing; that step
    // is for a finished game whose room still has other players.
    EndSessionIfAlone();
    // Those of a finished game are of no other room.
    if (std::exchange(finished, false)) currentSessionPlayers.clear();
}

void MultiplayerSessionTracker::EndSessionIfAlone() {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    // The known players are taken to include this one, hence 1 and not 0. With two known, the
    // record stays and the session can be found unfinished later. Without a lobby nothing is
    // ended.
    if (network && network->CurrentLobby() && network->CurrentLobby()->KnownPlayers().size() <= 1) EndSession();
}

void MultiplayerSessionTracker::SetCakeName(const std::string& cakeName) {
    Preferences::SetString(Keys::CakeName, cakeName);
    Preferences::Save();
}

void MultiplayerSessionTracker::SetPlaySessionId(Guid id) {
    Preferences::SetString(Keys::PlaySessionId, id.ToString());
    Preferences::Save();
}

}
