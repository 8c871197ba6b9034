#pragma once

#include "engine/scene/SceneObject.h"
#include "game/minigames/core/storage/SerializedTransform.h"

#include <optional>

namespace Corvane::Engine {
class Sprite;
}

// What a clipboard can show. An item derives from `Object` too.
namespace Corvane::Project {

struct IClipboardItem {
    virtual ~IClipboardItem() = default;
    virtual Ref<Sprite> GetVisualSprite() const = 0;
    virtual Color GetColor() const = 0;
};

/// Something to tick off.
struct IClipboardTodoItem : virtual IClipboardItem {
    virtual bool IsCompleted() const = 0;
    virtual std::string GetDisplayAmount() const = 0;
};

/// A 3D model. Without a pose of its own it is sized to fit the board.
struct IClipboardGameObject : virtual IClipboardItem {
    /// A template; may be empty.
    virtual Ref<SceneObject> GetVisualGameObject() const = 0;
    virtual std::optional<SerializedTransform> GetTransformOverride() const = 0;
};

/// A model that turns with the player's work. Both are Euler angles.
struct IClipboardRotatableGameObject : virtual IClipboardGameObject {
    virtual Vector3 GetOffsetRotation() const = 0;
    virtual Vector3 GetBaseRotation() const = 0;
};

struct IClipboardText {
    virtual ~IClipboardText() = default;
    virtual const std::string& GetTerm() const = 0;
};

/// A line of text.
struct ClipboardText final : Object, IClipboardText {
    ClipboardText(std::string term = {}) : term(std::move(term)) {}
    const std::string& GetTerm() const override { return term; }
    bool operator==(const ClipboardText& other) const { return term == other.term; }

    std::string term;
};

class ExampleImageClipboardItem final : public Object, public virtual IClipboardItem {
public:
    explicit ExampleImageClipboardItem(Ref<Sprite> sprite) : sprite(std::move(sprite)) {}
    Ref<Sprite> GetVisualSprite() const override { return sprite; }
    Color GetColor() const override { return Color::White; }

private:
    Ref<Sprite> sprite;
};

/// What a colour formula comes to.
struct ClipboardColorOutputItem final : Object {
    Color color = Color::Clear;
    Ref<Sprite> sprite;
};

}
