/*
 * Keeps a list of the enabled snapping points and lets each look there for a partner to join. A
 * search tests kind, existing partner and distance, and changes nothing; linking is a separate
 * step, which writes the partner on both points. Whether a point is linked feeds back into the
 * distance test, since a linked point uses its wider radius.
 */
#include "game/minigames/decorating/objects/SnappingPoint.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {
namespace {

// In the order in which the points were enabled, which is also the order of the search.
AppStatic<std::vector<Ref<SnappingPoint>>> activeSnappingPoints;

}

void SnappingPoint::Reflect(TypeBuilder<SnappingPoint>& type) {
    type.Base<Component>().Field("connectionType", &SnappingPoint::connectionType).Shorthand();
    type.Field("pinVisual", &SnappingPoint::pinVisual);
    type.Field("snapRadius", &SnappingPoint::snapRadius).Field("unsnapRadius", &SnappingPoint::unsnapRadius);
}

void SnappingPoint::OnValidate(Validation& validation) {
    validation.Expect(snapRadius >= 0 && unsnapRadius >= 0, "its radii can't be negative");
}

void SnappingPoint::OnEnable() {
    if (pinVisual) pinVisual->SetActive(connectionType == ConnectionType::Male);
    activeSnappingPoints->push_back(this);
}

void SnappingPoint::OnDisable() {
    std::erase(*activeSnappingPoints, this);
}

bool SnappingPoint::CanConnectTo(const SnappingPoint& other) const {
    if (!CanConnect(connectionType, other.connectionType)) return false;
    // A taken point is refused, but the present partner passes, so this also tells whether an
    // existing link still holds.
    if (other.IsConnected() && other.pointConnectedTo != this) return false;
    // If the other point isn't male, this one decides. With the default radii, a distance of 0.1
    // is too far for a free point (0.09) but still holds a linked one (0.12). A radius of zero
    // never connects, as the comparison is strict.
    const SnappingPoint& deciding = other.connectionType == ConnectionType::Male ? other : *this;
    return Distance(Position(), other.Position()) < deciding.CurrentSnappingRadius();
}

Ref<SnappingPoint> SnappingPoint::FindOtherPointToSnapTo(std::span<const Ref<SnappingPoint>> ignore) const {
    for (const Ref<SnappingPoint>& other : *activeSnappingPoints) {
        if (other != this && std::ranges::find(ignore, other) == ignore.end() && CanConnectTo(*other)) return other;
    }
    return nullptr;
}

void SnappingPoint::Connect(const Ref<SnappingPoint>& otherPoint) {
    // Joining the same partner again leaves the link alone. An empty argument gets past this line
    // to the disconnect below.
    if (otherPoint && pointConnectedTo == otherPoint) return;
    Disconnect();
    if (!otherPoint) return;
    pointConnectedTo = otherPoint;
    otherPoint->pointConnectedTo = this;
}

void SnappingPoint::Disconnect() {
    // The own side is cleared first, while the local reference still leads to the partner whose
    // side is cleared next.
    if (const auto partner = std::exchange(pointConnectedTo, nullptr)) partner->pointConnectedTo = nullptr;
}

}
