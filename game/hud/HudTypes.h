/*
 * Declares the function that registers the HUD's types, without exposing them.
 */
#pragma once

namespace Corvane::Project {

void RegisterHudTypes();

}
