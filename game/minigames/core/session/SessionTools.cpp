/*
 * Lets a developer save the running session, load it again, or jump straight to a mini-game or a
 * challenge. Actions on the tweak panel lead to ForceStart, which runs one start routine at a
 * time. Each of these routines first clears the running session, windows and scenes, then hands a
 * sequence to the controller and forces a state. Saves are files in one folder, and each has its
 * own load action.
 */
#include "game/minigames/core/session/SessionTools.h"

#include "app/reports/LogConsole.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/json/JsonWrapper.h"
#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

namespace {

namespace fs = std::filesystem;

bool IsDebugMode() {
    return BuildEnvironment::Instance()->DebugModeEnabled();
}

void ForceTransitionTo(GameStates state) {
    Svc::GameStateMachine()->ForceTransitionTo(state);
}

}

SessionTools::SessionTools(Ref<GameController> controller)
    : controller(std::move(controller)), savePath(Folders::Data() / "Saves") {
    // The console saves the running session beside its log.
    LogConsole::AddFileProvider(this, [this] {
        std::vector<LogConsole::File> files;
        // Without a running session there is no save, and the list stays empty.
        if (const std::optional<SaveFile> save = ProvideSaveFile()) files.push_back({save->name, save->text});
        return files;
    });
    // The panel may not be there yet, so the actions are registered once it is ready.
    if (IsDebugMode()) Svc::TweakPanel.WaitForInstanceReady({this, &SessionTools::RegisterTweakActions});
}

void SessionTools::AddAction(std::string name, Action<> action) {
    // Outside debug mode or without a panel the action is dropped silently, so callers need not
    // check first. Actions are added under the controller, and ClearStoredSaves removes them by
    // that same owner.
    if (IsDebugMode() && Svc::TweakPanel.IsReady())
        Svc::TweakPanel()->AddTweakAction(controller, std::move(action), std::move(name), DoAfterAction::Close);
}

void SessionTools::AddLoadAction(const fs::path& path) {
    // The path is captured by value, because the action is run long after this call has returned.
    AddAction("LoadSave: " + path.filename().string(), {this, [this, path] { LoadSessionSave(path); }});
}

void SessionTools::RegisterTweakActions() {
    for (const Ref<MiniGameConfigBase>& config : MiniGameConfigs::Values()->Items())
        AddAction("Play MiniGame: " + config->Name() + " ",
                  {this, [this, config] { TweakForceStartMiniGame(config); }});
    for (const Ref<ClassicSequenceConfig>& config : MiniGameSequenceConfigs::GetClassicSequenceConfigs())
        AddAction("Play Sequence: " + config->Name(), {this, [this, config] { TweakForceStartSequence(config); }});
    std::error_code noFolder;
    // With the error code a missing folder gives an empty iteration instead of an exception, which
    // is the normal case before the first save.
    for (const fs::path& file : fs::directory_iterator(savePath, noFolder)) AddLoadAction(file);
}

std::optional<std::string> SessionTools::SaveAsJson(bool pretty) const {
    const Ref<MiniGameSequence> sequence = controller->CurrentMiniGameSequence();
    if (!sequence) return std::nullopt;
    // The save shares its records with the running sequence, so it is written to JSON at once and
    // not kept.
    return JsonWrapper::ToJson(MiniGameSequenceSave(*sequence, Svc::WorldMapController()->SelectedCountry()), pretty);
}

std::optional<SessionTools::SaveFile> SessionTools::ProvideSaveFile() const {
    const std::optional<std::string> json = SaveAsJson(true);
    if (!json) return std::nullopt;
    const DateTime today = DateTime::Now();
    return SaveFile{fmt::format("session_{}_{:04}’-‘{:02}’-‘{:02}’T’00’:’00’:’00.txt",
                                controller->CurrentMiniGameSequence()->Config()->Name(), today.Year(), today.Month(),
                                today.Day()),
                    *json};
}

std::optional<fs::path> SessionTools::StoreSessionSave() {
    const std::optional<std::string> json = SaveAsJson(false);
    if (!json) return std::nullopt;
    const DateTime now = DateTime::Now();
    const fs::path path = savePath / fmt::format("{}_{:04}-{:02}-{}--{:02}-{:02}-{:02}.txt",
                                                 controller->CurrentMiniGameSequence()->Config()->Name(), now.Year(),
                                                 now.Day(), now.Month(), now.Hour(), now.Minute(), now.Second());
    // The load action is added only after the file was written, so a failed save leaves no entry
    // on the panel.
    if (const FileResult<> written = WriteFileSafely(path, *json); !written) {
        Log::Error(written.error().Message());
        return std::nullopt;
    }
    AddLoadAction(path);
    return path;
}

void SessionTools::LoadSessionSave(const fs::path& path) {
    const FileResult<std::string> text = ReadFile(path);
    if (!text)
        return Log::Error(text.error().IsNotFound() ? "File " + path.string() + " does not exist!"
                                                    : text.error().Message());
    // A developer's own file: a fault of this game's when it does not read.
    const Result<MiniGameSequenceSave> save = MiniGameSequenceSave::Parse(*text);
    if (save.IsFailed()) return Log::Error(save.Errors().front()->Message());
    LoadSessionSave(save.Value());
}

// Building the sequence once beforehand shows whether the save fits its challenge. If it does not,
// the running session goes on undisturbed. StartSave relies on this check and builds the sequence
// again after the clean-up.
void SessionTools::LoadSessionSave(const MiniGameSequenceSave& save) {
    // Only a trial: the goals of the real one must not see the running mini-game leave.
    const std::shared_ptr<MiniGameSequence> trial = save.CreateSequence();
    if (!trial) return;
    trial->Cleanup();
    ForceStart(StartSave(save));
}

void SessionTools::ClearStoredSaves() {
    std::error_code error;
    // A folder that does not exist is no error here.
    fs::remove_all(savePath, error);
    if (error) Log::Error(FileError{error, savePath}.Message());
    if (IsDebugMode() && Svc::TweakPanel.IsReady()) Svc::TweakPanel()->ClearAddedTweakActions(controller);
    // Clearing took the play actions away too, so they are added again. Load actions come back
    // only for files that could not be removed.
    RegisterTweakActions();
}

void SessionTools::TweakForceStartMiniGame(Ref<MiniGameConfigBase> config) {
    // A second request is ignored while a start is still running. Loading a save has no such check
    // and replaces the running start.
    if (!tweakForceStartRoutine.Running()) ForceStart(StartMiniGame(std::move(config)));
}

void SessionTools::TweakForceStartSequence(Ref<MiniGameSequenceConfig> config) {
    if (!tweakForceStartRoutine.Running()) ForceStart(StartSequence(std::move(config)));
}

void SessionTools::ForceStart(Steps start) {
    if (!IsDebugMode()) return Log::Warning("A force start needs debug mode");
    Routine::StopAndStart(tweakForceStartRoutine, std::move(start), this);
}

Steps SessionTools::StartMiniGame(Ref<MiniGameConfigBase> config) {
    co_yield CleanUp();
    const auto challenges = MiniGameSequenceConfigs::Values()->Items();
    // The first challenge that contains the mini-game is used, so that its earlier steps come with
    // it. If there is none, a dummy challenge is filled with this mini-game and its test duration.
    const auto found =
        std::ranges::find_if(challenges, [&](const auto& each) { return each->GetStepByMiniGameConfig(config); });
    const bool isDummy = found == challenges.end();
    const Ref<MiniGameSequenceConfig> challenge =
        isDummy ? Ref<MiniGameSequenceConfig>(EnumItem::CreateInstance<ClassicSequenceConfig>()) : *found;
    if (isDummy) challenge->FillWithDummyData(config, config->TestDuration());

    const auto sequence = std::make_shared<MiniGameSequence>(challenge, true);
    if (isDummy) sequence->MarkAsDummySequence();
    // Adopted instead of started, so no mission start is reported and the play-session id stays.
    controller->AdoptSequence(sequence);
    // It ends one short of the step, because the pre-session state advances.
    for (int earlier = challenge->GetStepIdByMiniGameConfig(config); earlier > 0; --earlier) {
        // For a step id of 2 the loop runs twice, from -1 to step 0 and then to step 1, and the
        // state's own advance reaches 2. It moves the sequence directly, because the controller's
        // AdvanceToNextStep could report a completed mission.
        sequence->AdvanceStep();
        // Works on the current step, so it has to follow the advance. Each step that was jumped
        // over gets its results this way.
        sequence->GenerateNoInputResultsForCurrentStep();
    }
    ForceTransitionTo(GameStates::SpPreSession);
}

Steps SessionTools::StartSequence(Ref<MiniGameSequenceConfig> config) {
    co_yield CleanUp();
    // Runs without baking goals, but as a new session with its own id and a reported start.
    controller->StartSession(config, false, false);
    ForceTransitionTo(GameStates::SpPreSession);
}

// Takes the save by value, because the routine goes on after LoadSessionSave has returned and a
// reference could dangle.
Steps SessionTools::StartSave(MiniGameSequenceSave save) {
    co_yield CleanUp();
    // A save without a country leaves the selection on the map as it is.
    if (save.selectedCountry) Svc::WorldMapController()->SelectCountry(save.selectedCountry);
    // Built only now, after the clean-up, so that its goals do not take part in the end of the old
    // session.
    const std::shared_ptr<MiniGameSequence> sequence = save.CreateSequence();
    controller->AdoptSequence(sequence);
    if (sequence->IsFinished()) {
        ForceTransitionTo(GameStates::SpPostGame);
        sequence->EnsureGenerationUntilCurrentStep();
    } else {
        // One step back, because the pre-session state advances: a save at step 2 is set to 1 and
        // goes on at 2. A save at -1 would give -2, so it is held at -1.
        sequence->SetStep(std::max(sequence->CurrentStepIndex() - 1, -1), false);
        ForceTransitionTo(GameStates::SpPreSession);
    }
}

Steps SessionTools::CleanUp() {
    co_yield controller->UnloadAndStopCurrentSession();
    // A copy of the list with its own references, so the state of each window can still be read
    // after it was closed.
    const std::vector<Ref<Window>> windows = Svc::Window()->OpenWindows();
    for (const Ref<Window>& window : windows) Svc::Window()->Close(window);
    // All windows are told to close before the first wait, so they hide at the same time and not
    // one after another.
    for (const Ref<Window>& window : windows) {
        while (window->State() == WindowState::Hiding) co_yield NextFrame;
    }
    for (const AssetReferenceScene& scene : Svc::Scene()->ScenesLoaded()) {
        // Default scenes stay loaded. The others are unloaded one by one, each awaited before the
        // next.
        if (!Svc::Scene()->IsDefaultScene(scene)) co_yield Svc::Scene()->UnloadScene(scene, false);
    }
}

}
