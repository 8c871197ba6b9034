/*
 * Turns a running sequence into a record for JSON, and such a record back into a sequence. Parse
 * limits the size and reads the fields that Reflect names. Whether the step and the records fit
 * the challenge only comes out in CreateSequence, so a parsed save can still be refused there.
 */
#include "game/minigames/core/sequence/MiniGameSequenceSave.h"

#include "engine/core/Reflection.h"
#include "framework/core/json/JsonReader.h"
#include "framework/core/json/JsonText.h"
#include "game/flow/worldmap/CountryConfig.h"

namespace Corvane::Project {

namespace {
constexpr size_t MaxSaveBytes = 8 * MiniGameStorageBase::MaxRecordBytes;
}

void MiniGameSequenceSave::Reflect(TypeBuilder<MiniGameSequenceSave>& type) {
    type.Field("config", &MiniGameSequenceSave::config)
        .Field("stepData", &MiniGameSequenceSave::stepData)
        .Field("step", &MiniGameSequenceSave::step)
        .Field("selectedCountry", &MiniGameSequenceSave::selectedCountry);
}

MiniGameSequenceSave::MiniGameSequenceSave(const MiniGameSequence& sequence, Ref<CountryConfig> country)
    : config(sequence.Config()), step(sequence.CurrentStepIndex()), selectedCountry(std::move(country)) {
    // One entry for each step, in the order of the steps, because CreateSequence looks a record up
    // by its step's index.
    for (const auto& each : sequence.Steps()) stepData.push_back(each->DataStorage()->GetSerializableData());
}

Result<MiniGameSequenceSave> MiniGameSequenceSave::Parse(std::string_view json) {
    MiniGameSequenceSave save;
    JsonMessages messages;
    messages.Attempt([&] {
        // The size is checked before ParseJson, so a text over the limit is never parsed.
        if (json.size() > MaxSaveBytes) throw JsonError("it has {} bytes", json.size());
        JsonReader(messages).Read(ParseJson(json), ValueTypeOf<MiniGameSequenceSave>(), &save);
    });
    if (messages.Empty()) return save;
    return ResultError(fmt::format("A session save was rejected: {}", messages.Joined()));
}

std::shared_ptr<MiniGameSequence> MiniGameSequenceSave::CreateSequence() const {
    // A step equal to the number of steps means finished, so a challenge of three steps allows -1
    // to 3. Without the cast, -1 would compare as a huge unsigned number and be refused.
    if (!config || stepData.size() < config->Steps().size() || step < -1 || step > int(config->Steps().size())) {
        Log::Error("A session save was rejected: its steps are not those of a challenge");
        return nullptr;
    }
    auto sequence = std::make_shared<MiniGameSequence>(config, true);
    for (const auto& each : sequence->Steps()) {
        const std::shared_ptr<StepRecord>& record = stepData[each->StepIndex()];
        // A null record leaves the step's new storage as it was created.
        if (!record || each->DataStorage()->ParseSerializableData(record)) continue;
        sequence->Cleanup();
        return nullptr;
    }
    sequence->SetStep(step, false);
    return sequence;
}

}
