/*
 * On creation, if the flag is set, or on a direct call, walks the listed enums in order and runs
 * the hook of those that implement `IEnumInitializable`; the rest are just logged.
 */
#include "framework/core/enums/EnumInitializer.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void EnumInitializer::Reflect(TypeBuilder<EnumInitializer>& type) {
    type.Base<Component>().Field("enumsToInitialize", &EnumInitializer::enumsToInitialize);
    type.Field("initializeOnAwake", &EnumInitializer::initializeOnAwake);
}

void EnumInitializer::InitializeEnums() {
    for (const Ref<EnumBase>& each : enumsToInitialize) {
        Log::Info("Initializing enum {}", each->AssetName());
        if (const auto initializable = each.As<IEnumInitializable>()) initializable->OnInitialize();
    }
}

void EnumInitializer::OnCreate() {
    if (initializeOnAwake) InitializeEnums();
}

}
