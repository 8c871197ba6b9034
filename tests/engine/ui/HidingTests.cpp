#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/UiImage.h"
#include "tests/support/UiTest.h"

#include <functional>

namespace Corvane::Engine {
namespace {

/// A kitchen's wall, counter and shelf behind an interface, whose edges and creases run under its panels.
struct HidingTest : UiTest {
    HidingTest() {
        room = Spawn(R"({children: {
            Camera: {position: [0, 2.5, -6.1], rotation: [15, 0, 0], Camera: {fieldOfView: 36}},
            Light: {rotation: [42, 28, 0], Light: {}},
            Wall: {position: [0, 0, 1.6], children: {
                Left: {MeshRenderer: {mesh: WallTiles1, color: "#A8EBDA", castShadows: Off}},
                Right: {MeshRenderer: {mesh: WallTiles2, color: "#A8EBDA", castShadows: Off}}}},
            Counter: {position: [0, 0, 1.6], MeshRenderer: {mesh: Counter, castShadows: Off}},
            Shelf: {position: [0, 1.72, 1.6], MeshRenderer: Shelf},
            Milk: {position: [-0.28, 1.72, 1.36], MeshRenderer: MilkBottle},
            Cupcake: {position: [0.3, 0, -1], MeshRenderer: Cupcake}}})");
        ShowPanels();
    }

    void ShowPanels() {
        if (canvas) Destroy(canvas);
        Show(R"(Board: {Rect: top 900 900 0 -260, Image: {color: "#F6E7C8"}},
                Pill: {Rect: bottom 1000 700 0 140, Image: Card})");
        Frames();
    }

    /// What the interface tells the camera that draws it, which draws after the main one, that it will hide.
    std::vector<PixelBox> Hidden() const {
        std::vector<PixelBox> boxes;
        canvas->GetComponent<Canvas>()->GetCamera()->onHiding(boxes);
        return boxes;
    }

    /// What it hides once a frame has passed after this one, as of a panel that has stayed as it is.
    std::vector<PixelBox> Steady() {
        Frames();
        Hidden();
        Frames();
        return Hidden();
    }

    Rect OnScreen(std::string_view name) const { return Get<RectTransform>(name)->ScreenRect(); }

    Ref<SceneObject> room;
};

bool Within(const PixelBox& box, const Rect& rect) {
    return float(box.min.x) >= rect.x && float(box.min.y) >= rect.y && float(box.max.x) <= rect.Max().x &&
           float(box.max.y) <= rect.Max().y;
}

float PixelsIn(const PixelBox& box) {
    return float((box.max.x - box.min.x) * (box.max.y - box.min.y));
}

TEST_F(HidingTest, OpaquePanelsReachTheMainCameraAndSeeThroughOrMovingOnesDoNot) {
    const std::vector<PixelBox> boxes = Steady();
    ASSERT_EQ(boxes.size(), 2u);
    const Rect board = OnScreen("Board"), pill = OnScreen("Pill");
    // A plain colour is opaque to its edges, less a margin for the filtered reads of a sprite.
    EXPECT_TRUE(Within(boxes[0], board));
    EXPECT_GE(PixelsIn(boxes[0]), (board.width - 5) * (board.height - 5));
    // The card's round corners and its shadow below are left out.
    EXPECT_TRUE(Within(boxes[1], pill));
    EXPECT_GT(float(boxes[1].min.y), pill.y + 5);
    EXPECT_GT(PixelsIn(boxes[1]), pill.width * pill.height * 0.6f);

    const std::pair<const char*, std::function<void()>> seeThrough[] = {
        {"faded", [&] { Get<UiImage>("Board")->color.a = 0.99f; }},
        {"in a faded group", [&] { Named("Board")->AddComponent<CanvasGroup>()->alpha = 0.99f; }},
        {"turned", [&] { Named("Board")->SetLocalEuler({0, 0, 10}); }},
        {"clockwise", [&] { Get<UiImage>("Board")->fill = UiImage::Fill::Clockwise; }},
    };
    for (const auto& [change, make] : seeThrough) {
        ShowPanels();
        make();
        const std::vector<PixelBox> left = Steady();
        ASSERT_EQ(left.size(), 1u) << change;
        EXPECT_TRUE(Within(left[0], OnScreen("Pill"))) << change;
    }

    // A panel that moves hides nothing until it rests.
    ShowPanels();
    Named("Pill")->SetActive(false);
    for (int frame = 0; frame < 3; ++frame) {
        Get<RectTransform>("Board")->SetAnchoredPosition({float(frame * 7), -260});
        Frames();
        EXPECT_TRUE(Hidden().empty()) << "frame " << frame;
    }
    Frames();
    EXPECT_EQ(Hidden().size(), 1u);
}

TEST_F(HidingTest, WhatIsHiddenIsNotDrawnAndAllAroundItIsAsItWas) {
    canvas->SetActive(false);
    room->SetActive(false);
    const Image empty = Graphics::Screenshot();
    room->SetActive(true);
    const Image scene = Graphics::Screenshot();

    // A camera that hides a box of the screen draws nothing in it, so the screen keeps what it held.
    const Ref<Camera> main = Camera::Main();
    {
        const Subscription hiding = main->onHiding +=
            {Unowned, [](std::vector<PixelBox>& boxes) { boxes.push_back({{100, 300}, {400, 600}}); }};
        room->SetActive(false);
        Graphics::Screenshot();
        room->SetActive(true);
        const Image hidingBox = Graphics::Screenshot();
        int outside = 0;
        for (int y = 0; y < hidingBox.Height(); ++y) {
            for (int x = 0; x < hidingBox.Width(); ++x) {
                const bool inside = x >= 100 && x < 400 && y >= 300 && y < 600;
                ASSERT_EQ(hidingBox.At(x, y), inside ? empty.At(x, y) : scene.At(x, y)) << x << ", " << y;
                outside += !inside;
            }
        }
        EXPECT_GT(outside, 0);
    }

    // Under the interface, every pixel that shows is the same as when it hides nothing: the edges smoothed and the
    // creases darkened beside its panels are found in the scene beneath them.
    canvas->SetActive(true);
    // Once what eases in as the canvas comes back has settled.
    Frames(60);
    ASSERT_EQ(Steady().size(), 2u);
    const Image covered = Graphics::Screenshot();
    const Rect board = OnScreen("Board"), pill = OnScreen("Pill");
    // Unasked for a frame, the canvas takes its panels to have moved, and the camera draws all of the scene.
    Frames(2);
    const Image drawn = Graphics::Screenshot();
    int compared = 0;
    for (int y = 0; y < covered.Height(); ++y) {
        for (int x = 0; x < covered.Width(); ++x) {
            // The picture's rows run down from the top, the screen's up from the bottom.
            const Vector2 at(float(x) + 0.5f, float(covered.Height() - y) - 0.5f);
            if (board.Contains(at) || pill.Contains(at)) continue;
            ASSERT_EQ(covered.At(x, y), drawn.At(x, y)) << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 150000);
}

TEST(OpaquePart, IsTheOpaqueBoxAboutTheMiddleAndFollowsEdits) {
    Image image(64, 32, {255, 255, 255, 0});
    for (int y = 8; y < 24; ++y) {
        for (int x = 4; x < 60; ++x) image.At(x, y) = {200, 100, 50, 255};
    }
    const Ref<Texture> texture = MakeAsset<Texture>(image);
    const std::optional<Rect> whole = texture->OpaquePart({0, 0, 1, 1});
    ASSERT_TRUE(whole);
    // A pixel within its cells of four, in fractions of the picture.
    EXPECT_EQ(whole->Min(), Vector2(5.0f / 64, 9.0f / 32));
    EXPECT_EQ(whole->Max(), Vector2(59.0f / 64, 23.0f / 32));
    const std::optional<Rect> left = texture->OpaquePart({0, 0, 0.25f, 1});
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Max().x, 15.0f / 64);
    EXPECT_FALSE(texture->OpaquePart({0, 0, 1, 0.25f}));

    // A pixel made see-through in the middle leaves the middle out.
    texture->Edit<Color32>()[13 * 64 + 30].a = 254;
    EXPECT_FALSE(texture->OpaquePart({0, 0, 1, 1}));
}

TEST(Outside, TheBoxesAndThePiecesOutsideThemTileTheWholeOnce) {
    const Vector2Int size(40, 30);
    const std::vector<std::vector<PixelBox>> cases = {
        {},
        {{{0, 0}, {40, 30}}},
        {{{5, 5}, {15, 12}}},
        {{{5, 5}, {15, 12}}, {{10, 8}, {30, 20}}},
        {{{-10, -4}, {8, 50}}, {{35, 25}, {60, 60}}, {{12, 3}, {12, 20}}},
        {{{2, 2}, {10, 10}}, {{10, 2}, {20, 10}}, {{2, 10}, {20, 12}}},
    };
    for (const std::vector<PixelBox>& boxes : cases) {
        const std::vector<PixelBox> pieces = Graphics::Outside(size, boxes);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const auto holds = [&](const PixelBox& box) {
                    return x >= box.min.x && x < box.max.x && y >= box.min.y && y < box.max.y;
                };
                const bool hidden = std::ranges::any_of(boxes, holds);
                EXPECT_EQ(std::ranges::count_if(pieces, holds), hidden ? 0 : 1)
                    << "pixel " << x << ", " << y << " of case " << &boxes - cases.data();
            }
        }
        EXPECT_LE(pieces.size(), 4 * boxes.size() + 1);
    }
}

}
}
