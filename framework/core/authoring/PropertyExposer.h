#pragma once

#include "engine/scene/Component.h"
#include "framework/core/authoring/IPreventHiding.h"

namespace Corvane::Framework {

enum class DrawType { Gizmos, GizmosSelected, SceneGUI };

namespace DrawTypeUtility {
inline constexpr std::array All{DrawType::Gizmos, DrawType::GizmosSelected, DrawType::SceneGUI};
std::string_view ToShortString(DrawType drawType);
}

/// Lists, for tools, which fields of a template are worth showing and which of its components draw aids.
class PropertyExposer final : public Component, public IPreventHiding {
public:
    /// A field, by its dotted path inside an object.
    struct Property {
        static void Reflect(TypeBuilder<Property>& type);

        bool IsValid() const { return target && !path.empty(); }
        /// Not valid for a path without a dot.
        Property GetParent() const;
        /// The other's path starts with this one's.
        bool IsDescendant(const Property& other) const {
            return target == other.target && other.path.starts_with(path);
        }
        std::vector<Property> GetAncestors(bool includeSelf) const;
        bool operator==(const Property&) const = default;

        Ref<Object> target;
        std::string path;
    };

    enum class EntryType { Invalid, ExposedProperty, Heading };

    struct PropertyEntry {
        static void Reflect(TypeBuilder<PropertyEntry>& type);

        EntryType type = EntryType::Invalid;
        std::string displayName;
        Property property;
        bool hidden = false;
    };

    struct DrawEntry {
        static void Reflect(TypeBuilder<DrawEntry>& type);

        Ref<Component> component;
        /// One bit for each `DrawType`.
        int drawTypes = 0;
    };

    static void Reflect(TypeBuilder<PropertyExposer>& type);

    const std::vector<PropertyEntry>& PropertyEntries() const { return propertyEntries; }
    bool IsExposed(const Property& property) const;
    void Expose(const Property& property);
    void Conceal(const Property& property);

    const std::vector<DrawEntry>& DrawEntries() const { return drawEntries; }
    bool HasDrawType(const Ref<Component>& component, DrawType drawType) const;
    /// Entries that are left with no bit, or whose component is gone, are removed.
    void SetDrawType(const Ref<Component>& component, DrawType drawType, bool on);
    void AddDrawType(const Ref<Component>& component, DrawType drawType) { SetDrawType(component, drawType, true); }
    void RemoveDrawType(const Ref<Component>& component, DrawType drawType) { SetDrawType(component, drawType, false); }

private:
    std::vector<PropertyEntry> propertyEntries;
    std::vector<DrawEntry> drawEntries;
};

}
