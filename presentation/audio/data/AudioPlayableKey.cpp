/*
 * Reads a key from content and validates its data on loading. The flat notation is split in two:
 * fields that `EnumItem` knows go to the key, and the rest to its data.
 */
#include "presentation/audio/data/AudioPlayableKey.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {
namespace {

/// Content may write the data's fields directly in the key.
bool ParseFlat(ValueReader& reader, const Value& value, AudioPlayableKey& into) {
    if (!value.Find("clips")) return false;
    Value data = value, own = Value::Map(value.location);
    for (const std::string& field : TypeOf<EnumItem>().FieldNames()) {
        if (data.Find(field)) own.Set(field, data.Take(field));
    }
    reader.ReadFields(own, into);
    // `clips` is still in here, so the data's own short notation applies.
    reader.Read(data, *into.audioPlayableData);
    return true;
}

}

void AudioPlayableKey::Reflect(TypeBuilder<AudioPlayableKey>& type) {
    type.Base<EnumItem>().Parser(ParseFlat).Field("audioPlayableData", &AudioPlayableKey::audioPlayableData).Required();
}

void AudioPlayableKey::OnLoad() {
    EnumItem::OnLoad();
    if (audioPlayableData) audioPlayableData->Validate();
}

}
