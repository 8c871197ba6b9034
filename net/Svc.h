#pragma once

#include "app/Svc.h"

namespace Corvane::Project {

class IJoinGate;
class INetworkSystem;

/// The handles to the network's services, with the application's.
namespace Svc {

inline constexpr ServiceHandle<IJoinGate> JoinGate;
inline constexpr ServiceHandle<INetworkSystem> NetworkSystem;

}
}
