/*
 * Keeps the application's one list of scenes and takes each from loading to loaded to unloading
 * and then out of the list. A load has two halves: BeginLoad lists an empty scene, and FinishLoad
 * marks it loaded, runs its hooks and then tells the listeners. Unload only changes the state; the
 * objects go in DestroyDue, which drops the scene once it has no roots left. The persistent scene
 * sits beside the list, so a walk over the list doesn't meet it.
 */
#include "engine/scene/Scene.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Application.h"
#include "engine/scene/Lifecycle.h"

namespace Corvane::Engine {
namespace {

/// Destruction hooks may spawn objects whose hooks spawn more; quitting gives up after this many rounds.
constexpr int QuitRounds = 16;

struct SceneList {
    // Held by pointer, so a scene keeps its address while the list grows or shrinks; every object
    // stores a plain pointer to its scene.
    std::vector<std::unique_ptr<Scene>> all;
    Scene persistent{"Persistent", "", Scene::State::Loaded};
    // May refer to a scene that has stopped being loaded, so read it through Active, which checks.
    Ref<Scene> active;
    Signal<Ref<Scene>> loaded, unloaded;
    bool hadFirstScene = false;
    /// Those that a check of content has built, while it runs.
    std::vector<Ref<Scene>> templates;
};

AppStatic<SceneList> scenes;

// An inactive object ends the search of its whole branch, so from a root this finds only objects
// whose ancestors are active too.
Ref<SceneObject> FindActive(SceneObject& object, std::string_view name) {
    if (!object.ActiveSelf()) return nullptr;
    if (object.Name() == name) return &object;
    for (const auto& child : object.OwnedChildren()) {
        if (auto found = FindActive(*child, name)) return found;
    }
    return nullptr;
}

}

std::vector<Ref<SceneObject>> Scene::Roots() const {
    std::vector<Ref<SceneObject>> copy;
    for (const auto& root : roots) copy.push_back(root.get());
    return copy;
}

std::vector<Ref<Scene>> Scenes::All() {
    std::vector<Ref<Scene>> copy;
    for (const auto& scene : scenes->all) copy.push_back(scene.get());
    return copy;
}

// With an old "Cave" unloading and a new one loading, the old is met first and the new then
// replaces it. A match in any other state stays.
Ref<Scene> Scenes::Find(std::string_view nameOrPath) {
    Ref<Scene> found;
    for (const auto& scene : scenes->all) {
        if (scene->name != nameOrPath && scene->path != nameOrPath) continue;
        // A scene may be loaded again while its earlier copy is on the way out.
        if (!found || found->state == Scene::State::Unloading) found = scene.get();
    }
    return found;
}

Ref<Scene> Scenes::FindTemplate(std::string_view path) {
    for (const Ref<Scene>& scene : scenes->templates) {
        if (scene && scene->path == path) return scene;
    }
    return nullptr;
}

// Replaces the whole list, and the destructor empties it, so only one of these can be in use at a
// time.
Scenes::TemplatesInCheck::TemplatesInCheck(std::vector<Ref<Scene>> built) {
    scenes->templates = std::move(built);
}

Scenes::TemplatesInCheck::~TemplatesInCheck() {
    if (SceneList* list = scenes.IfMade()) list->templates.clear();
}

// The fallback is worked out at each call and not stored, so it moves on when that scene starts
// unloading.
Ref<Scene> Scenes::Active() {
    if (scenes->active && scenes->active->IsLoaded()) return scenes->active;
    const auto first = std::ranges::find_if(scenes->all, &Scene::IsLoaded);
    return first != scenes->all.end() ? first->get() : Persistent();
}

void Scenes::SetActive(Ref<Scene> scene) {
    if (!scene->IsLoaded()) throw ArgumentError("The scene {} is not loaded", scene->name);
    scenes->active = scene;
}

Ref<Scene> Scenes::Persistent() {
    return &scenes->persistent;
}

Ref<Scene> Scenes::Create(std::string name) {
    return scenes->all.emplace_back(std::make_unique<Scene>(std::move(name), "", Scene::State::Loaded)).get();
}

// From here on IsLoaded is false, so Active passes the scene over although its objects live until
// DestroyDue. A second call returns the same operation.
std::shared_ptr<AsyncOperation> Scenes::Unload(Ref<Scene> scene) {
    if (scene == Persistent() || !scene->IsLive()) throw ArgumentError("The scene {} can't be unloaded", scene->name);
    scene->state = Scene::State::Unloading;
    if (!scene->unloading) scene->unloading = std::make_shared<AsyncOperation>();
    return scene->unloading;
}

Signal<Ref<Scene>>& Scenes::Loaded() {
    return scenes->loaded;
}

Signal<Ref<Scene>>& Scenes::Unloaded() {
    return scenes->unloaded;
}

Ref<SceneObject> Scenes::FindObject(std::string_view name) {
    for (const Ref<SceneObject>& root : Roots()) {
        if (auto found = FindActive(*root, name)) return found;
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> Scenes::Roots(Inactive inactive) {
    std::vector<Ref<SceneObject>> roots;
    const auto add = [&](const Scene& scene) {
        for (const auto& root : scene.roots) {
            if (root->ActiveSelf() || inactive == Inactive::Include) roots.push_back(root.get());
        }
    };
    for (const auto& scene : scenes->all) add(*scene);
    add(scenes->persistent);
    return roots;
}

Ref<Scene> Scenes::BeginLoad(std::string name, std::string path) {
    return scenes->all.emplace_back(std::make_unique<Scene>(std::move(name), std::move(path), Scene::State::Loading))
        .get();
}

void Scenes::FinishLoad(Scene& scene, LoadSceneMode mode, FunctionRef<void()> awaken) {
    if (mode == LoadSceneMode::Single) {
        // The new scene is still in the Loading state here, which keeps it out of this sweep.
        for (const Ref<Scene>& other : All()) {
            if (other->IsLoaded()) Unload(other);
        }
        scenes->active = &scene;
        Time::MarkSceneLoad();
    }
    // Must come before the hooks: Active skips a scene that isn't loaded, so objects they create
    // without a parent would land elsewhere.
    scene.state = Scene::State::Loaded;
    awaken();
    Log::Guarded("a listener to scene loads", [&] { scenes->loaded(&scene); });
    // The flag is set before the step runs, so a load that finishes inside it doesn't start it
    // again.
    if (!std::exchange(scenes->hadFirstScene, true)) Log::Guarded("start-up", Application::AfterFirstScene());
}

void Scenes::DestroyDue() {
    std::vector<Ref<Scene>> leaving;
    for (const auto& scene : scenes->all) {
        if (scene->state != Scene::State::Unloading) continue;
        leaving.push_back(scene.get());
        for (const auto& root : scene->roots) Destroy(root.get());
    }
    Lifecycle::DestroyDue();

    for (const Ref<Scene>& scene : leaving) {
        // A hook may have left a new root behind; it goes next time.
        if (!scene->roots.empty()) continue;
        // Looked up afresh, since hooks, listeners and earlier removals may have shifted the list.
        const auto place = std::ranges::find(scenes->all, scene.Get(), &std::unique_ptr<Scene>::get);
        // Taken out of the list first, so listeners no longer find the scene there, yet it stays
        // alive until they have all run.
        const std::unique_ptr<Scene> owned = std::move(*place);
        scenes->all.erase(place);
        Log::Guarded("a listener to scene unloads", [&] { scenes->unloaded(scene); });
        Log::Guarded("a listener to scene unloads", [&] { owned->unloading->Complete(); });
    }
}

// Each round marks every root and then destroys them together; with scenes A and B the order is B,
// A, persistent. The scenes themselves stay listed, and no unload is announced.
void Scenes::DestroyEverything() {
    // Later scenes lean on the services of earlier ones, so they go first, and the persistent objects last.
    for (int round = 0; round < QuitRounds && !Roots(Inactive::Include).empty(); ++round) {
        std::vector<Ref<Scene>> order = All();
        std::ranges::reverse(order);
        order.push_back(Persistent());
        for (const Ref<Scene>& scene : order) {
            for (const auto& root : scene->roots) Destroy(root.get());
        }
        Lifecycle::DestroyDue();
    }
}

}
