#pragma once

#include "framework/core/enums/EnumItem.h"
#include "framework/core/json/JsonValue.h"

#include <unordered_map>

namespace Corvane::Framework {

/// The JSON form of an enum item: the GUID of its root enum, its own, and its name for whoever reads the text. Both
/// directions throw `JsonError`.
class EnumItemJsonConverter {
public:
    static JsonValue Write(const EnumItem& item);
    /// An item that is no longer in its enum is logged and reads as empty.
    Ref<EnumItem> Read(const JsonValue& json);

private:
    std::unordered_map<std::string, Ref<EnumItem>> guidToEnumItem;
};

}
