/*
 * Writes an enum item as GUIDs and finds it again by asking EnumRegistry for the enum and that
 * enum for the item. Each converter keeps the items it found, so a repeated GUID skips the
 * registry.
 */
#include "framework/core/json/EnumItemJsonConverter.h"

#include "engine/core/Log.h"
#include "framework/core/enums/EnumRegistry.h"
#include "framework/core/json/JsonMarks.h"

namespace Corvane::Framework {
namespace {

// A missing entry and one that is not a string both give an empty text, which Read turns into an
// error for the two GUIDs.
std::string TextOf(const JsonValue& json, std::string_view key) {
    const JsonValue* entry = json.Find(key);
    return entry && entry->IsString() ? entry->AsString() : "";
}

}

JsonValue EnumItemJsonConverter::Write(const EnumItem& item) {
    if (!item.ParentEnum()) throw JsonError("No parent enum found");
    return JsonValue::Object{{"ParentEnum", item.ParentEnum()->RootEnum()->EnumGuid()},
                             {"ItemGuid", item.EnumItemGuid()},
                             {"EnumItemName", item.Name()}};
}

Ref<EnumItem> EnumItemJsonConverter::Read(const JsonValue& json) {
    if (!json.IsObject()) throw JsonError("Data is not a dictionary");
    const std::string guid = TextOf(json, "ItemGuid");
    if (guid.empty()) throw JsonError("enum item guid is null or empty");
    // Makes an empty entry for a new GUID, which the code below fills through the reference. While
    // it is empty, after a failure or for a lost item, the next read looks the item up again.
    Ref<EnumItem>& item = guidToEnumItem[guid];
    if (item) return item;

    const std::string enumGuid = TextOf(json, "ParentEnum");
    if (enumGuid.empty()) throw JsonError("Parent enum guid is null or empty");
    const Ref<EnumBase> parent = EnumRegistry::GetEnum(enumGuid);
    if (!parent) throw JsonError("Cannot find parent enum with guid {}", enumGuid);
    item = parent->GetEnumItem(guid);
    if (!item) {
        Log::Error("Cannot find enum item '{}' with guid '{}', its value is assigned null",
                   TextOf(json, "EnumItemName"), guid);
    }
    return item;
}

}
