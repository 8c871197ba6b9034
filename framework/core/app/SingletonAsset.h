#pragma once

#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Corvane::Framework {

/// A one-of-a-kind configuration asset: the built-in resource that is named after its class.
///
///     class AudioSettings : public SingletonAsset<AudioSettings> { ... };    // Reflect: type.Base<Asset>()
///     AudioSettings::Instance()->musicVolume
template <class T> class SingletonAsset : public Asset {
public:
    /// Empty, with an error in the log, when content/resources has none.
    static Ref<T> Instance() {
        if (!*instance) *instance = Assets::LoadResource<T>(TypeOf<T>().name);
        if (!*instance) {
            Log::Error("Attempted to create {} at runtime. Please create this asset in the editor.", TypeOf<T>().name);
        }
        return *instance;
    }

    /// Throws if it is of another class.
    template <class TCast> static Ref<TCast> GetInstance() {
        const Ref<T> found = Instance();
        if (found && !found.template Is<TCast>()) {
            throw ArgumentError("{} is not a {}", found->Describe(), ShortTypeName(typeid(TCast)));
        }
        return found.template As<TCast>();
    }

    /// Puts another asset in the resource's place until the application ends. For tests.
    static void SetInstance(Ref<T> replacement) { *instance = std::move(replacement); }

    /// A new one with default values, for tools.
    static Ref<T> CreateAssetInstance() {
        const Ref<T> created = MakeAsset<T>();
        if (!created->AutoGenerateAsset()) {
            Log::Warning("Attempted to create {} but it is marked to not auto generate. Please create this asset in "
                         "the editor manually.",
                         TypeOf<T>().name);
            return nullptr;
        }
        if (!created->UseSpecificTypeIfFound()) return created;
        for (const TypeInfo* type : Types::DerivedFrom(TypeOf<T>())) {
            if (type != &TypeOf<T>() && type->createObject) return AdoptAsset(type->createObject()).template As<T>();
        }
        return created;
    }

    virtual bool UseSpecificTypeIfFound() const { return false; }
    virtual bool EditorOnly() const { return false; }
    virtual bool AutoGenerateAsset() const { return true; }

private:
    static inline AppStatic<Ref<T>> instance;
};

}
