#pragma once

#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/minigames/core/lifecycle/MiniGameCore.h"
#include "game/minigames/core/storage/MiniGameStorage.h"

namespace Corvane::Project {

[[noreturn]] void ThrowInvalidMiniGameConfig(const std::type_info& expected, const IMiniGameConfig& given);

/// The base of a mini-game: `MiniGameCore`, with its config and its storage by their own classes. A subclass supplies
/// `GetWindowID`, `OnStartMiniGame` and `OnStopMiniGame`. See docs/minigames.md.
template <class TConfig, class TStorage, class TCore = MiniGameCore> class MiniGame : public TCore {
public:
    const Ref<TConfig>& Config() const { return config; }
    const Ref<TStorage>& Storage() const { return storage; }

protected:
    /// Writes the step's result. It can come in any state, even before the start.
    virtual void OnStopMiniGame(Ref<TStorage> into) = 0;

    Ref<TConfig> config;
    Ref<TStorage> storage;

private:
    void Bind(const Ref<IMiniGameConfig>& givenConfig, const Ref<MiniGameStorageBase>& givenStorage) final {
        if (!givenConfig.Is<TConfig>()) ThrowInvalidMiniGameConfig(typeid(TConfig), *givenConfig);
        config = givenConfig.As<TConfig>();
        storage = CheckedCast<TStorage>(givenStorage);
    }
    void WriteResult() final { OnStopMiniGame(storage); }
};

}
