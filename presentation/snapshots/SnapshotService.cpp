#include "presentation/snapshots/SnapshotService.h"

#include "engine/core/Finally.h"
#include "engine/core/FrameProfile.h"
#include "engine/scene/HierarchyBuilder.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Project {
namespace {

constexpr std::string_view AfterASnapshot = "tidying up after a snapshot";

/// Where the subject was before the shot.
struct OriginalSettings {
    explicit OriginalSettings(const SceneObject& object)
        : parent(object.Parent()), scene(object.GetScene()), siblingIndex(object.SiblingIndex()),
          position(object.LocalPosition()), rotation(object.LocalRotation()), scale(object.LocalScale()),
          enabled(object.ActiveSelf()) {}

    void Restore(SceneObject& object) const {
        // A root would otherwise stay in the snapshot scene, and be unloaded with it.
        if (parent)
            object.SetParent(parent, Keep::LocalPose);
        else
            HierarchyBuilder(*scene).AdoptRoot(object);
        object.SetSiblingIndex(siblingIndex);
        object.SetLocalPosition(position);
        object.SetLocalRotation(rotation);
        object.SetLocalScale(scale);
        object.SetActive(enabled);
    }

    Ref<SceneObject> parent;
    Ref<Scene> scene;
    int siblingIndex;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool enabled;
};

struct RenderTextureWrapper {
    void ReleaseIfNecessary() const {
        if (isTemporary) RenderTexture::ReleaseTemporary(renderTexture);
    }

    Ref<RenderTexture> renderTexture;
    bool isTemporary = false;
};

/// It is only shown, or now and then read back, so that a copy of its pixels here would be wasted once it is shown;
/// and it is read straight into its own pixels, as a picture on the way would be another copy.
Ref<Texture> Photograph(const RenderTexture& target) {
    const FrameSection section("photograph");
    const Ref<Texture> picture = MakeAsset<Texture>(target.Size());
    target.ReadPixels(picture->Edit<Color32>());
    picture->LeavePixelsOnGpu();
    return picture;
}

Vector2Int PictureSize(const Ref<SnapshotSize>& size) {
    if (!size) return {SnapshotService::DEFAULT_SNAPSHOT_WIDTH, SnapshotService::DEFAULT_SNAPSHOT_HEIGHT};
    return {size->width, size->height};
}

RenderTextureWrapper GetRenderTexture(const Ref<RenderTexture>& targetTexture, const Ref<SnapshotSize>& size) {
    if (targetTexture) return {targetTexture, false};
    return {RenderTexture::GetTemporary(PictureSize(size)), true};
}

Ref<Texture> RenderToTexture(const std::shared_ptr<ICamera>& camera, const Ref<SnapshotSize>& size,
                             const Ref<RenderTexture>& targetTexture) {
    if (!camera) throw InvalidOperationError("The snapshot's camera is not registered");
    const RenderTextureWrapper target = GetRenderTexture(targetTexture, size);
    const Finally release([&] { target.ReleaseIfNecessary(); }, AfterASnapshot);
    const Finally restore([&, previous = camera->TargetTexture()] { camera->SetTargetTexture(previous); },
                          AfterASnapshot);
    camera->SetTargetTexture(target.renderTexture);
    camera->Render();
    return Photograph(*target.renderTexture);
}

}

void SnapshotService::OnCreate() {
    ServiceLocator::RegisterInstance<ISnapshotService>(this);
}

void SnapshotService::OnDestroy() {
    ServiceLocator::RemoveInstance<ISnapshotService>(this);
}

bool SnapshotService::RemovePreprocessor(const Ref<ISnapshotPreprocessor>& preprocessor) {
    const auto found = std::ranges::find(preprocessors, preprocessor);
    if (found == preprocessors.end()) return false;
    preprocessors.erase(found);
    return true;
}

SnapshotService::Picture SnapshotService::Snapshot(const std::shared_ptr<ICamera>& camera,
                                                   const Ref<SnapshotSize>& size,
                                                   const Ref<RenderTexture>& renderTexture) {
    try {
        return Picture::Resolved(RenderToTexture(camera, size, renderTexture));
    } catch (const std::exception&) {
        return Picture::Rejected(std::current_exception());
    }
}

int SnapshotService::FramesToDraw(Vector2Int size) {
    const int bands = (size.x * size.y + PIXELS_PER_FRAME - 1) / PIXELS_PER_FRAME;
    // And one for the shadows before them, one to find where things touch, and one to finish the picture.
    return bands > 1 ? bands + 3 : 1;
}

void SnapshotService::DrawPosed(const Ref<SceneObject>& sceneObject, const ISnapshotSettings& settings,
                                const std::function<void()>& draw) {
    if (!sceneObject) throw InvalidOperationError("The snapshot's subject is gone");
    const Ref<SceneObject> location = settings.LocationId()->Target();
    if (!location) throw InvalidOperationError("The snapshot's location is not registered");

    const Finally putBack([&, original = OriginalSettings(*sceneObject)] { original.Restore(*sceneObject); },
                          AfterASnapshot);
    sceneObject->SetParent(location, Keep::LocalPose);
    if (const auto pose = settings.GetTargetSettings()) {
        sceneObject->SetLocalPosition(pose->position);
        sceneObject->SetLocalEuler(pose->rotation);
        sceneObject->SetLocalScale(pose->scale);
    }

    std::vector<Ref<ISnapshotPreprocessor>> applied;
    const Finally revert(
        [&] {
            for (const auto& preprocessor : applied) preprocessor->Revert();
        },
        AfterASnapshot);
    for (const auto& preprocessor : std::vector(preprocessors)) {
        if (!preprocessor) continue;
        preprocessor->Apply(sceneObject, settings);
        applied.push_back(preprocessor);
    }
    draw();
}

Ref<Texture> SnapshotService::SnapshotGameObject(const Ref<SceneObject>& sceneObject,
                                                 const ISnapshotSettings& settings) {
    Ref<Texture> picture;
    DrawPosed(sceneObject, settings, [&] {
        picture = RenderToTexture(settings.CameraId()->Camera(), settings.Size(), settings.TargetTexture());
    });
    return picture;
}

Ref<Texture> SnapshotService::SnapshotPrefab(const Ref<SceneObject>& original, const ISnapshotSettings& settings) {
    const Ref<SceneObject> copy = Instantiate(original);
    const Finally discard(
        [&] {
            // It would be drawn once more before the frame's end.
            copy->SetActive(false);
            Destroy(copy);
        },
        AfterASnapshot);
    return SnapshotGameObject(copy, settings);
}

SnapshotService::Picture SnapshotService::SnapshotGameObjectAsync(Ref<SceneObject> sceneObject,
                                                                  Ref<ISnapshotConfiguration> configuration) {
    const Picture promise;
    Routine::Start(SnapshotInScene(std::move(sceneObject), std::move(configuration), promise));
    return promise;
}

SnapshotService::Picture SnapshotService::SnapshotPrefabAsync(const Ref<SceneObject>& original,
                                                              Ref<ISnapshotConfiguration> configuration) {
    const Ref<SceneObject> copy = Instantiate(original);
    return SnapshotGameObjectAsync(copy, std::move(configuration)).Finally({Unowned, [copy] { Destroy(copy); }});
}

Steps SnapshotService::SnapshotInScene(Ref<SceneObject> sceneObject, Ref<ISnapshotConfiguration> configuration,
                                       Picture promise) {
    AssetReferenceScene scene;
    bool loadedItself = false;
    Ref<Texture> picture;
    std::exception_ptr failure;
    try {
        if (!sceneObject) throw InvalidOperationError("The snapshot's subject is gone");
        scene = configuration->Scene();
        co_yield scene.Preload();
        loadedItself = !scene.IsLoadedOrLoading();
        if (loadedItself && scene.IsBundleLoaded()) co_yield scene.LoadSceneAsyncAndWait(LoadSceneMode::Additive);
        while (scene.IsLoading() && scene.Scene()->IsLoading()) co_yield NextFrame;
        if (!scene.IsLoaded()) throw Error("The snapshot scene '{}' could not be loaded", scene.ScenePath());
        // The subject is posed anew for each band, so that it is never missing from where it belongs in a frame.
        const ISnapshotSettings& settings = configuration->Settings();
        // A picture taken in its own time is seldom followed by another of its size within the time that a borrowed
        // target is kept for, so its target is its own, and goes before the photograph is first shown.
        Ref<RenderTexture> target = settings.TargetTexture();
        if (!target) target = MakeAsset<RenderTexture>(PictureSize(settings.Size()));
        const int bands = FramesToDraw(target->Size());
        if (bands > 1) {
            // Making the buffers of a large picture costs about as much as drawing its shadows, so they are made in a
            // frame of their own.
            {
                const FrameSection section("snapshot target");
                target->Clear();
            }
            co_yield NextFrame;
        }
        std::shared_ptr<ICamera> drawnBy;
        for (int band = 0; band < bands; ++band) {
            if (band > 0) co_yield NextFrame;
            // A subject that goes while its picture is on the way, as a cake does with the screen that is left, ends
            // the picture unfinished: it is no longer wanted.
            if (!sceneObject) throw CancelledError();
            const FrameSection section("snapshot band");
            DrawPosed(sceneObject, settings, [&] {
                // A preprocessor may change the camera.
                const std::shared_ptr<ICamera> camera = settings.CameraId()->Camera();
                if (!camera) throw InvalidOperationError("The snapshot's camera is not registered");
                const Finally restore([&, previous = camera->TargetTexture()] { camera->SetTargetTexture(previous); },
                                      AfterASnapshot);
                camera->SetTargetTexture(target);
                camera->RenderBand(band, bands);
                drawnBy = camera;
            });
        }
        // Read in the frame that drew its last band, the picture would wait there for all of that band to be drawn;
        // a frame later it is ready.
        if (bands > 1) co_yield NextFrame;
        // What the camera kept to draw the picture is done with, and the photograph's pixels can take its place.
        if (drawnBy) drawnBy->ReleaseBuffers();
        picture = Photograph(*target);
        target = nullptr;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }

    if (loadedItself) {
        if (scene.IsLoaded()) co_yield Scenes::Unload(scene.Scene());
        scene.Unload();
    }
    if (failure)
        promise.Reject(failure);
    else
        promise.Resolve(picture);
}

}
