#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {

/// Owns a set of root objects.
class Scene final : public Object {
public:
    enum class State { Loading, Loaded, Unloading, Template };

    Scene(std::string name, std::string path, State state)
        : name(std::move(name)), path(std::move(path)), state(state) {}

    const std::string& Name() const { return name; }
    /// Its asset's path, ending in ".scene"; empty for one made at run time.
    const std::string& Path() const { return path; }
    std::string Describe() const override { return name; }
    bool IsLoading() const { return state == State::Loading; }
    bool IsLoaded() const { return state == State::Loaded; }
    /// False for the scene that holds a template.
    bool IsLive() const { return state != State::Template; }
    std::vector<Ref<SceneObject>> Roots() const;

private:
    friend class HierarchyBuilder;
    friend class SceneObject;
    friend class Scenes;

    std::string name, path;
    State state;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::shared_ptr<AsyncOperation> unloading;
};

/// Whether a scene replaces all others or joins them.
enum class LoadSceneMode { Single, Additive };

/// The application's scenes. Loading one from content is in assets/SceneLoading.h.
class Scenes {
public:
    /// In the order their loading began, those still loading included and the persistent one left out.
    static std::vector<Ref<Scene>> All();
    /// By name or by path; empty if there is none.
    static Ref<Scene> Find(std::string_view nameOrPath);
    /// While content is checked: the scene asset at that path as the check built it, to look into; otherwise empty.
    static Ref<Scene> FindTemplate(std::string_view path);
    /// Makes those scenes findable by `FindTemplate` for as long as it lives.
    class TemplatesInCheck {
    public:
        explicit TemplatesInCheck(std::vector<Ref<Scene>> built);
        ~TemplatesInCheck();
        TemplatesInCheck(const TemplatesInCheck&) = delete;
    };
    /// Where objects without a parent go: the first loaded scene unless another is set, else the persistent one.
    static Ref<Scene> Active();
    static void SetActive(Ref<Scene> scene);
    /// Holds the objects that are kept across loads.
    static Ref<Scene> Persistent();

    static Ref<Scene> Create(std::string name);
    /// Its objects are destroyed at the end of the frame, and then the operation completes.
    static std::shared_ptr<AsyncOperation> Unload(Ref<Scene> scene);

    /// Raised after a scene's creation and enable hooks.
    static Signal<Ref<Scene>>& Loaded();
    static Signal<Ref<Scene>>& Unloaded();

    /// The first active object of that name in any scene.
    static Ref<SceneObject> FindObject(std::string_view name);
    template <class T> static std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject>& root : Roots(inactive)) {
            for (Ref<T>& component : root->GetComponentsInChildren<T>(inactive)) found.push_back(std::move(component));
        }
        return found;
    }
    template <class T> static Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
        for (const Ref<SceneObject>& root : Roots(inactive)) {
            if (Ref<T> component = root->GetComponentInChildren<T>(inactive)) return component;
        }
        return nullptr;
    }
    /// Of every scene, the persistent one last.
    static std::vector<Ref<SceneObject>> Roots(Inactive inactive = Inactive::Skip);

    // For the loader: lists an empty scene as loading; once its objects are built, `awaken` runs their hooks.
    static Ref<Scene> BeginLoad(std::string name, std::string path);
    static void FinishLoad(Scene& scene, LoadSceneMode mode, FunctionRef<void()> awaken);

private:
    friend class Application;

    /// The end of a frame: destroys what is due, unloading scenes included.
    static void DestroyDue();
    static void DestroyEverything();
};

}
