/*
 * Photographs a player's finished cake and puts things back afterwards. Both Snapshot overloads go
 * through Photograph, which fixes the scaling, builds the cake on the pivot and then calls the
 * given function to take the picture. CleanUp runs when the picture is settled, or at once if
 * building or starting it throws. The cake on show sits in the single field activeCake, so one
 * picture must end before the next begins.
 */
#include "game/minigames/core/cakes/CakeSnapshotter.h"

#include "app/device/DynamicDPI.h"
#include "engine/core/Reflection.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "net/ILobby.h"
#include "presentation/snapshots/SnapshotIds.h"

namespace Corvane::Project {

void CakeSnapshotter::Reflect(TypeBuilder<CakeSnapshotter>& type) {
    type.Base<Component>().Field("cakePivot", &CakeSnapshotter::cakePivot).Required();
}

void CakeSnapshotter::OnCreate() {
    ServiceInjector::InjectInto(this);
    ServiceLocator::RegisterInstance<CakeSnapshotter>(this);
}

void CakeSnapshotter::OnDestroy() {
    ServiceLocator::RemoveInstance<CakeSnapshotter>(this);
}

CakeSnapshotter::Picture CakeSnapshotter::Snapshot(const Ref<IPlayer>& player, const Ref<SnapshotSize>& size) {
    return Photograph(player,
                      [&] { return snapshotService->Snapshot(SnapshotCameraId::Voting()->Camera(), size, nullptr); });
}

CakeSnapshotter::Picture CakeSnapshotter::Snapshot(const Ref<IPlayer>& player,
                                                   const Ref<SnapshotConfiguration>& configuration) {
    // activeCake is read when the function is called, by which time Photograph has set it.
    return Photograph(player,
                      [&] { return snapshotService->SnapshotGameObjectAsync(activeCake->Owner(), configuration); });
}

CakeSnapshotter::Picture CakeSnapshotter::Photograph(const Ref<IPlayer>& player, FunctionRef<Picture()> shoot) {
    if (const auto scaler = DynamicDPI::Instance()) scaler->TemporarilyFixScalingForSnapshots();
    try {
        activeCake = CakeBuilder::Build(player->Sequence(), cakePivot);
        return shoot().Finally({this, &CakeSnapshotter::CleanUp});
    } catch (const std::exception&) {
        CleanUp();
        Picture failed;
        // An exception comes back as a rejected picture, so callers meet both kinds of failure in
        // the same way.
        failed.Reject(std::current_exception());
        return failed;
    }
}

void CakeSnapshotter::CleanUp() {
    if (const auto scaler = DynamicDPI::Instance()) scaler->RestoreScalingAfterSnapshots();
    // Emptying the field first means that another CleanUp finds no cake to return.
    if (const Ref<BuiltCake> cake = std::exchange(activeCake, nullptr)) {
        // Done before Destroy, so the result is back with its sequence when its holder goes.
        cake->ReturnToOriginalParents();
        Destroy(cake->Owner());
    }
}

}
