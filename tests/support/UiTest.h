#pragma once

#include "engine/ui/canvas/Canvas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Finger.h"

namespace Corvane::Engine {

/// A test with a canvas of 1080 x 1920 units on the screen of 540 x 960 pixels, and a finger.
class UiTest : public EngineTest {
public:
    /// Puts the objects, a YAML map by name, on a new canvas and runs a frame.
    void Show(const std::string& objects) {
        canvas = Spawn("{Canvas: {}, children: {" + objects + "}}");
        Frames();
    }

    Ref<SceneObject> Named(std::string_view name) const { return canvas->FindDescendant(name); }
    template <class T> Ref<T> Get(std::string_view name) const { return Named(name)->GetComponent<T>(); }

    /// An object's rectangle in canvas units from the bottom left, rounded.
    Rect Area(std::string_view name) const {
        const Rect pixels = Get<RectTransform>(name)->ScreenRect();
        const float scale = canvas->GetComponent<Canvas>()->ScaleFactor();
        return Rect::FromMinMax(glm::round(pixels.Min() / scale), glm::round(pixels.Max() / scale));
    }

    Ref<SceneObject> canvas;
    Finger finger{application};
};

}
