/*
 * Turns a source entry into the plain value it stands for. An Expander walks the body, fills in
 * `$` names, repeats what has `each`, drops what fails its `if`, and lays a map's own fields over
 * what its `use` brings in. Every used entry gets an Expander of its own, which sees its own
 * parameters and not the user's variables. Most mistakes are reported at their place in the source
 * and the walk goes on, so one run can show several.
 */
#include "tools/bake/source/Expansion.h"

#include "engine/core/Error.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "tools/bake/source/Expression.h"

namespace Corvane::Bake {
namespace {

// Limits how deeply uses and constants may nest, which is also how a circle among them is found.
constexpr int DeepestUse = 24;
constexpr double MostRepeats = 10000;

std::vector<std::string> KeysOf(const Value& map) {
    std::vector<std::string> keys;
    for (const Value& entry : map.items) keys.push_back(entry.key);
    return keys;
}

/// Rewrites `MeshRenderer: Tin` as `MeshRenderer: {mesh: Tin}`, so that it can be merged with a map.
void SpellOutShorthand(Value& entry) {
    if (entry.IsMap() || entry.IsNull()) return;
    // A key may carry a suffix after '#', which is not part of the type's name. A type without a
    // shorthand takes that of its nearest base that has one.
    const TypeInfo* type = Types::Find(std::string_view(entry.key).substr(0, entry.key.find('#')));
    while (type && type->shorthand.empty()) type = type->Base();
    if (!type) return;
    Value map = Value::Map(entry.location);
    map.key = entry.key;
    // The key and location are copied above, before the entry is moved into the map that replaces
    // it.
    map.Set(type->shorthand, std::move(entry));
    entry = std::move(map);
}

/// Lays the entries of `changes` over those of `base`.
void Merge(Value& base, Value changes) {
    if (changes.IsNull()) return;
    if (!changes.IsMap()) return changes.location.Error("only a map can be used or overridden");
    for (Value& change : changes.items) {
        const bool appends = change.key.ends_with('+');
        // A key ending in '+' names the field without it: `tags+: [b]` over `tags: [a]` gives `[a,
        // b]`.
        Value* old = base.Find(appends ? change.key.substr(0, change.key.size() - 1) : change.key);
        if (old && appends && old->IsList() && change.IsList()) {
            std::ranges::move(change.items, std::back_inserter(old->items));
        } else if (old && change.IsText() && change.text == "remove") {
            base.Take(change.key);
        } else if (old && !appends) {
            // With both written out, `MeshRenderer: Tin` keeps its mesh when the change sets
            // another field of it.
            SpellOutShorthand(*old);
            SpellOutShorthand(change);
            // Maps merge field by field, and a null change leaves an old map as it was. Other
            // values, lists among them, are replaced whole.
            const bool merges = old->IsMap() && (change.IsMap() || change.IsNull());
            old->location = change.location;
            merges ? Merge(*old, std::move(change)) : void(*old = std::move(change));
        } else {
            base.Set(std::string(change.key), change);
        }
    }
}

/// The `children` map that holds the shallowest object at the end of a path such as "Lid/Knob".
Value* FindHolder(Value& object, std::string_view path, std::vector<std::string>& seen) {
    const std::string_view name = path.substr(0, path.find('/'));
    // Breadth first, so that a nearer object wins over a deeper one of the same name.
    for (std::deque<Value*> queue{&object}; !queue.empty(); queue.pop_front()) {
        Value* children = queue.front()->Find("children");
        if (!children) continue;
        if (Value* child = children->Find(name)) {
            // The rest of the path is searched at any depth below this child; there is no return
            // to another child of the same name.
            return name == path ? children : FindHolder(*child, path.substr(name.size() + 1), seen);
        }
        for (Value& child : children->items) {
            seen.push_back(child.key);
            queue.push_back(&child);
        }
    }
    return nullptr;
}

void Override(Value& object, Value overrides) {
    for (Value& change : overrides.items) {
        std::vector<std::string> seen;
        Value* holder = FindHolder(object, change.key, seen);
        if (!holder) {
            change.location.Error("there is no object '{}' to override.{}", change.key, Suggestion(change.key, seen));
            continue;
        }
        Value patch;
        // A map with just the last name of the path lets Merge do the work, so `Lid/Knob: remove`
        // takes Knob out of the children that hold it.
        patch.Set(change.key.substr(change.key.rfind('/') + 1), change);
        Merge(*holder, std::move(patch));
    }
}

/// Expands the text of one entry, with that entry's variables.
class Expander {
public:
    Expander(const Sources& sources, const SourceEntry& entry, std::string kind, int depth)
        : sources(sources), entry(entry), kind(std::move(kind)), depth(depth) {}

    // Defaults are expanded in order, so one may use the parameters before it. Given arguments are
    // taken as they are, since Inherit has expanded them with the user's variables.
    Value Run(const Value& arguments) {
        for (const Value& parameter : entry.body["params"].items) {
            const Value* given = arguments.Find(parameter.key);
            variables.Set(parameter.key, given ? *given : ExpandValue(parameter));
        }
        return ExpandValue(entry.body);
    }

private:
    Value Lookup(std::string_view name) const {
        // Variables come first, so a parameter hides a constant of the same name.
        if (const Value* variable = variables.Find(name)) return *variable;
        if (const Value* constant = sources.Constants().Find(name)) {
            if (depth > DeepestUse) throw Error("${} is defined by itself", name);
            // A fresh Expander has no variables, so a constant can refer to other constants but
            // not to parameters or loops.
            return Expander(sources, entry, kind, depth + 1).ExpandValue(*constant);
        }
        std::vector<std::string> names = KeysOf(variables);
        std::ranges::copy(KeysOf(sources.Constants()), std::back_inserter(names));
        throw Error("there is no parameter or constant '{}'.{}", name, Suggestion(name, names));
    }

    Value ExpandValue(const Value& value) {
        if (value.IsMap()) return ExpandMap(value);
        if (value.IsList()) {
            Value list{.kind = Value::Kind::List, .location = value.location};
            for (const Value& element : value.items) AddRepeated(element, list);
            return list;
        }
        if (value.text.find('$') == std::string::npos) return value;
        try {
            return Substitute(value, [this](std::string_view name) { return Lookup(name); });
        } catch (const Error& error) {
            // Lookup throws because it does not know the place; here it is known, and the text
            // stays unexpanded.
            value.location.Error("{}", error.what());
            return value;
        }
    }

    Value ExpandMap(const Value& map) {
        const bool inherits = map.Find("use");
        Value own = Value::Map(map.location);
        for (const Value& item : map.items) {
            // `with` and `overrides` are ordinary fields in a map without `use`, and `params` is
            // one anywhere but at the top of the entry. The top is told by its address, so the
            // body must be passed on by reference.
            const bool isDirective = item.key == "each" || item.key == "if" ||
                                     (item.key == "params" && &map == &entry.body) ||
                                     (inherits && (item.key == "use" || item.key == "with" || item.key == "overrides"));
            if (!isDirective) AddRepeated(item, own);
        }
        if (!inherits) return own;

        // From weakest to strongest: what is inherited, the map's own fields, then the overrides,
        // which can therefore reach children that the map itself added.
        Value result = Inherit(map);
        Merge(result, std::move(own));
        Override(result, ExpandValue(map["overrides"]));
        return result;
    }

    Value Inherit(const Value& map) {
        std::vector<std::string> kinds{kind, "Fragment"};
        if (kind == "Scene") kinds = {"Template", "Fragment"};
        // Only the top of an entry may build on a whole scene.
        if (kind == "Scene" && &map == &entry.body) kinds.push_back("Scene");

        const Value names = ExpandValue(map["use"]);
        const Value arguments = ExpandValue(map["with"]);
        std::vector<std::string> parameters;
        Value result = Value::Map(map.location);
        for (const Value& name : names.IsText() ? std::span(&names, 1) : std::span(names.items)) {
            const SourceEntry* base = sources.Find(kinds, name, &entry);
            if (base && depth > DeepestUse) name.location.Error("'{}' uses itself", name.text);
            // Returns before the arguments are checked, as those meant for the missing entry would
            // be reported too.
            if (!base || depth > DeepestUse) return result;
            // Every used entry gets all the arguments, so one is unknown only if none of them has
            // such a parameter.
            std::ranges::copy(KeysOf(base->body["params"]), std::back_inserter(parameters));
            Value inherited = Expander(sources, *base, kind, depth + 1).Run(arguments);
            // A GUID identifies one entry, so it must not pass to those that use it.
            inherited.Take("guid");
            // Later names are laid over earlier ones.
            Merge(result, std::move(inherited));
        }
        for (const Value& argument : arguments.items) {
            if (std::ranges::find(parameters, argument.key) != parameters.end()) continue;
            argument.location.Error("there is no parameter '{}'.{}", argument.key,
                                    Suggestion(argument.key, parameters));
        }
        return result;
    }

    /// Adds an element or entry once for each combination of its loops, from the one at `loop` on.
    void AddRepeated(const Value& item, Value& into, size_t loop = 0) {
        const Value& loops = item["each"];
        if (loop == 0 && !loops.IsNull() && !loops.IsMap()) return loops.location.Error("write 'each: {{i: 3}}'");
        // Also the way out for items without `each`, which have no loops to go through.
        if (loop == loops.items.size()) return Add(item, into);

        // Expanded inside the outer loops, so a loop may depend on them: `{i: 3, j: $i}` makes 0 +
        // 1 + 2 = 3 copies.
        Value values = ExpandValue(loops.items[loop]);
        if (values.IsText()) {
            const double count = values.AsNumber().value_or(-1);
            if (count < 0 || count > MostRepeats) return values.location.Error("'each' needs a count or a list");
            // A count becomes the list from 0 to one less than it.
            for (int i = 0; i < count; ++i) values.items.push_back(Value::Of(i));
        }
        // Put back afterwards, so that loop variables do not reach the item's neighbours and
        // hidden ones return.
        const Value outer = variables;
        for (size_t i = 0; i < values.items.size(); ++i) {
            // Set before the loop's own variable, so a loop that is itself named `index` keeps its
            // value.
            variables.Set("index", Value::Of(i));
            variables.Set(loops.items[loop].key, values.items[i]);
            AddRepeated(item, into, loop + 1);
        }
        variables = outer;
    }

    void Add(const Value& item, Value& into) {
        // Tested for each copy, with the loop variables set, so a condition can skip single
        // rounds.
        if (item.Find("if") && !IsTrue(ExpandValue(item["if"]))) return;
        Value value = ExpandValue(item);
        value.key = into.IsMap() ? ExpandValue(Value::Text(item.key, item.location)).text : "";
        // Looks for a clash where a `$` changed the name or a loop repeats it: `Leg$i` gives Leg0
        // and Leg1, but a plain `Leg` under `each` would come twice.
        if (value.key != item.key || item.Find("each")) {
            if (into.Find(value.key))
                item.location.Error("'{}' is given twice; put a $ variable in its name", value.key);
        }
        into.items.push_back(std::move(value));
    }

    const Sources& sources;
    const SourceEntry& entry;
    /// That of the entry being baked, which decides what `use` may name.
    const std::string kind;
    // How many uses and constants lie between the baked entry and this one.
    const int depth;
    // The entry's parameters and the variables of the loops being run.
    Value variables;
};

}

// Without arguments, the entry's own parameters take their defaults.
Value Expand(const Sources& sources, const SourceEntry& entry) {
    return Expander(sources, entry, entry.kind, 0).Run({});
}

}
