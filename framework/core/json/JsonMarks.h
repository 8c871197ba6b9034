#pragma once

#include "engine/core/Error.h"
#include "engine/core/Ref.h"
#include "framework/core/json/JsonValue.h"

#include <functional>

// What a class's `Reflect` can attach with `Mark` to change its JSON form.
namespace Corvane::Framework {

/// Thrown by a converter for a value that it can't write or read.
struct JsonError : Error {
    using Error::Error;
};

/// On a field: its key, where that is not its name.
struct JsonName {
    std::string key;
};

/// On a list field: reading replaces the list instead of filling it in place.
struct JsonArray {};

/// On a class: it is written as this one field, such as a record that is a list.
struct JsonContent {
    std::string field;
};

/// On a class: its own form. `JsonConverter::For<Blob>(Write, Read)`.
struct JsonConverter {
    template <class T>
    static JsonConverter For(JsonValue (*write)(const T& value), void (*read)(const JsonValue& json, T& value)) {
        return {[write](void* value) { return write(*static_cast<T*>(value)); },
                [read](const JsonValue& json, void* value) { read(json, *static_cast<T*>(value)); }};
    }

    std::function<JsonValue(void*)> write;
    std::function<void(const JsonValue&, void*)> read;
};

/// On a class or an interface: the form of a `Ref` to it, whose object is found and never made. Without this, only
/// references to enum items can be written.
struct JsonReferenceConverter {
    std::function<JsonValue(Object&)> write;
    std::function<Ref<Object>(const JsonValue&)> read;
};

/// For a record that wants to see its JSON. Name it with `Base<IJsonCallbacks>()`.
class IJsonCallbacks {
public:
    virtual ~IJsonCallbacks() = default;
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterSerialize(JsonValue& json) {}
    virtual void OnBeforeDeserialize(JsonValue& json) {}
    virtual void OnAfterDeserialize() {}
};

template <class K, class V> struct KeyValuePair {
    static void Reflect(TypeBuilder<KeyValuePair>& type) {
        type.Field("Key", &KeyValuePair::Key).Field("Value", &KeyValuePair::Value);
    }

    K Key{};
    V Value{};
};

}
