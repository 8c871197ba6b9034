/*
 * Holds the list of enabled renderers, the roots that cameras leave out, and the rules for which
 * material a sub-mesh gets. Enabling and disabling a component keeps the list current. Reads of a
 * material clamp the index and fall back to the default, while writes lengthen `materials` as
 * needed. Private copies are made on demand and remembered in `ownMaterials`, so that asking again
 * does not copy again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Reflection.h"

namespace Corvane::Engine {
namespace {

AppStatic<std::vector<Ref<Renderer>>> enabledRenderers;
AppStatic<std::vector<Ref<SceneObject>>> excludedRoots;

}

void Renderer::Reflect(TypeBuilder<Renderer>& type) {
    type.Base<Component>();
    type.Property(
        "material", [](Renderer& renderer) { return renderer.materials.empty() ? nullptr : renderer.materials[0]; },
        [](Renderer& renderer, Ref<Material> material) {
            // Setting null on an empty list does nothing; otherwise it would grow the list to one
            // empty slot.
            if (material || !renderer.materials.empty()) renderer.SetSharedMaterial(material);
        });
    type.Field("materials", &Renderer::materials).Field("color", &Renderer::color);
    type.Field("castShadows", &Renderer::castShadows).Field("receiveShadows", &Renderer::receiveShadows);
    type.Field("sortingOrder", &Renderer::sortingOrder).Field("lightmapIndex", &Renderer::lightmapIndex);
    type.Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset);
}

std::span<const Ref<Renderer>> Renderer::All() {
    return *enabledRenderers;
}

void Renderer::OnEnable() {
    enabledRenderers->emplace_back(this);
}

void Renderer::OnDisable() {
    std::erase(*enabledRenderers, this);
}

void Renderer::ExcludeBelow(Ref<SceneObject> root) {
    // Drops roots that no longer exist, and `root` itself so that it is listed once.
    std::erase_if(*excludedRoots, [&](const auto& other) { return !other || other == root; });
    excludedRoots->push_back(std::move(root));
}

bool Renderer::IsExcluded() const {
    if (excludedRoots->empty()) return false;
    // Starts at the renderer's own object, so a root excludes itself as well as what is below it.
    for (Ref<SceneObject> object = Owner(); object; object = object->Parent()) {
        if (std::ranges::count(*excludedRoots, object) > 0) return true;
    }
    return false;
}

Ref<Material> Renderer::SharedMaterial(int index) const {
    // With two materials, index 5 gives the second. The empty case is tested first because the
    // clamp would have no valid range.
    const Ref<Material> material = materials.empty() ? nullptr : materials[Clamp(index, 0, int(materials.size()) - 1)];
    return material ? material : DefaultMaterial();
}

void Renderer::SetSharedMaterial(Ref<Material> material, int index) {
    if (index < 0) throw ArgumentError("There is no material {}", index);
    // New slots get what they were drawn with until now. With one material and index 2, slots 1
    // and 2 first repeat slot 0, then slot 2 is replaced.
    if (index >= int(materials.size())) materials.resize(index + 1, SharedMaterial(index));
    materials[index] = std::move(material);
}

Ref<Material> Renderer::OwnMaterial(int index) {
    // Forgets copies that have since been replaced in `materials`.
    std::erase_if(ownMaterials, [this](const auto& own) { return std::ranges::count(materials, own) == 0; });
    // An index past the end needs the first test: it would clamp to the last material, which may
    // already be a copy of another slot's.
    if (index >= int(materials.size()) || std::ranges::count(ownMaterials, SharedMaterial(index)) == 0)
        SetSharedMaterial(ownMaterials.emplace_back(SharedMaterial(index)->Copy()), index);
    return materials.at(index);
}

std::vector<Ref<Material>> Renderer::OwnMaterials() {
    // Runs at least once, so an empty list gets a copy of the default material.
    for (int index = 0; index < std::max(int(materials.size()), 1); ++index) OwnMaterial(index);
    return materials;
}

Bounds Renderer::WorldBounds() {
    // A shape that depends on the view is measured for a default one.
    const Shape shape = GetShape({});
    if (!shape.mesh || shape.mesh->Data().positions.empty()) return {Owner()->Position()};
    return shape.mesh->LocalBounds().Transformed(shape.toWorld);
}

}
