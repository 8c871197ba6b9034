/*
 * Parses, checks and calls a method that content names as text. The parser splits the text into
 * target and action, OnValidate looks the method up without calling it, and Invoke looks it up
 * afresh for each call.
 */
#include "engine/animation/Callback.h"

#include "engine/animation/clip/PropertyBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {
namespace {

bool ParseCallback(ValueReader& reader, const Value& value, Callback& callback) {
    if (value.IsMap()) return false;
    callback = {};
    // Null gives an empty callback, which Invoke skips.
    if (value.IsNull()) return true;
    const std::string text = reader.Get<std::string>(value);
    const size_t split = text.rfind('.');
    // Only the last dot splits: "Stage.Curtain.Open" gives the target "Stage.Curtain" and the
    // action "Open". Without a dot the whole text is the action and the target stays unset.
    if (split != text.npos) reader.Read(Value::Text(text.substr(0, split), value.location), callback.target);
    callback.action = text.substr(split == text.npos ? 0 : split + 1);
    return true;
}

Ref<Object> TargetOf(const Callback& callback, const Component& holder) {
    // Goes by whether a target was ever set, not whether it still lives: one that is gone must not
    // fall back to the holder's object.
    return callback.target.WasSet() ? callback.target : Ref<Object>(holder.Owner());
}

}

void Callback::Reflect(TypeBuilder<Callback>& type) {
    type.Field("target", &Callback::target).Field("action", &Callback::action).Parser(ParseCallback);
}

void Callback::Invoke(const Component& holder) const {
    if (!IsSet()) return;
    // The lookup throws when the method isn't there, so it belongs inside the guard too.
    if (const Ref<Object> on = TargetOf(*this, holder)) Log::Guarded(action, [&] { FindMethod(on, action)(); });
}

void Callback::OnValidate(Validation& validation) const {
    if (!IsSet()) {
        validation.Expect(!target.WasSet(), "the callback names an object but no action of it");
        return;
    }
    const auto* holder = dynamic_cast<const Component*>(&validation.Subject());
    if (!target.WasSet() && !holder) return validation.Error("the callback '{}' names no object", action);
    try {
        FindMethod(target.WasSet() ? target : Ref<Object>(holder->Owner()), action);
    } catch (const std::exception& error) {
        validation.Error("{}", error.what());
    }
}

}
