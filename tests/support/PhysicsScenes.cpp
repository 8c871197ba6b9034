/*
 * Builds a physics scene whose constructor makes the tin, drops the items and starts a coroutine
 * that moves the tin as frames run.
 */
#include "tests/support/PhysicsScenes.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Corvane::Engine {
namespace {

Steps Shake(Ref<SceneObject> tin) {
    co_yield WaitForSeconds(0.7f);
    // Stops early if the tin is destroyed.
    for (const float start = Time::Now(); tin && Time::Now() < start + 5; co_yield NextFrame) {
        const float time = Time::Now() - start;
        // Both offsets start at zero with zero speed, so the tin doesn't jump; x swings between 0
        // and 0.8.
        tin->SetPosition({0.4f * (1 - std::cos(4 * time)), 0.5f + 0.1f * (1 - std::cos(5 * time)), 0});
    }
}

}

ShakenTin::ShakenTin() : tin(SceneObject::Create("Tin")) {
    tin->SetPosition({0, 0.5f, 0});
    tin->AddComponent<Rigidbody>()->isKinematic = true;
    for (const Vector3& side : {Axis::Down, Axis::Left, Axis::Right, Axis::Forward, Axis::Back}) {
        const auto wall = tin->AddComponent<BoxCollider>();
        // The floor's centre is at y = 0.15 - 0.16 = -0.01 and it is 0.02 thick, so its top meets
        // Inside at 0.
        wall->center = Inside.center + side * (Inside.Extents() + 0.01f);
        wall->size = glm::mix(Inside.size + 0.04f, Vector3(0.02f), glm::abs(side));
    }

    Random random(7);
    for (int i = 0; i < 100; ++i) {
        const auto item = SceneObject::Create("Item");
        // Four layers of 5 by 5: item 37 starts at (0, 17, 0) * 0.06.
        item->SetPose(Vector3(i % 5 - 2, 16 + i / 25, i / 5 % 5 - 2) * 0.06f, random.Rotation());
        if (i % 2 == 0) item->AddComponent<BoxCollider>()->size = Vector3(0.03f);
        if (i % 2 == 1) item->AddComponent<SphereCollider>()->radius = 0.015f;
        items.push_back(item->AddComponent<Rigidbody>());
    }
    Scheduler::Start(Shake(tin));
}

}
