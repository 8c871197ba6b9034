/*
 * Holds the parts of the window helpers that need no template: the error for a wrong context and a
 * delayed close.
 */
#include "game/ui/windows/WindowWithContext.h"

#include "framework/core/routines/Routine.h"
#include "framework/ui/windows/WindowID.h"

namespace Corvane::Project {

void WindowUtilities::ThrowInvalidContext(const Window& window, const AnyObject& context,
                                          const std::type_info& expected) {
    const std::string& name = window.ID()->Name();
    if (!context) throw ArgumentError("No context has been passed while window {} requires one", name);
    // Null is ruled out above, so typeid can follow the reference to the object's actual class,
    // not Object.
    const Object& given = *context;
    throw Error("Received invalid context. Expected '{}' but got '{}' on window {}", DottedTypeName(expected),
                DottedTypeName(typeid(given)), name);
}

void WindowUtilities::CloseAfterSeconds(const Ref<Window>& window, float seconds, Action<> callback) {
    // Captures copies, since the routine runs this after the function has returned and its
    // arguments are gone.
    const auto close = [window, callback] {
        window->Close();
        callback();
    };
    Routine::WaitForSeconds(seconds, {window, close});
}

}
