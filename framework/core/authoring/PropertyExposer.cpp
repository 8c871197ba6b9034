/*
 * Queries and edits two lists stored with the component: field entries, matched by target and
 * path, and draw entries, each a bit mask for one component. Querying, exposing and concealing
 * share one predicate, so they agree on which entries stand for a field. Setting a draw type
 * creates the entry it needs and then sweeps out what is empty.
 */
#include "framework/core/authoring/PropertyExposer.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"

namespace Corvane::Framework {
namespace {

// Headings and invalid entries don't match, even with an equal property. The predicate keeps a
// reference, so `property` must outlive it.
auto Exposes(const PropertyExposer::Property& property) {
    return [&property](const PropertyExposer::PropertyEntry& entry) {
        return entry.type == PropertyExposer::EntryType::ExposedProperty && entry.property == property;
    };
}

}

std::string_view DrawTypeUtility::ToShortString(DrawType drawType) {
    switch (drawType) {
    case DrawType::Gizmos: return "Gizmos";
    case DrawType::GizmosSelected: return "Selected";
    case DrawType::SceneGUI: return "Scene GUI";
    }
    throw ArgumentError("Out of range: drawType");
}

void PropertyExposer::Property::Reflect(TypeBuilder<Property>& type) {
    type.Field("target", &Property::target).Field("path", &Property::path);
}

PropertyExposer::Property PropertyExposer::Property::GetParent() const {
    const size_t dot = path.rfind('.');
    // "a.b.c" gives "a.b"; "a" gives an empty property, whose missing target ends the loop in
    // `GetAncestors`.
    return dot == path.npos ? Property() : Property{target, path.substr(0, dot)};
}

std::vector<PropertyExposer::Property> PropertyExposer::Property::GetAncestors(bool includeSelf) const {
    std::vector<Property> ancestors;
    if (includeSelf) ancestors.push_back(*this);
    for (Property above = GetParent(); above.IsValid(); above = above.GetParent()) ancestors.push_back(above);
    return ancestors;
}

void PropertyExposer::PropertyEntry::Reflect(TypeBuilder<PropertyEntry>& type) {
    type.Field("type", &PropertyEntry::type).Field("displayName", &PropertyEntry::displayName);
    type.Field("property", &PropertyEntry::property).Field("hidden", &PropertyEntry::hidden);
}

void PropertyExposer::DrawEntry::Reflect(TypeBuilder<DrawEntry>& type) {
    type.Field("component", &DrawEntry::component).Field("drawTypes", &DrawEntry::drawTypes);
}

void PropertyExposer::Reflect(TypeBuilder<PropertyExposer>& type) {
    type.Base<Component>().Field("propertyEntries", &PropertyExposer::propertyEntries);
    type.Field("drawEntries", &PropertyExposer::drawEntries);
}

bool PropertyExposer::IsExposed(const Property& property) const {
    return std::ranges::any_of(propertyEntries, Exposes(property));
}

void PropertyExposer::Expose(const Property& property) {
    if (!IsExposed(property)) propertyEntries.push_back({.type = EntryType::ExposedProperty, .property = property});
}

void PropertyExposer::Conceal(const Property& property) {
    // The copy lasts until the call is done. `property` may refer into `propertyEntries` itself,
    // where erasing moves other entries over it while the rest are still being compared.
    std::erase_if(propertyEntries, Exposes(Property(property)));
}

bool PropertyExposer::HasDrawType(const Ref<Component>& component, DrawType drawType) const {
    const auto entry = std::ranges::find(drawEntries, component, &DrawEntry::component);
    // The test for an empty handle matters, as an entry whose component is gone could match it.
    // `SceneGUI` is 2, so its bit is 4: a mask of 5 means `Gizmos` and `SceneGUI`.
    return component && entry != drawEntries.end() && (entry->drawTypes & 1 << int(drawType));
}

void PropertyExposer::SetDrawType(const Ref<Component>& component, DrawType drawType, bool on) {
    if (component == this) return;
    auto entry = std::ranges::find(drawEntries, component, &DrawEntry::component);
    if (entry == drawEntries.end()) entry = drawEntries.insert(entry, {component});
    const int bit = 1 << int(drawType);
    entry->drawTypes = on ? entry->drawTypes | bit : entry->drawTypes & ~bit;
    // Also drops the entry just inserted if the bit was being cleared or the component is empty.
    std::erase_if(drawEntries, [](const DrawEntry& each) { return !each.component || each.drawTypes == 0; });
}

}
