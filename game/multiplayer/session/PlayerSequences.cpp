#include "game/multiplayer/session/PlayerSequences.h"

#include "engine/core/Log.h"
#include "game/Svc.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

namespace {

class RemoteSequence final : public IRemoteSequence {
public:
    explicit RemoteSequence(std::string player) : player(std::move(player)) {}

    Ref<MiniGameSequence> Sequence() const override { return sequence; }

    bool Assign(const std::string& challenge) override {
        const Ref<MiniGameSequenceConfig> config = MiniGameSequenceConfigs::GetEnumTypeByGuid(challenge);
        if (!config) return false;
        if (sequence) MiniGameSequenceRepository::Remove(player);
        Drop();
        sequence = MiniGameSequenceRepository::GetOrCreate(player, config, false);
        return true;
    }

    void Record(int index, const std::string& record) override {
        if (!sequence) {
            const Ref<GameController> controller = Svc::GameController();
            const Ref<MiniGameSequence> current = controller ? controller->CurrentMiniGameSequence() : nullptr;
            if (!current) return;
            ownSequence = std::make_shared<MiniGameSequence>(current->Config(), false);
            sequence = ownSequence;
        }
        // A step that the challenge does not have is a peer's mistake, not ours to crash on.
        const Ref<MiniGameSequenceStep> step = sequence->GetStep(index);
        if (!step || !step->DataStorage()) {
            Log::Warning("[MP] Dropped the results of {} for step {}, which the challenge does not have", player,
                         index);
            return;
        }
        // Another player's record is his mistake, not this game's: a warning.
        if (const Result<> read = step->DataStorage()->ParseJsonRecord(record); read.IsFailed())
            return Log::Warning("[MP] Dropped the results of {} for step {}: {}", player, index,
                                read.Errors().front()->Message());
        // A player who comes late, or back, is sent every record at once and in no set order, while a step's results
        // are built on those of the steps before it: build only as far as every record has come.
        int received = 0;
        while (received < sequence->StepCount()) {
            const Ref<MiniGameStorageBase> storage = sequence->GetStep(received)->DataStorage();
            if (storage && !storage->HasParsedSerializableData()) break;
            ++received;
        }
        if (received > 0) sequence->EnsureGenerationUntilStep(received);
    }

    /// Only this player's own copy is cleaned up; the repository keeps its.
    void Drop() override {
        if (ownSequence) ownSequence->Cleanup();
        sequence = nullptr;
        ownSequence.reset();
    }

private:
    const std::string player;
    Ref<MiniGameSequence> sequence;
    std::shared_ptr<MiniGameSequence> ownSequence;
};

}

Ref<MiniGameSequence> PlayerSequences::LocalSequence() const {
    const Ref<GameController> controller = Svc::GameController();
    return controller ? controller->CurrentMiniGameSequence() : nullptr;
}

std::optional<std::pair<int, std::string>> PlayerSequences::LocalStepRecord() const {
    const Ref<MiniGameSequence> current = LocalSequence();
    const Ref<MiniGameSequenceStep> step = current ? current->GetCurrentStep() : nullptr;
    std::optional<std::string> record =
        step && step->DataStorage() ? step->DataStorage()->ToJsonRecord() : std::nullopt;
    if (!record) return std::nullopt;
    return std::pair(current->CurrentStepIndex(), std::move(*record));
}

std::string PlayerSequences::ChallengeId(const MiniGameSequenceConfig& config) const {
    return config.EnumItemGuid();
}

std::unique_ptr<IRemoteSequence> PlayerSequences::RemoteSequenceOf(const std::string& player) {
    return std::make_unique<RemoteSequence>(player);
}

void PlayerSequences::ForgetRoom() {
    MiniGameSequenceRepository::Clear();
}

}
