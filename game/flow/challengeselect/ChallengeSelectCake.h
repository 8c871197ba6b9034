/*
 * Describes a cake on the challenge carousel: an interface that the carousel uses, and the
 * component that fulfils it. `Initialize` comes first, since `Show` and `Hide` act on the
 * renderers it collects and do nothing before.
 */
#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {
class Animator;
class Renderer;
}

namespace Corvane::Project {

class MiniGameSequenceConfig;

class IChallengeSelectCake {
public:
    virtual ~IChallengeSelectCake() = default;
    virtual void Initialize(Ref<MiniGameSequenceConfig> config) = 0;
    virtual void Show() = 0;
    /// Its objects stay active, so that it can still be animated.
    virtual void Hide() = 0;
    virtual void DestroyInstance() = 0;
    virtual Ref<Animator> GetAnimator() const = 0;
};

/// A challenge's ideal cake on the carousel.
class ChallengeSelectCake final : public Component, public IChallengeSelectCake {
public:
    static void Reflect(TypeBuilder<ChallengeSelectCake>& type);

    void Initialize(Ref<MiniGameSequenceConfig> config) override;
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    // Takes the whole carousel object away, not just the cake inside, so this component must not
    // be used afterwards.
    void DestroyInstance() override { Destroy(Owner()); }
    Ref<Animator> GetAnimator() const override { return animator; }

private:
    void SetVisible(bool visible);

    Ref<Animator> animator;
    Ref<SceneObject> cakeVisual, cakeInstance;
    std::vector<Ref<Renderer>> renderers;
};

}
