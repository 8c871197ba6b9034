#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/render/private/DrawList.h"
#include "engine/render/private/ScreenEffects.h"
#include "engine/render/private/ShadowMap.h"

#include <map>
#include <span>
#include <tuple>

namespace Corvane::Engine {

class Camera;

/// One of `count` calls that draw a picture: each but the last draws an equal band of its rows, from the bottom, and
/// the last finishes it. Of three calls or more, the first draws only the shadow map, which may cost as much as a band.
struct PictureBand {
    int index = 0, count = 1;
    bool IsLast() const { return index == count - 1; }
    /// The first call that draws rows.
    int FirstOfRows() const { return count > 2 ? 1 : 0; }
    /// The call that finds where things touch, all over the picture: with four or more, the one before the last, which
    /// then only finishes the picture; with fewer, the last.
    int FindsContacts() const { return count > 3 ? count - 2 : count - 1; }
    /// How many calls draw rows: those from the first of them to the one that finds the contacts.
    int RowCalls() const { return FindsContacts() - FirstOfRows(); }
    bool DrawsShadowsOnly() const { return index < FirstOfRows(); }
};

/// Draws one camera's picture, and keeps the buffers for the next.
class CameraPass {
public:
    /// The scene is drawn at `scale` times the target's size; what is laid over it, at the full size. A picture drawn
    /// in bands is finished, and reaches `target`, with its last one. The scene is neither lit nor finished within
    /// `hidden`, boxes of the target's pixels that the interface will cover with opaque ones.
    static void Run(Camera& camera, const Framebuffer& target, float scale, PictureBand band = {},
                    std::span<const PixelBox> hidden = {});

private:
    friend class DrawingAhead;

    /// `gather` fills the list of what to draw, in the view of the picture.
    void DrawScene(const Camera& camera, FunctionRef<void(DrawList&, const View&)> gather, const Framebuffer& target,
                   float scale, PictureBand band, std::span<const PixelBox> hidden = {});
    /// Sets the depth where the interface hides the picture of `target`, as the main camera does before its opaque
    /// things, so that the frame that first shows an opaque panel prepares nothing for it.
    void DrawHidingAhead(const Framebuffer& target, float scale);
    /// Makes the picture's buffers for `target` at `scale`; gives their samples.
    int RequireScene(const Framebuffer& target, float scale);

    Framebuffer scene;
    ContactBuffers contacts;
    ShadowMap shadows;
    /// The frame of the first call of the picture being drawn.
    int pictureFrame = 0;
};

/// Draws renderers once out of sight in each way that a camera which sees them draws: as the main camera or one that
/// draws into a texture does, in a small picture of the same kinds of buffers, in the camera's light and with its
/// shadows and fog, finished as it is beneath something see-through too; and as widgets and overlays draw models over
/// the screen, whole, faded and through a picture of their own. Each is moved to where the camera sees it whole, so
/// their meshes are uploaded, their coarser copies begun on a worker, and the programs for their materials compiled and
/// prepared for every state that they will be drawn in. Nothing is moved or changed, so templates can be drawn too. One
/// whose renderer draws nothing yet, such as particles before they are emitted, is drawn as a small square with its
/// materials.
///
/// The buffers and shadow maps are its own, so that the cameras' cached shadows stay as they are, and they go with it:
/// keep one for as long as things are drawn ahead, and no longer.
class DrawingAhead {
public:
    /// With `replacement`, in place of every material of theirs, as play draws copies that wear another look; with
    /// `asWidgets`, only as widgets draw them, as the interface shows copies of them.
    void Draw(std::span<const Ref<Renderer>> renderers, const Material* replacement = nullptr, bool asWidgets = false);
    /// Has `draw` draw as the interface does over the main camera's picture and each overlay's.
    void DrawAsInterface(FunctionRef<void(DrawContext&)> draw);

    /// What play may give a sprite renderer that shows no sprite yet, one of each kind: it is drawn with each.
    std::vector<Ref<Texture>> pictures;

private:
    /// A target's format and size; each kind has a pass of its own, as a shadow map that is drawn for another light is
    /// drawn again.
    using Kind = std::tuple<GLenum, int, int>;
    std::map<Kind, CameraPass> passes;
    std::map<Kind, Framebuffer> targets;
};

}
