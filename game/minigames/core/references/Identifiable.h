#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/core/references/ReferenceId.h"

namespace Corvane::Project {

namespace GuidHelper {
/// A random one, in groups of 8-4-4-4-12.
std::string GetGuid();
}

/// An interface that only components implement. Derive from it, and from the next two, with `virtual`.
class IGameObjectOwner {
public:
    virtual ~IGameObjectOwner() = default;
    Ref<SceneObject> GetSceneObject() const { return dynamic_cast<const Component&>(*this).Owner(); }
};

/// Something that a record can point at: the record keeps its GUID and gives it back to the rebuilt object.
class IIdentifiable : public virtual IGameObjectOwner {
public:
    virtual const std::string& GetGuid() = 0;
    virtual void SetGuid(std::string value) = 0;
    void GenerateNewGuid() { SetGuid(GuidHelper::GetGuid()); }
};

/// Something that a later step can find by its id.
class IReferenceableComponent : public virtual IGameObjectOwner {
public:
    virtual Ref<ReferenceId> GetReferenceId() const = 0;
    virtual void SetReferenceId(Ref<ReferenceId> value) = 0;
};

class IdentifiableObject : public Component, public virtual IIdentifiable {
public:
    static void Reflect(TypeBuilder<IdentifiableObject>& type);

    /// One that nobody has named gets a new GUID on the first call.
    const std::string& GetGuid() override;
    void SetGuid(std::string value) override;
    /// As if never named: the next `GetGuid` makes a new one.
    void ForgetGuid() {
        guid.clear();
        isGuidSet = false;
    }

private:
    std::string guid;
    bool isGuidSet = false;
};

class ReferenceableObject : public IdentifiableObject, public virtual IReferenceableComponent {
public:
    static void Reflect(TypeBuilder<ReferenceableObject>& type);

    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }

private:
    Ref<ReferenceId> referenceId;
};

/// Gives an identifiable component, by default that of its own object, a GUID chosen in content.
class ManuallySetIdentifiableGuid final : public Component {
public:
    static void Reflect(TypeBuilder<ManuallySetIdentifiableGuid>& type);

private:
    void OnCreate() override;

    Ref<IIdentifiable> identifiable;
    std::string guid;
};

}
