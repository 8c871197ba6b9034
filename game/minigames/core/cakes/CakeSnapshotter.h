#pragma once

#include "engine/scene/Component.h"
#include "framework/core/services/ServiceInjector.h"
#include "presentation/snapshots/ISnapshotService.h"
#include "presentation/snapshots/SnapshotSettings.h"

namespace Corvane::Project {

class BuiltCake;
class IPlayer;

/// Builds a player's cake and photographs it, one at a time.
class CakeSnapshotter : public Component, public Injectable {
public:
    using Picture = ISnapshotService::Picture;

    static void Reflect(TypeBuilder<CakeSnapshotter>& type);

    /// Through the voting camera, where the cake is built. It is settled on return.
    Picture Snapshot(const Ref<IPlayer>& player, const Ref<SnapshotSize>& size);
    /// In the configuration's studio.
    Picture Snapshot(const Ref<IPlayer>& player, const Ref<SnapshotConfiguration>& configuration);

private:
    void OnCreate() override;
    void OnDestroy() override;
    Picture Photograph(const Ref<IPlayer>& player, FunctionRef<Picture()> shoot);
    void CleanUp();

    Injected<ISnapshotService> snapshotService{this};
    Ref<SceneObject> cakePivot;
    Ref<BuiltCake> activeCake;
};

}
