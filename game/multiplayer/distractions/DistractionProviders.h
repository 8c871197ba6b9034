#pragma once

#include "game/distractions/DistractionConfig.h"
#include "net/ILobby.h"
#include "net/MultiplayerService.h"

namespace Corvane::Project {

/// Chooses the player who is handed the step's distraction: at random, unless a developer has forced one.
class IDistractionTargetProvider {
public:
    virtual ~IDistractionTargetProvider() = default;
    /// None goes back to drawing.
    virtual void ForceTarget(std::shared_ptr<IPlayer> player) = 0;
    virtual std::shared_ptr<IPlayer> Provide() = 0;
};

/// The distractions that the current step offers, or the one that a developer forced, which is also applied to every
/// mini-game started outside a room. The tweak panel lists one action per config.
class DistractionProvider final : public MultiplayerService<IDistractionProvider> {
public:
    static void Reflect(TypeBuilder<DistractionProvider>& type);

    void ForceDistraction(Ref<DistractionConfig> config) override { forcedDistraction = std::move(config); }
    bool HasDistractionsAvailable() const override;
    /// Throws for a step that offers none when nothing is forced.
    Ref<DistractionConfig> Provide() override;
    bool IsForcedDistraction() const override { return bool(forcedDistraction); }

    /// The current step's, in the challenge's order.
    std::vector<Ref<DistractionConfig>> AvailableDistractions() const;
    /// The action's name: "Fire in the kitchen (FireInTheKitchen_ObscuringSabotage)"; empty, with an error, for a
    /// config without a name.
    static std::string TweakName(const Ref<DistractionConfig>& config);

private:
    void OnStart() override;
    void AddTweakActions();

    Ref<DistractionConfig> forcedDistraction;
};

/// The players who can be handed a distraction: in the room, let in and not on their way back into it, so that
/// somebody is there to decide.
class DistractionTargetProvider final : public MultiplayerService<IDistractionTargetProvider> {
public:
    static void Reflect(TypeBuilder<DistractionTargetProvider>& type);

    void ForceTarget(std::shared_ptr<IPlayer> player) override { forcedPlayer = std::move(player); }
    /// The forced player while they can decide; otherwise a draw. Throws when nobody can.
    std::shared_ptr<IPlayer> Provide() override;
    ILobby::Players Players() const;
    const std::shared_ptr<IPlayer>& ForcedPlayer() const { return forcedPlayer; }

    /// Force the one before the forced player, or the last; wraps around.
    void PreviousPlayerTweak() { Step(-1); }
    void NextPlayerTweak() { Step(1); }

private:
    void OnStart() override;
    void AddTweakActions();
    void Step(int by);

    std::shared_ptr<IPlayer> forcedPlayer;
};

}
