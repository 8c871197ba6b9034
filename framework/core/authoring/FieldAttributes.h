#pragma once

#include "framework/core/enums/EnumBase.h"

#include <any>
#include <optional>

// Marks that tell a tool how to present a field or a method: `.Mark(HelpAttribute{"In seconds"})`. The game reads none.
namespace Corvane::Framework {

enum class ConditionOperator { And, Or };

/// The field's presentation depends on whether another field's value matches.
struct ConditionalAttribute {
    /// Without a list, whether `query` is missing; with an empty one, whether it is true; else whether it is listed.
    template <class T> bool Matches(const std::optional<T>& query) const {
        if (!WhenValues || !query) return !WhenValues && !query;
        if constexpr (std::is_same_v<T, bool>) {
            if (WhenValues->empty()) return *query;
        }
        return std::ranges::any_of(*WhenValues,
                                   [&](const std::any& value) { return std::any_cast<T>(value) == *query; });
    }

    /// Empty for "always".
    std::string DependingOnField;
    std::optional<std::vector<std::any>> WhenValues;
    ConditionOperator conditionOperator = ConditionOperator::And;
};

struct ShowIfAttribute : ConditionalAttribute {};
struct HideIfAttribute : ConditionalAttribute {};
struct HideAttribute : HideIfAttribute {};
struct DisabledIfAttribute : ConditionalAttribute {};
struct EnabledIfAttribute : ConditionalAttribute {};
struct ReadOnlyAttribute : ConditionalAttribute {};

/// Hidden while the other field holds an object, or with `invert` while it holds none.
struct HideIfObjectSetAttribute : ConditionalAttribute {
    explicit HideIfObjectSetAttribute(std::string dependingOnField, bool invert = false)
        : ConditionalAttribute{std::move(dependingOnField), std::vector<std::any>{invert}} {}
};

struct DeprecatedAttribute {
    static constexpr const char* DEFAULT_MESSAGE =
        "This script is deprecated. Please remove it from all objects that use it and delete the script.";
    std::string message = DEFAULT_MESSAGE;
};

/// Labels the elements of a list, numbered from the offset.
struct ElementNameAttribute {
    std::string name;
    int StartIndexOffset = 0;
};

/// A list indexed by an enumeration, and an integer that is a set of its flags.
template <class E>
    requires std::is_enum_v<E>
struct EnumAsIndexAttribute {};
template <class E> struct EnumMaskAttribute {};

enum class MessageIconType { None, Info, Warning, Error };

struct HelpAttribute {
    static constexpr int DEFAULT_LINE_COUNT = 2;

    std::string message;
    MessageIconType messageType = MessageIconType::None;
    int lineCount = DEFAULT_LINE_COUNT;
};
struct HelpBoxAttribute : HelpAttribute {};

enum class MaterialPropertyType { Color, Vector, Float, Range, TexEnv };
enum class AnimatorParameterKind { Float, Int, Bool, Trigger };

// Texts that name something.
struct MaterialPropertyAttribute {
    std::vector<MaterialPropertyType> Types;
};
struct AnimatorParameterAttribute {
    std::vector<AnimatorParameterKind> types;
};
struct AnimatorStateAttribute {};

struct PasswordAttribute {};
struct TemplatesOnlyAttribute {};
struct SingleLayerAttribute {};
struct PaletteFilterAttribute {};

struct ToolbarButtonAttribute {
    int Order = 0;
    std::string Label;
    std::string GroupID;
};
struct ToolbarToggleAttribute : ToolbarButtonAttribute {};
struct GroupedToolbarButtonAttribute {
    std::string Group;
    int Order = 0;
    std::string Label;
};

enum class EnumDrawType { Dropdown, AsReference, MultiDropDown, AdvancedDropDown };

/// An enum item with a colour of its own in a tool's lists.
class IEnumItemColor {
public:
    virtual ~IEnumItemColor() = default;
    virtual Engine::Color Color() const = 0;
};

/// Narrows the items that a field offers.
class IEnumItemFilter {
public:
    virtual ~IEnumItemFilter() = default;
    virtual void Filter(std::vector<Ref<EnumItem>>& items) const = 0;
};

struct EnumEditorOptionsAttribute {
    EnumDrawType DrawType = EnumDrawType::AdvancedDropDown;
    bool ShowAddButton = true;
    bool ShowGotoButton = true;
    bool CanBeNull = true;
    std::shared_ptr<IEnumItemFilter> Filter;
    EnumSortType SortType = EnumSortType::None;
};

}
