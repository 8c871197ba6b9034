/*
 * Defines the ids by which code and content refer to virtual cameras. The accessor templates are
 * instantiated with CameraID itself, so their entries are ids of this type, and the aliases give
 * each mini-game's set a name inside the class. An id is also the way to the live camera: it asks
 * VirtualCameraService once and then answers from its cached references.
 */
#pragma once

#include "generated/AssemblyCameraIDs.h"
#include "generated/CameraIDs.h"
#include "generated/ConveyorBeltMixingCameraIDs.h"
#include "generated/CookieDecoration.h"
#include "generated/EtchCameraIDs.h"
#include "generated/FlickingAssemblyCameraIDs.h"
#include "generated/FondantDecorationCameraIDs.h"
#include "generated/IngredientDistributionCameraIDs.h"
#include "generated/MixingCameraIDs.h"
#include "generated/MixingDunkCameraIDs.h"
#include "generated/ModelPaintingCameraIDs.h"
#include "generated/ModelingCameraIDs.h"
#include "generated/ModelingConnectingCameraIDs.h"
#include "generated/SculptingCameraIDs.h"
#include "generated/StackingCakesCameraIDs.h"
#include "generated/StencilPaintingCameraIDs.h"
#include "generated/TestIDs.h"
#include "presentation/cameras/IVirtualCamera.h"

namespace Corvane::Project {

// Declared only, since the header needs no more than references to it; CameraID.cpp includes the
// full type for the cast.
class StandardCamera;

/// Names a virtual camera: `CameraID::PreGameCamera()`, or `CameraID::MixingCameraIDs::Default()` for one of a
/// mini-game's set, which content writes as `MixingCameraIDs/Default`.
class CameraID : public EnumItem, public CameraIDsAccessors<CameraID> {
public:
    using AssemblyCameraIDs = AssemblyCameraIDsAccessors<CameraID>;
    using ConveyorBeltMixingCameraIDs = ConveyorBeltMixingCameraIDsAccessors<CameraID>;
    using CookieDecoration = CookieDecorationAccessors<CameraID>;
    using EtchCameraIDs = EtchCameraIDsAccessors<CameraID>;
    using FlickingAssemblyCameraIDs = FlickingAssemblyCameraIDsAccessors<CameraID>;
    using FondantDecorationCameraIDs = FondantDecorationCameraIDsAccessors<CameraID>;
    using IngredientDistributionCameraIDs = IngredientDistributionCameraIDsAccessors<CameraID>;
    using MixingCameraIDs = MixingCameraIDsAccessors<CameraID>;
    using MixingDunkCameraIDs = MixingDunkCameraIDsAccessors<CameraID>;
    using ModelPaintingCameraIDs = ModelPaintingCameraIDsAccessors<CameraID>;
    using ModelingCameraIDs = ModelingCameraIDsAccessors<CameraID>;
    using ModelingConnectingCameraIDs = ModelingConnectingCameraIDsAccessors<CameraID>;
    using SculptingCameraIDs = SculptingCameraIDsAccessors<CameraID>;
    using StackingCakesCameraIDs = StackingCakesCameraIDsAccessors<CameraID>;
    using StencilPaintingCameraIDs = StencilPaintingCameraIDsAccessors<CameraID>;
    using TestIDs = TestIDsAccessors<CameraID>;

    /// The camera that is registered under it; empty, with an error in the log, while there is none.
    Ref<IVirtualCamera> VirtualCamera();
    /// The same, if it is a standard camera.
    Ref<StandardCamera> GetStandardCamera();

private:
    // Looked up again once this camera is empty or reports itself destroyed, so an id outlives the
    // scenes that its cameras come from.
    Ref<IVirtualCamera> virtualCamera;
    // The cast result of VirtualCamera(), kept to save the cast on later calls. It stays empty for
    // a camera of another kind, and each call then tries again.
    Ref<StandardCamera> cachedStandardCamera;
};

/// Names a `TimelineCamera`.
class TimelineCameraID : public CameraID {
public:
    // A type of its own because the constructor of TimelineCamera asks for it; CremioCameraService
    // casts the general id to it.
    static void Reflect(TypeBuilder<TimelineCameraID>& type) { type.Base<CameraID>(); }
};

class CameraIDs : public Enum<CameraID> {};

}
