#include "engine/physics/Rigidbody.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingMiniGame.h"
#include "tests/game/minigames/mixing/MixingTest.h"

namespace Corvane::Project {
namespace {

class ConveyorGame : public MixingTest {};

TEST_F(ConveyorGame, Drift) {
    const auto game = Start<ConveyorBeltMixingMiniGame>("Mixing_PetitDejeuner");
    player.Wait(16.0f);
    for (int i = 0; i < 25; ++i) {
        player.Wait(1.0f / 30);
        for (const auto& tin : game->TinsOnBelt()) {
            std::printf("scale %g rot %g\n", tin->Owner()->LocalScale().x, tin->Owner()->Euler().y);
            const Vector3 p = tin->Owner()->Position();
            const auto body = tin->DynamicLiquidVolume()->Rigidbody();
            std::printf("%d %s: %g %g %g  v %g %g %g kin %d\n", i, tin->Owner()->Name().c_str(), p.x, p.y, p.z, body->Velocity().x, body->Velocity().y, body->Velocity().z, body->isKinematic);
        }
    }
}

}
}
