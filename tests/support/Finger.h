#pragma once

#include "engine/scene/SceneObject.h"

#include <optional>

namespace Corvane::Engine {

class Application;

/// Touches the screen through the real input queue, running frames until each step has been felt.
class Finger {
public:
    /// `application` must outlive it.
    explicit Finger(std::optional<Application>& application, int id = 0) : application(application), id(id) {}

    /// The screen position of a fraction of a UI object's rectangle, after laying its canvas out.
    static Vector2 On(const Ref<SceneObject>& object, Vector2 fraction = Vector2(0.5f));

    void Press(Vector2 at);
    /// In even steps, one a frame.
    void MoveTo(Vector2 to, int frames = 4);
    void Release();
    void Tap(Vector2 at);
    void Tap(const Ref<SceneObject>& object) { Tap(On(object)); }
    void Drag(Vector2 from, Vector2 to, int frames = 4);

private:
    std::optional<Application>& application;
    int id;
    Vector2 position;
};

}
