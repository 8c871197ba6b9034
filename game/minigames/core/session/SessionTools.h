#pragma once

#include "framework/core/routines/Routine.h"
#include "game/minigames/core/sequence/MiniGameSequenceSave.h"

namespace Corvane::Project {

class GameController;

/// The developers' ways into a session: saves of a running challenge, and starts from anywhere in the game. A start
/// takes down whatever is on screen, so it works only in debug mode.
class SessionTools final : public Object {
public:
    struct SaveFile {
        std::string name, text;
    };

    /// In debug mode it puts its actions on the tweak panel.
    explicit SessionTools(Ref<GameController> controller);

    /// For a bug report: the running session, if there is one.
    std::optional<SaveFile> ProvideSaveFile() const;
    /// Gives the file, or none without a session or if the write failed.
    std::optional<std::filesystem::path> StoreSessionSave();
    /// These two replace a start that is under way. A save that does not fit is logged and changes nothing.
    void LoadSessionSave(const std::filesystem::path& path);
    void LoadSessionSave(const MiniGameSequenceSave& save);
    void ClearStoredSaves();

    /// In the first challenge that has it, with the earlier steps left undone. Both are ignored during another start.
    void TweakForceStartMiniGame(Ref<MiniGameConfigBase> config);
    void TweakForceStartSequence(Ref<MiniGameSequenceConfig> config);

private:
    void RegisterTweakActions();
    void AddAction(std::string name, Action<> action);
    void AddLoadAction(const std::filesystem::path& path);
    std::optional<std::string> SaveAsJson(bool pretty) const;

    void ForceStart(Steps start);
    Steps StartMiniGame(Ref<MiniGameConfigBase> config);
    Steps StartSequence(Ref<MiniGameSequenceConfig> config);
    Steps StartSave(MiniGameSequenceSave save);
    Steps CleanUp();

    Ref<GameController> controller;
    std::filesystem::path savePath;
    Routine tweakForceStartRoutine;
};

}
