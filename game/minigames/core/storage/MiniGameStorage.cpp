/*
 * Guards the way from outside data to a held record, and gathers the identifiable objects that
 * records were turned into. Records arrive as objects or as JSON, but both pass through `Accept`,
 * which alone decides whether they replace the current one. The two entries differ in how they
 * report a refusal: one logs it, the other returns it.
 */
#include "game/minigames/core/storage/MiniGameStorage.h"

#include "engine/core/Reflection.h"
#include "engine/core/data/Deflate.h"
#include "framework/core/json/JsonReader.h"
#include "framework/core/json/JsonWrapper.h"
#include "game/minigames/core/references/Identifiable.h"

namespace Corvane::Project {

namespace {

RejectedRecordError Rejection(std::string_view reason) {
    return RejectedRecordError(fmt::format("A step's record was rejected: {}", reason));
}

}

bool MiniGameStorageBase::ParseSerializableData(std::shared_ptr<StepRecord> data) {
    const Result<> accepted = Accept(std::move(data));
    if (accepted.IsSuccess()) return true;
    // A record of this device's own files: a fault of this game's.
    Log::Error(accepted.Errors().front()->Message());
    return false;
}

Result<> MiniGameStorageBase::Accept(std::shared_ptr<StepRecord> data) {
    const StepRecord* given = data.get();
    const TypeInfo& expected = RecordType();
    const TypeInfo* type = given ? TypeInfo::Find(typeid(*given)) : nullptr;
    // A null record has no type and is refused here as well, with an empty name in the message.
    // The type must be settled before `FindFault`, so that an override can rely on the class it
    // gets.
    if (!type || !type->IsA(expected)) {
        return RejectedRecordError(fmt::format("Data is of the wrong type. Expected '{}' but got '{}'", expected.name,
                                               given ? ShortTypeName(typeid(*given)) : ""));
    }
    if (const std::string fault = FindFault(*data); !fault.empty()) return Rejection(fault);
    // Replaced only after every check, so a refusal keeps the old record.
    record = std::move(data);
    return Result<>();
}

Result<> MiniGameStorageBase::ParseJsonRecord(std::string_view json) {
    // Checked before parsing, so that an oversized text costs no more than this comparison.
    if (json.size() > MaxRecordBytes) return Rejection(fmt::format("it has {} bytes", json.size()));
    // The wrapper would skip a member that does not fit, but half a record makes no cake.
    JsonMessages messages;
    std::shared_ptr<void> read;
    messages.Attempt([&] { read = JsonReader(messages).ReadShared(ParseJson(json), RecordType(), nullptr); });
    if (!messages.Empty()) return Rejection(messages.Joined());
    // Nothing was read and nothing was reported; `Accept` turns that into the error for a wrong
    // type.
    if (!read) return Accept(nullptr);
    // The new pointer shares ownership with `read` but points at the `StepRecord` part. The cast
    // goes through the type info because a `void` pointer doesn't know where that base lies in the
    // object.
    return Accept({read, static_cast<StepRecord*>(RecordType().Cast(read.get(), TypeOf<StepRecord>()))});
}

std::optional<std::string> MiniGameStorageBase::ToJsonRecord() const {
    return JsonWrapper::ToJson(record);
}

int MiniGameStorageBase::GetCompressedDataSize() const {
    // A record that can't be written is measured as empty text.
    const std::string json = ToJsonRecord().value_or("");
    return int(CompressData({reinterpret_cast<const uint8_t*>(json.data()), json.size()}).size());
}

std::vector<uint8_t> MiniGameStorageBase::CompressData(std::span<const uint8_t> bytes) {
    return Deflate(bytes);
}

std::vector<Ref<IIdentifiable>>
MiniGameStorageBase::GetIdentifiableObjectsFromResults(const Ref<SequenceGenerationResults>& results) {
    std::vector<Ref<IIdentifiable>> found;
    const auto append = [&](const std::vector<Ref<SceneObject>>& objects) {
        std::ranges::copy(GetIdentifiablesFromGameObjectList(objects), std::back_inserter(found));
    };
    // Duplicates are dropped within one step's list, not between the lists.
    for (const auto& [step, objects] : results->GenerationResults()) append(objects);
    append(results->GeneratorGenerationResults());
    return found;
}

std::vector<Ref<IIdentifiable>>
MiniGameStorageBase::GetIdentifiablesFromGameObjectList(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Ref<IIdentifiable>> found;
    for (const Ref<SceneObject>& object : objects) {
        if (!object) continue;
        for (const Ref<IIdentifiable>& each : object->GetComponentsInChildren<IIdentifiable>()) {
            // An object can be met twice when one result in the list lies below another.
            if (std::ranges::find(found, each) == found.end()) found.push_back(each);
        }
    }
    return found;
}

}
