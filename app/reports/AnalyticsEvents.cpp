/*
 * Builds the game's analytics events and passes them to the analytics service. Facts about the
 * mission and the network are fetched through the service locator at the moment of sending, so an
 * event describes the state at that time. Shared builders fill in the common fields, and each Send
 * adds its own before Record hands the event on. Only the start time of a reconnect is kept
 * between calls.
 */
#include "app/reports/AnalyticsEvents.h"

#include "app/Svc.h"
#include "app/reports/AnalyticsService.h"
#include "app/reports/AnalyticsSources.h"
#include "engine/core/DateTime.h"

namespace Corvane::Project::AnalyticsEvents {
namespace {

AppStatic<DateTime> reconnectStartTime;

// Gives default facts when no source is registered, so that events can also be built outside a
// mission.
IMissionAnalyticsSource::MissionFacts MissionFacts() {
    const auto source = ServiceLocator::GetInstance<IMissionAnalyticsSource>();
    return source ? source->MissionAnalyticsFacts() : IMissionAnalyticsSource::MissionFacts();
}

INetworkAnalyticsDataProvider::NetworkFacts NetworkFacts() {
    const auto source = ServiceLocator::GetInstance<INetworkAnalyticsDataProvider>();
    return source ? source->NetworkAnalyticsFacts() : INetworkAnalyticsDataProvider::NetworkFacts();
}

void Record(const AnalyticsEvent& event) {
    // Without an analytics service the event is dropped, not kept for later.
    if (const Ref<AnalyticsService> analytics = Svc::Analytics()) analytics->SendEvent(event);
}

AnalyticsEvent MissionEvent(std::string name) {
    const auto mission = MissionFacts();
    const auto network = NetworkFacts();
    // A connection alone is not enough: until the player count is known, the event counts 1 player
    // and has no region, though it is still marked as multiplayer.
    const bool isInRoom = network.isConnected && network.playerCount;
    AnalyticsEvent event{std::move(name)};
    event.Set("playSessionID", mission.playSessionId);
    event.Set("missionName", mission.missionName);
    event.Set("isMultiplayer", network.isConnected);
    event.Set("playerCount", isInRoom ? *network.playerCount : 1);
    if (isInRoom) event.Set("skeinRegion", network.region);
    return event;
}

AnalyticsEvent MiniGameEvent(std::string name) {
    AnalyticsEvent event = MissionEvent(std::move(name));
    event.Set("miniGameName", MissionFacts().miniGameName);
    return event;
}

// Takes count, region and mission from the saved session instead of the live facts, which may be
// gone while the connection is down. Only the play session ID is read live.
AnalyticsEvent ReconnectEvent(std::string name, const MpReconnect::SavedSession& session) {
    AnalyticsEvent event{std::move(name)};
    event.Set("playSessionID", MissionFacts().playSessionId);
    event.Set("playerCount", session.playerCount);
    event.Set("skeinRegion", session.networkRegion);
    event.Set("missionName", session.cakeName);
    return event;
}

AnalyticsEvent WithTraffic(AnalyticsEvent event, INetworkAnalyticsDataProvider::Traffic traffic) {
    // Offline events leave both fields out, so a missing value can be told from a measured 0.
    if (!NetworkFacts().isConnected) return event;
    event.Set("dataReceived", traffic.kilobytesReceived);
    event.Set("dataSent", traffic.kilobytesSent);
    return event;
}

}

void Application::StartWaitingForDownloadingAssets::Send() {
    Record({"startWaitingForDownloadingAssets"});
}

void Application::DownloadingAssetsFinished::Send() {
    Record({"downloadingAssetsFinished"});
}

void Application::DownloadingAssetsFailed::Send() {
    Record({"downloadingAssetsFailed"});
}

void Mission::Started::Send() {
    Record(MissionEvent("missionStarted"));
}

void Mission::Completed::Send() {
    Record(WithTraffic(MissionEvent("missionCompleted"), NetworkFacts().sessionTraffic));
}

void Mission::ResultShared::Send(const std::string& sharingTarget) {
    AnalyticsEvent event = MissionEvent("resultShared");
    // An unknown target is left out of the event, not sent as an empty text.
    if (!sharingTarget.empty()) event.Set("sharingTarget", sharingTarget);
    Record(event);
}

void MiniGame::Started::Send() {
    Record(MiniGameEvent("miniGameStarted"));
}

void MiniGame::Completed::Send() {
    // Uses the traffic of the mini-game, where the mission's event uses that of the whole session.
    Record(WithTraffic(MiniGameEvent("miniGameCompleted"), NetworkFacts().miniGameTraffic));
}

void MpDisconnectedPlayer::Send(const std::string& cause) {
    const auto mission = MissionFacts();
    const auto network = NetworkFacts();
    AnalyticsEvent event{"mpDisconnectedPlayer"};
    event.Set("playSessionID", mission.playSessionId);
    // An unknown count is sent as 0 here, unlike in MissionEvent, where it becomes 1. Region and
    // mission name get a placeholder text when empty, so these fields are always filled.
    event.Set("playerCount", network.playerCount.value_or(0));
    event.Set("skeinRegion", network.region.empty() ? "Unknown" : network.region);
    event.Set("missionName", mission.missionName.empty() ? "NotSet" : mission.missionName);
    event.Set("skeinReason", cause);
    Record(event);
}

void MpReconnect::Start::Send(const SavedSession& session) {
    *reconnectStartTime = DateTime::UtcNow();
    Record(ReconnectEvent("mpStartReconnect", session));
}

// Start must have been sent before, as it sets the time from which the duration is measured.
void MpReconnect::Stop::Send(const SavedSession& session) {
    AnalyticsEvent event = ReconnectEvent("mpStopReconnect", session);
    // The cast drops the fraction, so 12.7 seconds are sent as 12.
    event.Set("reconnectTime", int64_t((DateTime::UtcNow() - *reconnectStartTime).TotalSeconds()));
    // ReconnectEvent has already set this field from the saved session; here the region comes from
    // the network as it is now.
    event.Set("skeinRegion", NetworkFacts().region);
    Record(event);
}

}
