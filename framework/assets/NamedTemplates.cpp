/*
 * Walks the reflected fields of components and assets to collect the templates and textures they
 * name, and draws these ahead of play. In the walk, Value sorts what a field holds, Template and
 * Asset follow references and spend the depth, and a set of visited objects stops cycles among
 * them. The drawing steps search first, then draw over frames, then let the IDrawsAhead parts
 * prepare, and at last unload what the search brought in and nothing uses.
 */
#include "framework/assets/NamedTemplates.h"

#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/reflection/ValueType.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/CanvasPainter.h"
#include "framework/assets/AssetReference.h"

#include <unordered_set>

namespace Corvane::Framework {
namespace {

// `left` counts the references that may still be followed. With a depth of 2, a component names
// template A, whose components are searched with 1 left; they name B, searched with 0 left; they
// name C, which is found but not searched.
class Search {
public:
    void Components(const SceneObject& object, int left) {
        // Components belong to the object itself, so reaching them spends no depth.
        for (const Ref<Component>& component : object.GetComponentsInChildren<Component>(Inactive::Include))
            Asset(*component, left);
    }

    void Asset(Object& object, int left) {
        // Marked before its fields are read, so two assets that name each other do not recurse
        // without end.
        if (!visited.insert(&object).second) return;
        const Instance instance = InstanceOf(object);
        if (instance.type) Fields(instance, left);
    }

    std::vector<Ref<SceneObject>> found;
    /// The pictures of the sprites named, which the interface may show.
    std::vector<Ref<Texture>> pictures;

private:
    void Fields(Instance instance, int left) {
        instance.type->ForEachField(instance.object, [&](const FieldInfo& field, void* declaring) {
            if (field.stored) field.Read(declaring, [&](void* value) { Value(field.Type(), value, left); });
        });
    }

    void Template(const Ref<SceneObject>& object, int left) {
        // An object that is not a template is neither recorded nor searched, and what hangs below
        // it is left alone.
        if (!object || !object->IsTemplate() || !visited.insert(object.Get()).second) return;
        found.push_back(object);
        if (left > 0) Components(*object, left - 1);
    }

    void Value(const ValueType& type, void* value, int left) {
        switch (type.kind) {
        case ValueKind::Record:
            // These two kinds of reference are loaded here, so that what they point to can be
            // followed or drawn. The match is on the exact type: other asset references fall
            // through to the last test, which keeps them from being searched as plain records. A
            // plain record lies inside its owner and spends no depth.
            if (&type.type() == &TypeOf<AssetReferenceGameObject>()) {
                const auto& reference = *static_cast<const AssetReferenceGameObject*>(value);
                if (reference.IsValid()) Template(reference.Get(), left);
            } else if (&type.type() == &TypeOf<AssetReferenceSprite>()) {
                const auto& reference = *static_cast<const AssetReferenceSprite*>(value);
                if (const Ref<Sprite> sprite = reference.IsValid() ? reference.Get() : nullptr;
                    sprite && sprite->texture)
                    pictures.push_back(sprite->texture);
            } else if (!type.type().IsA(TypeOf<AssetReferenceBase>())) {
                Fields({value, &type.type()}, left);
            }
            return;
        case ValueKind::List:
        case ValueKind::Optional:
            for (size_t i = 0; i < type.count(value); ++i) Value(type.element(), type.at(value, i), left);
            return;
        case ValueKind::Map:
            type.forEach(value, [&](void*, void* element) { Value(type.element(), element, left); });
            return;
        case ValueKind::Shared:
            if (const Instance shared = type.getShared(value); shared.object) Fields(shared, left);
            return;
        case ValueKind::Reference: {
            Object* const target = type.getObject(value);
            if (!target) return;
            if (auto* const object = dynamic_cast<SceneObject*>(target)) return Template(object, left);
            // A field may name a template through one of its components, so the owner is followed
            // in its place.
            if (auto* const component = dynamic_cast<Component*>(target)) return Template(component->Owner(), left);
            if (auto* const sprite = dynamic_cast<Sprite*>(target)) {
                if (sprite->texture) pictures.push_back(sprite->texture);
                return;
            }
            // An asset, such as a config, names more.
            if (left > 0) Asset(*target, left - 1);
            return;
        }
        default: return;
        }
    }

    std::unordered_set<const Object*> visited;
};

Search Searched(std::span<const Ref<SceneObject>> objects, std::span<const Ref<Object>> assets, int depth) {
    // One search serves objects and assets alike, so a template that several of them name is found
    // once.
    Search search;
    for (const Ref<SceneObject>& object : objects) {
        if (object) search.Components(*object, depth);
    }
    for (const Ref<Object>& asset : assets) {
        if (asset) search.Asset(*asset, depth);
    }
    return search;
}

}

std::vector<Ref<SceneObject>> NamedTemplates(std::span<const Ref<SceneObject>> objects,
                                             std::span<const Ref<Object>> assets, int depth) {
    return Searched(objects, assets, depth).found;
}

// The lists are taken by value because the steps run on after the call has returned, when lists
// that the caller owns may be gone.
Steps DrawAheadWithNamedTemplates(std::vector<Ref<SceneObject>> objects, std::vector<Ref<Object>> assets,
                                  std::chrono::milliseconds budget) {
    if (!Singleton<Display>().IsDrawing()) co_return;
    // This mark and the one after the search enclose its loads, which limits the unloading at the
    // end to them. No yield may come between the two, or loads made elsewhere in those frames
    // would count as well.
    const uint64_t loading = Assets::LoadMark();
    Search named = Searched(objects, assets, 2);
    // The templates found join `objects`, so the drawing, the gathering of parts and the list
    // handed to each part cover them too.
    std::ranges::move(named.found, std::back_inserter(objects));
    // And what the interface will show of them, such as a clipboard's icons.
    CanvasPainter::DrawAhead(named.pictures);
    // And what a sprite in the scene may be given of them, such as a guide shown on what is cut.
    std::vector<Ref<Texture>> pictures = std::move(named.pictures);
    named = {};
    const uint64_t loaded = Assets::LoadMark();
    assets.clear();
    co_yield Graphics::DrawAheadOverFrames(objects, budget, std::move(pictures));
    std::vector<Ref<IDrawsAhead>> parts;
    for (const Ref<SceneObject>& object : objects) {
        if (object)
            std::ranges::copy(object->GetComponentsInChildren<IDrawsAhead>(Inactive::Include),
                              std::back_inserter(parts));
    }
    // Most have nothing new to prepare by the time their turn comes, so each frame takes as many as fit its budget.
    auto frameStart = std::chrono::steady_clock::now();
    for (const Ref<IDrawsAhead>& part : parts) {
        // Frames may pass between turns, so a part is tested at its own turn and not just when
        // gathered.
        if (!part) continue;
        part->DrawAhead(objects);
        // The time is checked after a part has run, so a frame gets through at least one and may
        // overrun by the last. With a budget of 30 ms and parts of 12 ms, the third ends at 36 ms
        // and the rest wait for the next frame.
        if (std::chrono::steady_clock::now() - frameStart > budget) {
            co_yield NextFrame;
            frameStart = std::chrono::steady_clock::now();
        }
    }
    objects.clear();
    // Play loads again what it makes of them.
    if (Assets::UnloadUnusedSince(loading, loaded) > 0) Platform::ReturnFreedMemory();
}

}
