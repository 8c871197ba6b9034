/*
 * Resolves a path on an object to functions that read and write the value as floats, and a
 * method's name to a function that calls it. The path is taken apart from the left: first the
 * field or shader input, then names inside records, and whatever is left has to be a single
 * channel. Fields and methods are looked for on the target and its components by one shared
 * search. Lookups happen once, when binding; the resulting functions go straight to the value, and
 * failures to resolve are thrown as errors.
 */
#include "engine/animation/clip/PropertyBinding.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace Corvane::Engine {
namespace {

using ValueTypes::As;

/// The target, and the components of one that is a scene object.
std::vector<Object*> Candidates(Object& target) {
    // The target comes first, so that `FindHolder` returns its own member before two components
    // can make the name ambiguous.
    std::vector<Object*> candidates{&target};
    if (const auto* object = dynamic_cast<SceneObject*>(&target)) {
        for (const auto& component : object->OwnedComponents()) {
            Component& candidate = *component;
            // A component whose type isn't reflected has no names to search.
            if (TypeInfo::Find(typeid(candidate))) candidates.push_back(&candidate);
        }
    } else if (!dynamic_cast<Component*>(&target)) {
        throw Error("{} is not an object of this template or scene", target.Describe());
    }
    return candidates;
}

// Goes up through the base types, so that inherited methods are found and suggested too.
std::vector<std::string> MethodNames(const TypeInfo& type) {
    std::vector<std::string> names = type.Base() ? MethodNames(*type.Base()) : std::vector<std::string>();
    for (const MethodInfo& method : type.methods) names.push_back(method.name);
    return names;
}

/// The one candidate that has a member called `name`. The target's own member hides those of its components.
Object& FindHolder(Object& target, std::string_view kind, std::string_view name,
                   FunctionRef<std::vector<std::string>(const TypeInfo&)> namesOf) {
    std::vector<std::string> allNames;
    Object* holder = nullptr;
    for (Object* candidate : Candidates(target)) {
        const std::vector<std::string> names = namesOf(candidate->Type());
        allNames.insert(allNames.end(), names.begin(), names.end());
        if (std::ranges::find(names, name) == names.end()) continue;
        if (candidate == &target) return target;
        // The search goes on after a match in a component, because a second one must be reported;
        // otherwise the order of components would decide.
        if (holder) {
            throw Error("'{0}' could be of {1} or {2}; write 'Object:{1}.{0}'", name, holder->Type().name,
                        candidate->Type().name);
        }
        holder = candidate;
    }
    if (!holder) throw Error("{} has no {} '{}'.{}", target.Describe(), kind, name, Suggestion(name, allNames));
    return *holder;
}

// Cuts the first word and its dot off `path`: "emission.rate" gives "emission" and leaves "rate".
// The last word has no dot after it, so the length is capped and the path ends up empty.
std::string_view TakeWord(std::string_view& path) {
    const std::string_view word = path.substr(0, path.find('.'));
    path.remove_prefix(std::min(word.size() + 1, path.size()));
    return word;
}

/// How many floats stand for a value of the type; 0 if it can't be animated.
int ChannelsOf(const ValueType& type) {
    const std::type_info& id = *type.id;
    if (id == typeid(float) || id == typeid(bool) || id == typeid(int)) return 1;
    if (id == typeid(Vector2)) return 2;
    if (id == typeid(Vector3)) return 3;
    return id == typeid(Vector4) || id == typeid(Color) ? 4 : 0;
}

// `kind` and `channels` must describe what `value` points to. Anything but a bool or an integer is
// copied as bytes, so its type has to begin with that many floats in a row.
Vector4 Load(ValueKind kind, int channels, const void* value) {
    Vector4 numbers;
    if (kind == ValueKind::Bool)
        numbers.x = As<bool>(value) ? 1 : 0;
    else if (kind == ValueKind::Integer)
        numbers.x = float(As<int>(value));
    else
        std::memcpy(&numbers, value, channels * sizeof(float));
    return numbers;
}

// The way back from `Load`. A bool is true from 0.5 on and an integer is rounded, so keys that run
// evenly from 0 to 1 flip a bool halfway.
void Store(ValueKind kind, int channels, void* value, Vector4 numbers) {
    if (kind == ValueKind::Bool)
        As<bool>(value) = numbers.x >= 0.5f;
    else if (kind == ValueKind::Integer)
        As<int>(value) = RoundToInt(numbers.x);
    else
        std::memcpy(value, &numbers, channels * sizeof(float));
}

/// A value inside a field: the field's own, or one in the records that it holds.
struct NestedValue {
    const ValueType* type;
    size_t offset = 0;

    // Steps into the member `word` of the current record. What is kept is the distance from the
    // start of the field, not an address, because the accessors get the field's address anew on
    // each use.
    void Enter(std::string_view word, void* outermost) {
        char* const record = static_cast<char*>(outermost) + offset;
        const auto member = type->type().FindField(record, word);
        // The accessors reach the value by its offset alone, so a member that is a property is
        // refused.
        if (!member || member.info->property) {
            throw Error("{} has no plain field '{}'.{}", type->type().name, word,
                        Suggestion(word, type->type().FieldNames()));
        }
        // The object that has the member may lie further in than the record, and that distance
        // counts too: a record at 16, an object 8 further and a member at 4 give 28.
        offset += size_t(static_cast<char*>(member.object) - record) + member.info->offset;
        type = &member.info->Type();
    }
};

void SelectChannel(PropertyBinding& binding, std::string_view letter) {
    // `npos` is the largest number, so `min` picks the alphabet that has the letter: "g" gives 1.
    const size_t index = std::min(std::string_view("xyzw").find(letter), std::string_view("rgba").find(letter));
    // The length is tested because "xy" would be found at 0. A "z" on a Vector2 is index 2 of 2
    // channels and is refused, and a value of one channel has no parts.
    if (letter.size() != 1 || binding.channelCount == 1 || index >= size_t(binding.channelCount))
        throw Error("'{}' has no part '{}'", binding.name, letter);
    binding.firstChannel = int(index);
    binding.channelCount = 1;
}

// Takes the words that name the value off `path` and leaves the rest for the caller to read as a
// channel.
PropertyBinding BindField(Object& target, std::string_view& path) {
    const std::string_view fieldName = TakeWord(path);
    Object& holder = FindHolder(target, "field", fieldName, [](const TypeInfo& type) { return type.FieldNames(); });
    const Instance instance = InstanceOf(holder);
    const Member<FieldInfo> field = instance.type->FindField(instance.object, fieldName);

    PropertyBinding binding{.holder = &holder, .name = std::string(fieldName)};
    NestedValue value{&field.info->Type()};
    // Goes down one record for each word until it meets a type that has channels. A path that ends
    // at a record names nothing that can be animated.
    while (ChannelsOf(*value.type) == 0) {
        if (value.type->kind != ValueKind::Record || path.empty())
            throw Error("'{}' is not a bool, number, vector or colour", binding.name);
        const std::string_view word = TakeWord(path);
        field.info->Read(field.object, [&](void* outermost) { value.Enter(word, outermost); });
        binding.name += fmt::format(".{}", word);
    }

    const int channels = binding.channelCount = ChannelsOf(*value.type);
    const ValueKind kind = value.type->kind;
    // This is for the scene object's own rotation; a component's field of that name is handled as
    // plain numbers.
    binding.isRotation = dynamic_cast<SceneObject*>(&holder) && fieldName == "rotation";
    binding.get = [=] {
        Vector4 numbers;
        field.info->Read(field.object, [&](void* whole) {
            numbers = Load(kind, channels, static_cast<char*>(whole) + value.offset);
        });
        return numbers;
    };
    // `holder` refers to the object and not to a local, so the capture outlives this function, but
    // not the object.
    binding.set = [=, &holder](Vector4 numbers) {
        field.info->Modify(field.object, [&](void* whole) {
            Store(kind, channels, static_cast<char*>(whole) + value.offset, numbers);
        });
        // Comes after the write, so that the holder sees the new value when it reacts.
        holder.OnFieldsChanged();
    };
    return binding;
}

/// Overrides a shader's input for one renderer, leaving its material alone.
PropertyBinding BindShaderInput(const Ref<Object>& target, std::string_view name) {
    const auto object = target.As<SceneObject>();
    const Ref<Renderer> renderer = object ? object->GetComponent<Renderer>() : target.As<Renderer>();
    if (!renderer) throw Error("{} has no renderer to give '{}' to", target->Describe(), name);

    const ShaderProperty input(name);
    const auto get = [=] {
        // Until the renderer has an override the material's value is read, so a first reading
        // gives the look before animation.
        return renderer->properties.Has(input) ? renderer->properties.GetVector(input)
                                               : renderer->SharedMaterial()->GetVector(input);
    };
    const auto set = [=](Vector4 value) { renderer->properties.SetVector(input, value); };
    // An input counts as four channels here; "_Glow.x" is narrowed to one afterwards.
    return {.holder = renderer, .name = std::string(name), .get = get, .set = set, .channelCount = 4};
}

}

PropertyBinding PropertyBinding::Find(const Ref<Object>& target, std::string_view path) {
    // The chosen function also shortens `path`: "color.a" leaves "a", which becomes channel 3
    // alone, while "emission.rate" is used up when `rate` is a number.
    PropertyBinding binding =
        path.starts_with('_') ? BindShaderInput(target, TakeWord(path)) : BindField(*target, path);
    if (!path.empty()) SelectChannel(binding, path);
    return binding;
}

// The result holds the method and its object but not `target`, so it doesn't keep the object alive
// and has to be called while that exists.
std::function<void()> FindMethod(const Ref<Object>& target, std::string_view name) {
    const Instance instance = InstanceOf(FindHolder(*target, "method", name, &MethodNames));
    return [method = instance.type->FindMethod(instance.object, name)] { method.info->call(method.object); };
}

}
