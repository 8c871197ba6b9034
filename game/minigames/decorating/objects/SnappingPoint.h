#pragma once

#include "engine/scene/Component.h"

#include <span>

namespace Corvane::Project {

enum class ConnectionType { Any, Male, Female };

/// Male fits female, and `Any` fits everything.
constexpr bool CanConnect(ConnectionType type, ConnectionType other) {
    return type == ConnectionType::Any || type != other;
}

/// A place where two pieces join. A piece that is dragged near is moved until the two points coincide, axes and all.
class SnappingPoint : public Component {
public:
    static void Reflect(TypeBuilder<SnappingPoint>& type);

    Project::ConnectionType ConnectionType() const { return connectionType; }
    /// A link holds a little further than it forms, so that it doesn't flicker.
    float CurrentSnappingRadius() const { return IsConnected() ? unsnapRadius : snapRadius; }
    float UnsnapRadius() const { return unsnapRadius; }
    const Matrix4& SnapMatrix() const { return Owner()->LocalToWorld(); }
    Vector3 Position() const { return Owner()->Position(); }
    Quaternion Rotation() const { return Owner()->Rotation(); }
    bool IsConnected() const { return bool(pointConnectedTo); }
    const Ref<SnappingPoint>& PointConnectedTo() const { return pointConnectedTo; }

    /// By kind, partner and distance; a male point's radius decides.
    bool CanConnectTo(const SnappingPoint& other) const;
    /// The earliest enabled point that will do, not the nearest.
    Ref<SnappingPoint> FindOtherPointToSnapTo(std::span<const Ref<SnappingPoint>> ignore) const;
    /// Unlinks its old partner first. With none, only that.
    void Connect(const Ref<SnappingPoint>& otherPoint);
    void Disconnect();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate(Validation& validation) override;

    Project::ConnectionType connectionType = Project::ConnectionType::Any;
    /// Shown on male points only.
    Ref<SceneObject> pinVisual;
    float snapRadius = 0.09f, unsnapRadius = 0.12f;
    Ref<SnappingPoint> pointConnectedTo;
};

}
