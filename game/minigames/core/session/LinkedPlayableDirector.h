#pragma once

#include "engine/animation/timeline/TimelinePlayer.h"

namespace Corvane::Project {

/// A timeline with a control track whose subject is chosen at run time.
class ILinkedPlayableDirector {
public:
    virtual ~ILinkedPlayableDirector() = default;
    virtual Ref<TimelinePlayer> Timeline() const = 0;
    /// These two leave the first or the last frame showing.
    virtual void RewindAndStop() = 0;
    virtual void FinishAndStop() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void LinkPlayable(Ref<SceneObject> object) = 0;
    /// In seconds.
    virtual float GetDuration() const = 0;
};

class LinkedPlayableDirector : public Component, public ILinkedPlayableDirector {
public:
    static void Reflect(TypeBuilder<LinkedPlayableDirector>& type);

    Ref<TimelinePlayer> Timeline() const override { return timeline; }
    void RewindAndStop() override { StopAt(0); }
    void FinishAndStop() override { StopAt(GetDuration()); }
    void Play() override { timeline->Play(); }
    void Pause() override { timeline->SetSpeed(0); }
    void Resume() override { timeline->SetSpeed(1); }
    void LinkPlayable(Ref<SceneObject> object) override;
    float GetDuration() const override { return timeline->Duration(); }

private:
    void StopAt(float seconds);

    Ref<TimelinePlayer> timeline;
    std::string linkedControlTrackName;
};

}
