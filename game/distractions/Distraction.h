#pragma once

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Subscription.h"
#include "game/distractions/DistractionConfig.h"
#include "game/minigames/core/lifecycle/IMiniGame.h"

#include <functional>
#include <typeindex>
#include <unordered_map>

namespace Corvane::Project {

class MiniGameBase;

/// What every kind of distraction shares: it follows one mini-game from its start to its finish or stop, and shows the
/// config's prompt and gesture when play begins. Derive from `BaseDistraction<TConfig, TMiniGame>`. See
/// docs/distractions.md.
class DistractionCore : public IDistraction {
public:
    /// Checks and binds both, then waits for the start (or starts at once if play has begun) and calls
    /// `OnInitialize`. A config or a mini-game of the wrong class throws before anything is attached.
    void Initialize(Ref<DistractionConfig> config, Ref<IMiniGame> miniGame) final;

protected:
    /// Play has begun; the prompt and the gesture are up.
    virtual void OnMiniGameStarted() {}
    /// Only one of these two runs, once. Undo everything in both: a mini-game that is quit only stops.
    virtual void OnMiniGameFinished(bool fromTimerElapsed) {}
    virtual void OnMiniGameStopped() {}
    /// A green prompt of the config's `uiPromptText` without a time limit, and the config's gesture likewise.
    virtual void CreatePrompt(Ref<MiniGameBase> typedMiniGame);
    virtual void CreateGesture(Ref<MiniGameBase> typedMiniGame);

    const Ref<DistractionConfig>& BaseConfig() const { return baseConfig; }
    const Ref<IMiniGame>& Watched() const { return watched; }

private:
    /// The typed shell's part: each throws for an object of another class.
    virtual void BindConfig(const Ref<DistractionConfig>& given) = 0;
    virtual void BindMiniGame(const Ref<IMiniGame>& given) = 0;
    virtual void CallOnInitialize() = 0;

    void MiniGameStarted();
    void MiniGameFinished(bool fromTimerElapsed);
    void MiniGameStopped();
    void ShowStartUI();
    void LetGo();

    Ref<DistractionConfig> baseConfig;
    Ref<IMiniGame> watched;
    Subscription started;
    Subscription finished;
    Subscription stopped;
};

[[noreturn]] void ThrowWrongDistractionConfig(const std::type_info& expected, const DistractionConfig& given);
[[noreturn]] void ThrowWrongDistractionMiniGame(const std::type_info& expected, const IMiniGame& given);

/// The base of a kind. `TMiniGame` is the mini-game class or capability that it needs (`IMiniGameWithClipboard`...).
template <class TConfig, class TMiniGame> class BaseDistraction : public DistractionCore {
public:
    using ConfigType = TConfig;
    using MiniGameType = TMiniGame;

    const Ref<TConfig>& Config() const { return config; }
    const Ref<TMiniGame>& MiniGame() const { return miniGame; }

protected:
    /// Before the start as a rule; after `OnMiniGameStarted` when the mini-game was already playing.
    virtual void OnInitialize(Ref<TConfig> config, Ref<TMiniGame> miniGame) {}

    Ref<TConfig> config;
    Ref<TMiniGame> miniGame;

private:
    void BindConfig(const Ref<DistractionConfig>& given) final {
        if (!given.template Is<TConfig>()) ThrowWrongDistractionConfig(typeid(TConfig), *given);
        config = given.template As<TConfig>();
    }
    void BindMiniGame(const Ref<IMiniGame>& given) final {
        if (!given.template Is<TMiniGame>()) ThrowWrongDistractionMiniGame(typeid(TMiniGame), *given);
        miniGame = given.template As<TMiniGame>();
    }
    void CallOnInitialize() final { OnInitialize(config, miniGame); }
};

/// One kind: how to make its distraction, and which mini-games it fits.
struct DistractionKind {
    std::function<std::shared_ptr<IDistraction>()> create;
    std::function<bool(const IMiniGame&)> fits;
    /// The class or capability that it needs, for messages.
    std::string requiredMiniGame;
};

/// Which distraction each config class makes. A module adds its kinds where it registers its types:
///
///     Types::Add<SmokeConfig, SmokeDistraction>();
///     DistractionKinds::Add<SmokeConfig, SmokeDistraction>();
class DistractionKinds {
public:
    template <class TConfig, class TDistraction> static void Add() {
        static_assert(std::is_base_of_v<IDistraction, TDistraction>, "a kind's distraction implements IDistraction");
        static_assert(std::is_base_of_v<DistractionConfig, TConfig>, "a kind's config is a DistractionConfig");
        using Required = typename TDistraction::MiniGameType;
        (*kinds)[std::type_index(typeid(TConfig))] = {
            .create = [] { return std::make_shared<TDistraction>(); },
            .fits = [](const IMiniGame& game) { return dynamic_cast<const Required*>(&game) != nullptr; },
            .requiredMiniGame = ShortTypeName(typeid(Required)),
        };
    }

    /// The kind of the config's own class; none for a class that no module added.
    static const DistractionKind* Find(const DistractionConfig& config);

private:
    static inline AppStatic<std::unordered_map<std::type_index, DistractionKind>> kinds;
};

}
