#pragma once

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "framework/core/enums/Enum.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"

namespace Corvane::Engine {
template <class T> const TypeInfo& TypeOf();
}

namespace Corvane::Project {

class IIdentifiable;
class IMiniGameConfig;

/// The small description of what a player made in one step, which is saved, sent to other players and rebuilt. Register
/// a subclass, and begin its `Reflect` with `type.Base<StepRecord>().Record()`.
struct StepRecord {
    static void Reflect(TypeBuilder<StepRecord>&) {}

    virtual ~StepRecord() = default;
    /// Why a record that came from a file or another player can't be rebuilt; empty if it can.
    virtual std::string FindFault() const { return {}; }
};

/// Why a step's record from outside was refused.
struct RejectedRecordError : ResultError {
    using ResultError::ResultError;
};

/// Holds one step's record, and turns it into scene objects.
class MiniGameStorageBase : public Object {
public:
    /// The most JSON that is accepted for one record.
    static constexpr size_t MaxRecordBytes = 4 << 20;

    bool HasParsedSerializableData() const { return bool(record); }
    /// Null when there is none.
    const std::shared_ptr<StepRecord>& GetSerializableData() const { return record; }
    /// Take a record from outside, of this device's own files: one that is of another class or damaged is refused
    /// with an error in the log. A refused record leaves the storage with what it had.
    bool ParseSerializableData(std::shared_ptr<StepRecord> data);
    /// Take a record written as JSON, which comes from the room, so from other players: one that is of another class,
    /// damaged or too large is refused with a `RejectedRecordError` that says why, for the caller to tell.
    Result<> ParseJsonRecord(std::string_view json);
    /// Compact JSON without the class's name; none if it can't be written.
    std::optional<std::string> ToJsonRecord() const;
    /// The bytes of that, deflated.
    int GetCompressedDataSize() const;
    static std::vector<uint8_t> CompressData(std::span<const uint8_t> bytes);

    /// Adds the record's objects to `results`, or marks the step there. Does nothing without a record.
    virtual void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) = 0;
    /// Takes the record of a player who did nothing, and generates that.
    virtual void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) = 0;

    /// The step's config, which may be an override.
    void SetAttachedConfig(Ref<IMiniGameConfig> config) { attachedConfig = std::move(config); }
    template <class T> Ref<T> GetAttachedConfig() const { return CheckedCast<T>(attachedConfig); }

    /// Those of the steps' objects, then those of the generators'. Inactive objects below them are skipped.
    static std::vector<Ref<IIdentifiable>>
    GetIdentifiableObjectsFromResults(const Ref<SequenceGenerationResults>& results);
    static std::vector<Ref<IIdentifiable>>
    GetIdentifiablesFromGameObjectList(const std::vector<Ref<SceneObject>>& objects);

protected:
    virtual const TypeInfo& RecordType() const = 0;
    /// For checks of an outside record that need the config, such as the range of an index.
    virtual std::string FindFault(const StepRecord& data) const { return data.FindFault(); }

    std::shared_ptr<StepRecord> record;

private:
    Result<> Accept(std::shared_ptr<StepRecord> data);
    Ref<IMiniGameConfig> attachedConfig;
};

/// The base of a kind's storage. `TSerializableData` derives from `StepRecord`.
template <class TSerializableData> class MiniGameStorage : public MiniGameStorageBase {
public:
    /// Null when there is none.
    std::shared_ptr<TSerializableData> SerializableData() const {
        return std::static_pointer_cast<TSerializableData>(record);
    }
    void SetSerializableData(std::shared_ptr<TSerializableData> data) { record = std::move(data); }
    void SetSerializableData(TSerializableData data) { record = std::make_shared<TSerializableData>(std::move(data)); }

private:
    const TypeInfo& RecordType() const final { return TypeOf<TSerializableData>(); }
};

}
