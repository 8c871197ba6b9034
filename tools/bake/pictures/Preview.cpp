/*
 * Photographs one asset in a throwaway scene. `PreviewAsset` sizes the screen, makes that scene
 * active, and then takes one of three routes: a whole scene is loaded and aimed at, an interface
 * template goes on a canvas, and anything else becomes a subject in front of the studio camera.
 * The asset runs before a camera is aimed at it, because framing measures what is drawn at that
 * moment. Screen size, graphics settings and shader globals are shared by the whole application,
 * so settings are replaced for a new picture and globals are put back after it.
 */
#include "tools/bake/pictures/Preview.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Bake {
namespace {

constexpr Color FloorColor{0.8f, 0.88f, 0.9f}, BackdropColor{0.62f, 0.86f, 0.8f};

void AddFloor(Ref<SceneObject> stage, const Bounds& subject) {
    const float extent = Length(subject.size);
    const auto floor = SceneObject::Create("Floor", stage)->AddComponent<MeshRenderer>();
    floor->mesh = MakeAsset<Mesh>(MeshData::Quad());
    floor->color = FloorColor;
    floor->castShadows = ShadowCasting::Off;
    floor->Owner()->SetPose({subject.center.x, subject.Min().y - extent * 0.001f, subject.center.z},
                            FromEuler(90, 0, 0));
    floor->Owner()->SetLocalScale(Vector3(extent * 30));
}

/// Virtual cameras are the game's, so their lens is found by its usual names.
void SeeFrom(const SceneObject& object, Camera& camera) {
    camera.Owner()->SetPose(object.Position(), object.Rotation());
    camera.light = nullptr;
    // This stays if no component has a float field of either name. Where several match, the last
    // one read wins.
    camera.fieldOfView = 40;
    for (const auto& component : object.OwnedComponents()) {
        for (const char* name : {"fov", "fieldOfView"}) {
            const auto field = component->Type().FindField(InstanceOf(*component).object, name);
            if (field && field.info->Type().kind == ValueKind::Float)
                field.info->Read(field.object, [&](void* value) { camera.fieldOfView = *static_cast<float*>(value); });
        }
    }
}

// A scene that has a main camera is left alone unless an object was asked for. Otherwise the
// hierarchy is searched, parents before children, for the object asked for or for the first whose
// name ends in "Camera". If that finds nothing, the whole scene is framed as a single subject,
// even after the error about a missing object.
void AimAtScene(Ref<Scene> scene, const PreviewOptions& options) {
    if (options.camera.empty() && Camera::Main()) return;
    Ref<SceneObject> eye;
    const std::function<void(Ref<SceneObject>)> search = [&](Ref<SceneObject> object) {
        const std::string& name = object->Name();
        if (!eye && (options.camera.empty() ? name.ends_with("Camera") : name == options.camera)) eye = object;
        for (const auto& child : object->Children()) search(child);
    };
    for (const auto& root : scene->Roots()) search(root);
    if (!eye && !options.camera.empty()) Log::Error("The scene has no object called {}", options.camera);

    const Ref<SceneObject> everything = SceneObject::Create("Everything");
    const Ref<Camera> camera = AddStudioCamera(nullptr);
    // No camera that the scene brought can have a higher order than this.
    camera->order = std::numeric_limits<int>::max();
    if (eye) return SeeFrom(*eye, *camera);
    // `FrameSubject` measures one object and what is below it, so the roots are gathered under one
    // parent.
    for (const auto& root : scene->Roots()) root->SetParent(everything);
    FrameSubject(*camera, *everything, options.viewpoint, options.size, 0.03f);
}

// A template counts if its root has a rectangle or a canvas, or if there are rectangles below it
// but no canvas to hold them. A model that carries its own canvas, such as a sign, is staged as an
// ordinary object. Entries of other types are not loaded for this.
bool IsInterface(const AssetEntry& entry) {
    const auto root = entry.type == AssetEntry::TemplateType ? Assets::Load(entry).As<SceneObject>() : nullptr;
    return root && (root->GetComponent<RectTransform>() || root->GetComponent<Canvas>() ||
                    (root->GetComponentInChildren<RectTransform>() && !root->GetComponentInChildren<Canvas>()));
}

/// A widget is shown large; whatever is anchored to the screen's edges gets the real screen.
void StageInterface(Ref<SceneObject> original) {
    SceneObject::Create("Backdrop")->AddComponent<Camera>()->background = BackdropColor;
    const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    const Ref<SceneObject> clone = Instantiate(original, canvas->Owner());
    clone->SetActive(true);
    // The layout has to be worked out before the size is read below.
    canvas->UpdateLayout();
    const Ref<RectTransform> rect = RectTransform::Of(clone);
    // Anchors that differ stretch with the screen, so such a template keeps the full canvas, as
    // does any template when the aspect is below 1.
    if (rect->AnchorMin() != rect->AnchorMax() || Screen::Aspect() < 1) return;
    // The canvas is a quarter larger than the widget and at least 300 units a side: a widget of
    // 400 by 100 gets 500 by 300.
    canvas->referenceResolution = glm::max(rect->Size() * 1.25f, 300.0f);
    rect->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    // Offsetting by the pivot centres the rectangle wherever its pivot is. With a pivot at the
    // left edge, a width of 400 is shifted by -200 and so spans -200 to 200.
    rect->SetAnchoredPosition((rect->Pivot() - 0.5f) * rect->Size());
}

void AddCaption(std::string_view caption) {
    const Ref<Canvas> canvas = SceneObject::Create("Caption")->AddComponent<Canvas>();
    // One canvas unit is then one pixel, so the caption has the same size in a picture of any
    // resolution.
    canvas->referenceResolution = Screen::Size();
    const Ref<Text> text = SceneObject::Create("Text", canvas->Owner())->AddComponent<Text>();
    text->SetLiteralText(std::string(caption));
    text->fontSize = text->minFontSize = 15;
    text->color = {0.29f, 0.16f, 0.13f};
    const Ref<RectTransform> rect = RectTransform::Of(text->Owner());
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetSizeDelta({0, 20});
    rect->SetAnchoredPosition({0, 11});
    canvas->UpdateLayout();
}

/// Sets up anything but a scene, and gives the object to frame.
Ref<SceneObject> Stage(const Ref<Object>& asset) {
    if (asset.Is<SceneObject>()) {
        const Ref<SceneObject> clone = Instantiate(asset.As<SceneObject>());
        clone->SetActive(true);
        return clone;
    }
    // An asset of some other kind, or none, leaves this object bare, and `FrameSubject` then finds
    // nothing to frame.
    const Ref<SceneObject> object = SceneObject::Create("Subject");
    if (asset.Is<Mesh>()) object->AddComponent<MeshRenderer>()->mesh = asset.As<Mesh>();
    if (asset.Is<Sprite>()) object->AddComponent<SpriteRenderer>()->sprite = asset.As<Sprite>();
    if (asset.Is<Texture>()) object->AddComponent<SpriteRenderer>()->sprite = MakeAsset<Sprite>(asset.As<Texture>());
    return object;
}

}

bool CanPreview(const AssetEntry& entry) {
    return std::set<std::string_view>{"Scene", "Template", "Mesh", "Sprite", "Texture"}.contains(entry.type);
}

bool FillsScreen(const AssetEntry& entry) {
    // Past this line the entry is a template that loads, so the cast below holds. One without a
    // rectangle at its root, or with anchors that differ, takes the whole screen.
    if (!IsInterface(entry)) return entry.type == AssetEntry::SceneType;
    const auto rect = Assets::Load(entry).As<SceneObject>()->GetComponent<RectTransform>();
    return !rect || rect->AnchorMin() != rect->AnchorMax();
}

/// A sprite's own pixels, alpha and all.
Image Unlit(const AssetEntry& entry) {
    const Ref<Object> asset = Assets::Load(entry);
    const Ref<Sprite> sprite = asset.Is<Sprite>() ? asset.As<Sprite>() : MakeAsset<Sprite>(asset.As<Texture>());
    const Rect& rect = sprite->rect;
    return sprite->texture->ToImage().Cropped(RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.width),
                                              RoundToInt(rect.height));
}

Image PreviewAsset(const AssetEntry& entry, const PreviewOptions& options, Application& application) {
    // At least one frame runs even when the time is zero, so the asset has been through a frame
    // before it is measured.
    const auto run = [&] {
        const float end = Time::UnscaledNow() + options.time;
        do application.RunFrame();
        while (Time::UnscaledNow() < end);
    };
    // This leaves before the screen or the scenes are touched. For other types the option changes
    // nothing here.
    if (options.transparent && (entry.type == "Sprite" || entry.type == "Texture")) return Unlit(entry);
    Screen::SetSize(options.size);
    // A scene hands its look to every shader, and the next picture must not keep it.
    const PropertyBlock globals = ShaderGlobals();
    Scenes::SetActive(Scenes::Create("Stage"));
    // Scenes look as they do in the game; single things get the best edges.
    Graphics::Settings() = {.alwaysMultisample = !FillsScreen(entry)};

    if (entry.type == AssetEntry::SceneType) {
        const Ref<Scene> scene = LoadScene(entry.path);
        run();
        // Aiming follows the run, so that cameras which appear during it are found too.
        if (scene) AimAtScene(scene, options);
    } else if (IsInterface(entry)) {
        StageInterface(Assets::Load(entry).As<SceneObject>());
        run();
    } else {
        // This lasts for one picture, since the next one assigns the settings as a whole.
        Graphics::Settings().shadowDistance = Infinity;
        const Ref<SceneObject> subject = Stage(Assets::Load(entry));
        run();
        // Flat pictures are seen straight on and get no floor.
        const bool isFlat = entry.type == "Sprite" || entry.type == "Texture";
        const Ref<Camera> camera = AddStudioCamera(nullptr);
        camera->background = FloorColor;
        const auto bounds =
            subject ? FrameSubject(*camera, *subject, isFlat ? Viewpoint{0, 0} : options.viewpoint, options.size, 0.09f)
                    : std::nullopt;
        if (bounds && !isFlat) AddFloor(nullptr, *bounds);
    }
    if (options.caption) AddCaption(entry.Name());
    // Drawn as the game draws it once it has been on the screen for a moment, in the coarser copies of its meshes.
    Graphics::Screenshot();
    for (int frame = 0; frame < Graphics::FramesToCoarserCopies; ++frame) application.RunFrame();
    Image picture = Graphics::Screenshot();
    // What the picture cost, against the budget of a view.
    const RenderStatistics& drawn = Graphics::Statistics();
    // The statistics are read before the clean-up frame below can replace them.
    fmt::print("{}: {} triangles, {} for shadows, {} draws\n", entry.Name(), drawn.triangles, drawn.shadowTriangles,
               drawn.draws);

    for (const auto& scene : Scenes::All()) Scenes::Unload(scene);
    application.RunFrame();
    // The globals go back after the last frame, so that nothing run in it can change them again.
    ShaderGlobals() = globals;
    return picture;
}

}
