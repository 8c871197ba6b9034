#pragma once

#include "engine/scene/Component.h"
#include "services/profile/VistaraSdk.h"

namespace Corvane::Project {

/// Brings the platform's SDK up when the boot creates it.
class VistaraHost : public Component {
    void OnCreate() override { Services::VistaraSdk::Instance().Initialize(); }
};

}
