#pragma once

#include "engine/core/Delegate.h"

/// The stack of what the back key does. Only the action registered last runs, and it stays until it is deregistered.
namespace Corvane::Project::BackButtonUtility {

void Register(Action<> callback);
void Deregister(const Action<>& callback);
/// The key went down in this frame.
bool IsBackButtonPressed();
/// Starts to watch the key; a second call does nothing. `Register` calls it.
void InitializeOnLoad();

}
