/*
 * Declares the one call that registers the UI kit's types.
 */
#pragma once

namespace Corvane::Project {

void RegisterUiKitTypes();

}
