#pragma once

#include "engine/core/Result.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"

namespace Corvane::Project {

/// A running challenge as a file, for developers to start from again. It is not the player's progress.
struct MiniGameSequenceSave {
    static void Reflect(TypeBuilder<MiniGameSequenceSave>& type);

    MiniGameSequenceSave() = default;
    /// Shares the sequence's records.
    MiniGameSequenceSave(const MiniGameSequence& sequence, Ref<CountryConfig> country);
    /// A failure that says why, for a text that is damaged anywhere or too large.
    static Result<MiniGameSequenceSave> Parse(std::string_view json);

    /// With goals, at the saved step and with nothing rebuilt. Null, with an error in the log, if the save does not fit
    /// its challenge.
    std::shared_ptr<MiniGameSequence> CreateSequence() const;

    Ref<MiniGameSequenceConfig> config;
    /// Null for a step without a record.
    std::vector<std::shared_ptr<StepRecord>> stepData;
    /// -1 before the first step, and their number after the last.
    int step = -1;
    Ref<CountryConfig> selectedCountry;
};

}
