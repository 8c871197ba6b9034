/*
 * Runs particle systems inside a spawned scene and checks them after a stretch of simulated time.
 * A test describes its system in the scene's text format, lets frames pass, and then reads counts,
 * positions, reports or a captured picture. Most expectations are plain physics or counting, so
 * they hold only while nothing else disturbs the timing. References to components turn false when
 * their object is destroyed, which one test relies on.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

using namespace Corvane::Engine;

namespace {

struct ParticleTest : EngineTest {
    Ref<ParticleSystem> Add(const std::string& fields, const std::string& rest = "") {
        // Doubled braces are literal ones for the formatter, so the fields end up inside a single
        // pair. rest adds entries beside the component, such as a position or children.
        return Spawn(fmt::format("ParticleSystem: {{{}}}\n{}", fields, rest))->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleTest, EmitsAsManyAsItsTimingSays) {
    const struct {
        const char* fields;
        int count;
        bool emitting;
    } afterASecond[] = {
        {"rate: 20.5", 20, true},
        {"rate: 500.5", 500, true},
        {"rate: 41, rateMultiplier: 0.5", 20, true},
        {"rate: 21, duration: 0.5", 10, false},
        {"rate: 21, delay: 0.5", 10, true},
        {"burst: 7", 7, false},
        {"burst: 7, duration: 0.4, loop: true", 21, true},
        {"rate: 1000, maxParticles: 30", 30, true},
        {"rate: 20, playOnEnable: false", 0, false},
    };
    for (const auto& [fields, count, emitting] : afterASecond) {
        // A lifetime of 9 seconds keeps any particle from dying before it is counted.
        const auto system = Add(fmt::format("startLifetime: 9, {}", fields));
        Seconds(1);
        EXPECT_EQ(system->ParticleCount(), count) << fields;
        EXPECT_EQ(system->IsEmitting(), emitting) << fields;
    }
}

TEST_F(ParticleTest, APouredDropFallsThroughTheWorldAndCanBeKilled) {
    const auto system = Add("direction: [1, 0, 0], spread: 0, startSpeed: 2, gravity: 1", "position: [0, 5, 0]");
    system->Emit(2);
    // Moved after emitting, to show that these particles stay in the world and do not follow their
    // owner.
    system->Owner()->SetPosition({9, 9, 9});
    Seconds(0.5f);
    // After half a second it has gone 2 × 0.5 = 1 along x and fallen 9.81 × 0.25 / 2.
    EXPECT_LT(Distance(system->Particles()[0].position, {1, 5 - 9.81f / 8, 0}), 1e-3f);

    Time::SetScale(0);
    Seconds(2);
    system->Particles()[0].remainingLifetime = 0;
    // Time stands still, so the count drops through the lifetime alone, without a simulated step.
    EXPECT_EQ(system->ParticleCount(), 1);
}

TEST_F(ParticleTest, ParticlesMoveWithTheirSpaceAndBounceOnTheFloor) {
    const auto system = Add("simulationSpace: ., burst: 1, startSpeed: 0, startLifetime: 9, gravity: 1, floor: -1");
    // Lets the burst come out before the owner is moved.
    Frames();
    system->Owner()->SetPose({3, 0, 0}, FromEuler(0, 0, 90));
    Seconds(3);
    // The particle came along to x = 3, yet it fell straight down to the floor at -1. Gravity
    // turned along with the owner would have pulled it along x.
    EXPECT_LT(Distance(system->WorldBounds().center, {3, -1, 0}), 0.02f);
}

TEST_F(ParticleTest, HitsOnTheChosenLayersAreReportedOnceForEachObject) {
    // This box lies in the way but not on layer 9, so the particles must fall through it.
    Spawn("{position: [0, 2, 0], BoxCollider: {}}");
    const auto counter = Spawn("{layer: 9, BoxCollider: {}}");
    const auto system =
        Add("burst: 3, startSpeed: 0, gravity: 1, collidesWith: 9, dieOnCollision: true", "position: [0, 3, 0]");
    int reports = 0;
    system->onCollision.Subscribe(
        {Unowned, [&](Ref<SceneObject> object, std::span<const ParticleCollision> hits) {
             ++reports;
             EXPECT_TRUE(object == counter && hits.size() == 3);
             // The box is one unit high around the origin, so its top is at 0.5. Falling 2.5 units
             // takes about 0.71 seconds, within the 0.9 below.
             EXPECT_LT(Distance(hits[0].point, {0, 0.5f, 0}) + Distance(hits[0].normal, Axis::Up), 0.01f);
         }});
    Seconds(0.9f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleTest, AStoppedEffectGoesOnlyWhenItsChildrenHaveFinished) {
    const auto system = Add("rate: 30, startLifetime: 0.2, destroyWhenDone: true",
                            "children: {Smoke: {ParticleSystem: {rate: 30, startLifetime: 1}}}");
    const auto idle = Add("burst: 1, playOnEnable: false, destroyWhenDone: true");
    Seconds(2);
    system->Stop();
    EXPECT_TRUE(system->IsPlaying() && !system->IsEmitting());
    // By now the system's own particles, which live 0.2 seconds, are gone, while the smoke, which
    // lives 1 second, still holds the object.
    Seconds(0.5f);
    EXPECT_TRUE(system && !system->IsPlaying());
    Seconds(0.6f);
    // The idle system has never played, so it does not count as done and stays.
    EXPECT_TRUE(!system && idle);
}

TEST_F(ParticleTest, EveryLookDrawsAShapeSmallerThanItsQuad) {
    const auto camera =
        Spawn("{position: [0, 0, -2], Camera: {orthographic: true, orthographicSize: 0.5, background: '#00000000'}}")
            ->GetComponent<Camera>();
    const auto system = Add("startSpeed: 0, startSize: 1, sizeOverLife: 1");
    system->Emit(1);
    for (int look = 0; look <= int(ParticleLook::Ring); ++look) {
        system->look = ParticleLook(look);
        const Image picture = camera->Capture({32, 32});
        // The background is transparent, so only the particle gives alpha. Of the 32 × 32 = 1024
        // pixels a filled quad would exceed the upper bound, and a look that draws almost nothing
        // would miss the lower one.
        const auto covered = std::ranges::count_if(picture.Pixels(), [](Color32 pixel) { return pixel.a > 127; });
        EXPECT_TRUE(covered > 100 && covered < 750) << "look " << look << " covers " << covered;
    }
}

}
