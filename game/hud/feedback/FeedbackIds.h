/*
 * Gives prompts and gestures their id types by drawing generated id groups, one header each, into
 * two classes. Each alias binds a generated accessor template to the class itself, which turns the
 * group into a nested name and lets both kinds be written in one style. A new group therefore
 * needs its include and its alias together. Prompts have an avatar creation group that gestures
 * lack. The two id classes share only the EnumItem base, so a Ref<PromptId> cannot hold a gesture,
 * although the registry's lookup accepts either as a plain EnumItem.
 */
#pragma once

#include "generated/GestureIds_Assembly.h"
#include "generated/GestureIds_ConveyorBeltMixing.h"
#include "generated/GestureIds_CookieDecoration.h"
#include "generated/GestureIds_EtchCollecting.h"
#include "generated/GestureIds_EtchStacking.h"
#include "generated/GestureIds_FlickingAssembly.h"
#include "generated/GestureIds_FondantDecoration.h"
#include "generated/GestureIds_Mixing.h"
#include "generated/GestureIds_MixingDunk.h"
#include "generated/GestureIds_ModelPainting.h"
#include "generated/GestureIds_Modeling.h"
#include "generated/GestureIds_ModelingConnecting.h"
#include "generated/GestureIds_Sculpting.h"
#include "generated/GestureIds_Stacking.h"
#include "generated/GestureIds_StencilPainting.h"
#include "generated/PromptIds_Assembly.h"
#include "generated/PromptIds_AvatarCreation.h"
#include "generated/PromptIds_ConveyorBeltMixing.h"
#include "generated/PromptIds_CookieDecoration.h"
#include "generated/PromptIds_EtchCollecting.h"
#include "generated/PromptIds_EtchStacking.h"
#include "generated/PromptIds_FlickingAssembly.h"
#include "generated/PromptIds_FondantDecoration.h"
#include "generated/PromptIds_Mixing.h"
#include "generated/PromptIds_MixingDunk.h"
#include "generated/PromptIds_ModelPainting.h"
#include "generated/PromptIds_Modeling.h"
#include "generated/PromptIds_ModelingConnecting.h"
#include "generated/PromptIds_Sculpting.h"
#include "generated/PromptIds_Stacking.h"
#include "generated/PromptIds_StencilPainting.h"

namespace Corvane::Project {

// A declaration is enough here, because the class is only named inside a Ref in a return type.
// GamePrompt.h, which defines it, includes this header, so including it in turn would make a
// circle; the body of FindPromptInstance sits in GamePrompt.cpp for the same reason.
class GamePromptReference;

/// Names a prompt: `PromptId::PromptIds_Mixing::Oops()`, which content writes as `PromptIds_Mixing/Oops`.
class PromptId : public EnumItem, public EnumAccessors<PromptId> {
public:
    using PromptIds_Assembly = PromptIds_AssemblyAccessors<PromptId>;
    using PromptIds_AvatarCreation = PromptIds_AvatarCreationAccessors<PromptId>;
    using PromptIds_ConveyorBeltMixing = PromptIds_ConveyorBeltMixingAccessors<PromptId>;
    using PromptIds_CookieDecoration = PromptIds_CookieDecorationAccessors<PromptId>;
    using PromptIds_EtchCollecting = PromptIds_EtchCollectingAccessors<PromptId>;
    using PromptIds_EtchStacking = PromptIds_EtchStackingAccessors<PromptId>;
    using PromptIds_FlickingAssembly = PromptIds_FlickingAssemblyAccessors<PromptId>;
    using PromptIds_FondantDecoration = PromptIds_FondantDecorationAccessors<PromptId>;
    using PromptIds_Mixing = PromptIds_MixingAccessors<PromptId>;
    using PromptIds_MixingDunk = PromptIds_MixingDunkAccessors<PromptId>;
    using PromptIds_ModelPainting = PromptIds_ModelPaintingAccessors<PromptId>;
    using PromptIds_Modeling = PromptIds_ModelingAccessors<PromptId>;
    using PromptIds_ModelingConnecting = PromptIds_ModelingConnectingAccessors<PromptId>;
    using PromptIds_Sculpting = PromptIds_SculptingAccessors<PromptId>;
    using PromptIds_Stacking = PromptIds_StackingAccessors<PromptId>;
    using PromptIds_StencilPainting = PromptIds_StencilPaintingAccessors<PromptId>;

    /// What is registered under it, if anything.
    Ref<GamePromptReference> FindPromptInstance();
};

// The enum as a whole, where PromptId is a single item of it. It adds nothing of its own: the
// groups are nested in PromptId, so a new one is added there and not here. GamePromptConfig and
// GamePromptConfigs are split in the same way.
class PromptIds : public Enum<PromptId> {};

/// Names a hand gesture, in the same way.
class GestureId : public EnumItem, public EnumAccessors<GestureId> {
public:
    using GestureIds_Assembly = GestureIds_AssemblyAccessors<GestureId>;
    using GestureIds_ConveyorBeltMixing = GestureIds_ConveyorBeltMixingAccessors<GestureId>;
    using GestureIds_CookieDecoration = GestureIds_CookieDecorationAccessors<GestureId>;
    using GestureIds_EtchCollecting = GestureIds_EtchCollectingAccessors<GestureId>;
    using GestureIds_EtchStacking = GestureIds_EtchStackingAccessors<GestureId>;
    using GestureIds_FlickingAssembly = GestureIds_FlickingAssemblyAccessors<GestureId>;
    using GestureIds_FondantDecoration = GestureIds_FondantDecorationAccessors<GestureId>;
    using GestureIds_Mixing = GestureIds_MixingAccessors<GestureId>;
    using GestureIds_MixingDunk = GestureIds_MixingDunkAccessors<GestureId>;
    using GestureIds_ModelPainting = GestureIds_ModelPaintingAccessors<GestureId>;
    using GestureIds_Modeling = GestureIds_ModelingAccessors<GestureId>;
    using GestureIds_ModelingConnecting = GestureIds_ModelingConnectingAccessors<GestureId>;
    using GestureIds_Sculpting = GestureIds_SculptingAccessors<GestureId>;
    using GestureIds_Stacking = GestureIds_StackingAccessors<GestureId>;
    using GestureIds_StencilPainting = GestureIds_StencilPaintingAccessors<GestureId>;
};

// The gesture counterpart of PromptIds. The item type is the template argument, so the two enums
// are distinct types and their items do not mix.
class GestureIds : public Enum<GestureId> {};

}
