/*
 * Declares the one function that registers the avatar creation types.
 */
#pragma once

namespace Corvane::Project {

void RegisterAvatarCreationTypes();

}
