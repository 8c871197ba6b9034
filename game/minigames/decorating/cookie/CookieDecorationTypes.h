/*
 * Declares the call that registers the cookie game's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterCookieDecorationTypes();

}
