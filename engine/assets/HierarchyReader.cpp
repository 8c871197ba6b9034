/*
 * Builds scene objects and their components from nested maps in two passes. The first creates the
 * whole tree and queues each component with its description; the second fills the components, so a
 * reference can name an object that stands later in the content. Such a reference is looked up
 * near the component first, then further out, and then among the assets. The queue isn't cleared
 * by the second pass, as labels are matched against it.
 */
#include "engine/assets/HierarchyReader.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Scene.h"

namespace Corvane::Engine {
namespace {

using Objects = std::vector<SceneObject*>;

/// The text before the first `separator` and the text after it.
std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    // `a/b/c` gives `a` and `b/c`. Without a separator the whole text comes first and the second
    // part is empty.
    return {text.substr(0, at), at == text.npos ? "" : text.substr(at + 1)};
}

Objects ChildrenOf(const Objects& parents) {
    Objects children;
    for (const SceneObject* parent : parents) {
        for (const auto& child : parent->OwnedChildren()) children.push_back(child.get());
    }
    return children;
}

/// Follows `path` from the shallowest of `level` and its descendants that it leads anywhere from.
Objects Descend(Objects level, std::string_view path, FunctionRef<bool(SceneObject&)> fits) {
    const auto [name, rest] = SplitAt(path, '/');
    Objects found;
    // Goes deeper only while nothing is found, and returns all the hits of that level, so the
    // caller can see when a name is ambiguous.
    for (; found.empty() && !level.empty(); level = ChildrenOf(level)) {
        for (SceneObject* object : level) {
            if (object->Name() != name) continue;
            if (rest.empty() && fits(*object)) found.push_back(object);
            // The rest may lie at any depth below: `Table/Leg` also finds a `Leg` inside
            // `Table/Frame`.
            if (!rest.empty()) std::ranges::copy(Descend(ChildrenOf({object}), rest, fits), std::back_inserter(found));
        }
    }
    return found;
}

}

SceneObject& HierarchyReader::AddObject(std::string name, const Value& description, SceneObject* parent) {
    objectNames.push_back(name);
    SceneObject& object = builder.AddObject(std::move(name), parent);
    // Only a starting value, as the object's own fields are read later.
    if (parent) object.SetLayer(parent->Layer());
    // Null is allowed and gives a bare object. Anything else that isn't a map is logged, and the
    // object stays in the tree without components or children.
    if (!description.IsMap() && !description.IsNull()) {
        description.location.Error("the object '{}' must be a map", object.Name());
        return object;
    }

    Value own = Value::Map(description.location);
    for (const Value& entry : description.items) {
        if (entry.key == "children") continue;
        // A capital letter marks a component; other keys are fields of the object itself. A key
        // such as `Light#2` asks for a `Light`, and the full key serves as its label.
        if (entry.key.empty() || !std::isupper(uint8_t(entry.key.front()))) {
            own.items.push_back(entry);
            continue;
        }
        const std::string_view typeName = SplitAt(entry.key, '#').first;
        const TypeInfo* type = Types::Find(typeName);
        if (type && type->createObject && type->IsA(TypeOf<Component>())) {
            // Keeps a pointer into the description, which must therefore outlive the reading of
            // the components and the use of their labels.
            pending.push_back({&HierarchyBuilder::AddComponent(object, *type), &entry});
        } else {
            entry.location.Error("there is no component '{}'.{}", typeName,
                                 Types::Suggest(typeName, TypeOf<Component>()));
        }
    }
    ReadFields(own, object);
    // Comes after the object's own fields, so that children copy a layer that those may have set.
    AddChildren(description["children"], &object);
    return object;
}

void HierarchyReader::AddRoots(const Value& sceneDescription) {
    for (const Value& entry : sceneDescription.items) {
        if (entry.key != "children") entry.location.Error("a scene has only 'children', not '{}'", entry.key);
    }
    AddChildren(sceneDescription["children"], nullptr);
}

void HierarchyReader::AddChildren(const Value& children, SceneObject* parent) {
    if (!children.IsMap() && !children.IsNull()) return children.location.Error("'children' maps names to objects");
    for (const Value& child : children.items) AddObject(child.key, child, parent);
}

void HierarchyReader::ReadComponents() {
    for (const Pending& entry : pending) {
        // Caught one by one, so a component that fails doesn't stop the ones after it.
        try {
            ReadObject(*entry.fields, *entry.component);
        } catch (const std::exception& error) {
            entry.fields->location.Error("{}", error.what());
        }
    }
}

Object* HierarchyReader::Pick(SceneObject& object, std::string_view label, const ValueType& reference) const {
    if (label.empty()) return AssetLibrary::Adapt(&object, reference);
    for (const auto& [component, fields] : pending) {
        // Labels are compared with the whole key, so `Light` doesn't match `Light#2`.
        if (component->Owner() == &object && fields->key == label && reference.Accepts(component.Get())) {
            return component.Get();
        }
    }
    return nullptr;
}

Objects HierarchyReader::Roots() const {
    Objects roots;
    for (const Ref<SceneObject>& root : scene.Roots()) roots.push_back(root.Get());
    return roots;
}

Objects HierarchyReader::Locate(SceneObject& holder, std::string_view path,
                                FunctionRef<bool(SceneObject&)> fits) const {
    const auto [first, rest] = SplitAt(path, '/');
    // A leading `.` or `..` fixes the start and rules out the wider search below: `../Door` looks
    // only under the holder's parent, and finds nothing if there is no parent.
    if (first == "." || first == "..") {
        SceneObject* start = first == "." ? &holder : holder.Parent().Get();
        if (!start) return {};
        if (rest.empty()) return fits(*start) ? Objects{start} : Objects();
        return rest.starts_with("..") ? Locate(*start, rest, fits) : Descend(ChildrenOf({start}), rest, fits);
    }
    // Widens from the holder to each ancestor in turn, so the nearest match wins over one
    // elsewhere in the scene; the search from all roots comes last.
    for (SceneObject* scope = &holder; scope; scope = scope->Parent().Get()) {
        if (Objects found = Descend({scope}, path, fits); !found.empty()) return found;
    }
    return Descend(Roots(), path, fits);
}

Object* HierarchyReader::Resolve(const Value& name, const ValueType& reference) {
    const TypeInfo& wanted = reference.type();
    // While an object's own fields are read, no component is the subject, so references there go
    // straight to the assets.
    const auto* component = dynamic_cast<Component*>(Subject());
    if (!component || name.text.starts_with('@') || wanted.IsA(TypeOf<Asset>())) {
        return AssetReader::Resolve(name, reference);
    }

    SceneObject& holder = *component->Owner();
    // `Door/Hinge:Light#2` splits into the path `Door/Hinge` and the label `Light#2`.
    const auto [path, label] = SplitAt(name.text, ':');
    const Objects found =
        Locate(holder, path, [&](SceneObject& object) { return Pick(object, label, reference) != nullptr; });
    if (found.size() == 1) return Pick(*found.front(), label, reference);

    if (!found.empty()) {
        name.location.Error("'{}' could be {} or {}; write more of the path", name.text, found[0]->Path(),
                            found[1]->Path());
    } else if (!AssetLibrary::Get().Catalog().Candidates(name.text, wanted).empty()) {
        // Reached only when no scene object fits, so a fitting object hides an asset of the same
        // name.
        return AssetReader::Resolve(name, reference);
    } else if (const Objects unfit = Locate(holder, path, [](SceneObject&) { return true; }); !unfit.empty()) {
        // The second search accepts any object, to tell one that lacks the wanted component from a
        // name that doesn't exist.
        name.location.Error("{} has no {}", unfit.front()->Path(), label.empty() ? wanted.name : label);
    } else {
        name.location.Error("there is no object or template named '{}'.{}", path, Suggestion(path, objectNames));
    }
    return nullptr;
}

}
