/*
 * Gives an enum item a scene reference that reflection fills and callers can only read; accessors
 * by name, such as MainMenu, come from the generated base.
 */
#pragma once

#include "framework/assets/AssetReferenceScene.h"
#include "framework/core/enums/Enum.h"
#include "generated/SceneConfigs.h"

namespace Corvane::Project {

/// Names one of the fixed scenes of the game's flow.
class SceneConfig : public EnumItem, public SceneConfigsAccessors<SceneConfig> {
public:
    static void Reflect(TypeBuilder<SceneConfig>& type) { type.Base<EnumItem>().Field("scene", &SceneConfig::scene); }

    const AssetReferenceScene& Scene() const { return scene; }

private:
    AssetReferenceScene scene;
};

class SceneConfigs : public Enum<SceneConfig> {};

}
