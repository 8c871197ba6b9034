#pragma once

#include "net/MultiplayerService.h"

#include <functional>
#include <optional>

namespace Corvane::Project {

class ClassicSequenceConfig;
class MiniGameSequenceConfig;

/// Draws the challenge of a classic game with others: `Svc::LocationProvider()`.
class ILocationProvider {
public:
    virtual ~ILocationProvider() = default;
    virtual bool HasForcedLocation() const = 0;
    /// None goes back to drawing.
    virtual void ForceLocation(Ref<MiniGameSequenceConfig> config) = 0;
    /// The forced challenge, or a new draw that the room remembers. Empty, with an error, when none can be played.
    virtual Ref<MiniGameSequenceConfig> Provide() = 0;
};

/// A random classic challenge other than the room's last one, and never one that is locked or kept out of
/// multiplayer. The room property "ps" holds the last one.
class LocationProvider final : public MultiplayerService<ILocationProvider> {
public:
    static void Reflect(TypeBuilder<LocationProvider>& type);

    bool HasForcedLocation() const override { return bool(forcedLocationConfig); }
    void ForceLocation(Ref<MiniGameSequenceConfig> config) override { forcedLocationConfig = std::move(config); }
    Ref<MiniGameSequenceConfig> Provide() override;

    /// Of `count` challenges, the place of one that can be played and that an offset of 1 to count - 2 from
    /// `previous` reaches (any, without a previous one); failing that, of any other that can be played, and failing
    /// that `previous` itself if it can be. -1 when none can.
    static int Draw(int count, std::optional<int> previous, const std::function<bool(int)>& playable);

private:
    void OnCreate() override;
    /// For developers: a challenge that every game plays, or "Random".
    void ConfigureTweaks();

    Ref<MiniGameSequenceConfig> forcedLocationConfig;
};

}
