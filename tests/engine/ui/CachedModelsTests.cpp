#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/CachedModels.h"
#include "tests/support/UiTest.h"

#include <functional>

namespace Corvane::Engine {
namespace {

/// Four faces of four colours, whose slanted edges the edge filter smooths.
Ref<Mesh> Pyramid() {
    MeshData data;
    const Vector3 apex(0, 1, 0);
    const std::array<Vector3, 4> base{{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}};
    const std::array<Color, 4> colors{Color(0.9f, 0.3f, 0.35f), Color(0.3f, 0.8f, 0.5f), Color(0.3f, 0.4f, 0.9f),
                                      Color(0.95f, 0.85f, 0.3f)};
    for (uint32_t side = 0; side < 4; ++side) {
        const auto first = uint32_t(data.positions.size());
        data.positions.insert(data.positions.end(), {base[side], apex, base[(side + 1) % 4]});
        data.colors.insert(data.colors.end(), 3, colors[side]);
        data.AddTriangle(first, first + 1, first + 2);
    }
    data.RecalculateNormals();
    return MakeAsset<Mesh>(std::move(data));
}

/// How far apart two pictures are: the pixels that differ at all, and those that differ by more than a tenth.
struct Difference {
    int pixels = 0;
    int visibly = 0;
};

Difference Compare(const Image& a, const Image& b) {
    Difference difference;
    for (size_t i = 0; i < a.Pixels().size(); ++i) {
        const Color32 p = a.Pixels()[i], q = b.Pixels()[i];
        const int apart = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        difference.pixels += apart > 4;
        difference.visibly += apart > 25;
    }
    return difference;
}

struct CachedModelsTest : UiTest {
    CachedModelsTest() {
        Show(R"(Back: {Image: {color: "#E8D8B0"}},
                Shown: {Rect: center 500 500, CachedModels: {},
                        children: {Model: {position: [0, -150, 0], rotation: [-14, 30, 0], scale: 300}}})");
        model = Named("Model")->AddComponent<MeshRenderer>();
        model->mesh = Pyramid();
        cached = Get<CachedModels>("Shown");
    }

    /// The screen as it shows the model through its picture, against the screen as it draws the model itself.
    Difference Shown() {
        const Image through = Graphics::Screenshot();
        cached->SetEnabled(false);
        const Image drawn = Graphics::Screenshot();
        cached->SetEnabled(true);
        return Compare(through, drawn);
    }

    int Redraws() const { return cached->picture.Redraws(); }

    Ref<MeshRenderer> model;
    Ref<CachedModels> cached;
};

// The edge filter sees the model's outline against nothing in the picture and against the board on the screen, so a
// few of the outline's pixels are blended otherwise, and a fade is rounded to a byte before it is blended.
constexpr int FewPixels = 100, AFewVisibly = 8;

TEST_F(CachedModelsTest, APictureLooksAsTheModelDoesAndIsDrawnAgainOnlyWhenItChanges) {
    model->SetEnabled(false);
    const Image board = Graphics::Screenshot();
    model->SetEnabled(true);
    EXPECT_GT(Compare(board, Graphics::Screenshot()).visibly, 10000);
    const Difference first = Shown();
    EXPECT_LE(first.pixels, FewPixels);
    EXPECT_LE(first.visibly, AFewVisibly);
    EXPECT_EQ(Redraws(), 1);
    Frames(3);
    Graphics::Screenshot();
    EXPECT_EQ(Redraws(), 1);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"turned", [&] { model->Owner()->SetLocalEuler({-14, 75, 0}); }},
        {"moved", [&] { RectTransform::Of(Named("Shown"))->SetAnchoredPosition({3, 1}); }},
        {"tinted", [&] { model->color = Color(0.6f, 1, 1); }},
        {"recoloured", [&] { model->OwnMaterial()->SetColor("_BaseColor", Color(1, 1, 0.5f)); }},
        {"reshaped", [&] { model->mesh->Edit().positions[1].y = 1.3f; }},
    };
    for (const auto& [change, make] : changes) {
        const int before = Redraws();
        make();
        Frames();
        const Difference shown = Shown();
        EXPECT_LE(shown.pixels, FewPixels) << change;
        EXPECT_LE(shown.visibly, AFewVisibly) << change;
        Graphics::Screenshot();
        EXPECT_EQ(Redraws(), before + 1) << change;
    }

    // A turntable that settles turns its example by a hair in every frame. The picture shows the pose that it was drawn
    // in until the model has moved by a fifth of a pixel.
    const int before = Redraws();
    cached->SetEnabled(false);
    const Image drawnPose = Graphics::Screenshot();
    cached->SetEnabled(true);
    for (int frame = 1; frame <= 5; ++frame) {
        model->Owner()->SetLocalEuler({-14, 75 + 0.01f * float(frame), 0});
        Frames();
        EXPECT_LE(Compare(Graphics::Screenshot(), drawnPose).visibly, AFewVisibly);
    }
    EXPECT_EQ(Redraws(), before);
}

TEST_F(CachedModelsTest, AFadeOrAClipChangesOnlyHowThePictureIsShown) {
    Shown();
    Named("Shown")->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Frames();
    const Difference faded = Shown();
    EXPECT_LE(faded.pixels, FewPixels);
    EXPECT_EQ(faded.visibly, 0);
    Named("Back")->SetParent(nullptr);
    Named("Shown")->AddComponent<RectClip>();
    RectTransform::Of(Named("Shown"))->SetSizeDelta({200, 200});
    Frames();
    const Difference clipped = Shown();
    EXPECT_LE(clipped.pixels, FewPixels);
    EXPECT_LE(clipped.visibly, AFewVisibly);
    EXPECT_EQ(Redraws(), 1);
}

TEST_F(CachedModelsTest, WhatMovesWithTimeIsDrawnInEveryFrameAsItIs) {
    model->materials = {MakeAsset<Material>()};
    model->materials[0]->shader = MakeAsset<Shader>("s.color.rgb *= 0.8 + 0.2 * sin(_Time);");
    const Difference shown = Shown();
    EXPECT_EQ(shown.pixels, 0);
    EXPECT_EQ(Redraws(), 0);
}

/// Only a shader that reads the clock is drawn as it is: one whose values merely start with its name is kept.
TEST_F(CachedModelsTest, AShaderReadsTheClockOnlyWhereItNamesIt) {
    struct Case {
        const char* surface;
        const char* vertex;
        const char* declare;
        bool readsTime;
    };
    const Case cases[] = {
        {"s.color.rgb *= 0.8 + 0.2 * sin(_Time);", "", "", true},
        {"", "v.position.y += 0.01 * sin(_UnscaledTime);", "", true},
        {"s.color.rgb *= Pulse();", "", "float Pulse() { return 0.9 + 0.1 * sin(_Time * 3.0); }", true},
        {"s.color.rgb *= 0.5 + 0.5 * _TimeOfBake;", "", "uniform float _TimeOfBake;", false},
        {"s.color.rgb *= 0.5 + 0.5 * Ripe_Time;", "", "const float Ripe_Time = 0.8;", false},
    };
    for (const Case& test : cases) {
        const auto shader = MakeAsset<Shader>(test.surface, test.vertex, test.declare);
        EXPECT_EQ(shader->ReadsTime(), test.readsTime) << test.surface << test.vertex;
        model->materials = {MakeAsset<Material>()};
        model->materials[0]->shader = shader;
        const int before = Redraws();
        for (int frame = 0; frame < 3; ++frame) {
            Frames();
            Graphics::Screenshot();
        }
        EXPECT_EQ(Redraws() - before, test.readsTime ? 0 : 1) << test.surface << test.vertex;
    }
}

/// A model below a widget that keeps a picture is drawn only through that picture, even where a nearer one is off.
TEST_F(CachedModelsTest, AModelBelowAPictureIsDrawnOnlyThroughIt) {
    Graphics::Screenshot();
    Frames();
    Graphics::Screenshot();
    const RenderStatistics alone = Graphics::Statistics();
    EXPECT_EQ(Redraws(), 1);
    const Ref<SceneObject> inner = SceneObject::Create("Inner");
    inner->SetParent(Named("Shown"), Keep::LocalPose);
    inner->AddComponent<CachedModels>()->SetEnabled(false);
    model->Owner()->SetParent(inner, Keep::LocalPose);
    Frames();
    Graphics::Screenshot();
    EXPECT_EQ(Graphics::Statistics().triangles, alone.triangles);
    EXPECT_EQ(Graphics::Statistics().draws, alone.draws);
    EXPECT_EQ(Redraws(), 1) << "it stands where it did";
}

}
}
