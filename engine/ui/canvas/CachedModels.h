#pragma once

#include "engine/render/DrawContext.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {

/// A canvas shows the models at and below its object through a picture of them that is drawn again only when they
/// change, and so costs a quad in the frames between. For a model on a widget that holds still for most of the frames
/// it is shown in, such as an example that turns only while the player turns their own. They are faded and clipped
/// as the object is.
class CachedModels final : public Component {
public:
    ModelPicture picture;
};

}
