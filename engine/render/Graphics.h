#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Steps.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/View.h"

#include <chrono>
#include <span>
#include <vector>

namespace Corvane::Engine {

class DrawContext;
class Material;
class Renderer;
class SceneObject;

struct RenderSettings {
    /// The share of the screen's width and height at which the scene is drawn, 0.25..1. The interface stays sharp.
    float renderScale = 1;
    /// How far from the camera shadows reach.
    float shadowDistance = 20;
    /// Fog has the colours of "Fog_Map" from left to right as it thickens, or else the camera's background.
    bool fog = false;
    float fogDensity = 0;
    /// Each multiplies the light of the renderers that name it.
    std::vector<Ref<Texture>> lightmaps;
    /// Multisamples on a software rasteriser too, in place of the quicker edge filter. For still pictures.
    bool alwaysMultisample = false;
    /// Beside the screen in a wide window.
    Color barColor{0.98f, 0.8f, 0.76f}, barDotColor{1, 0.9f, 0.85f};
};

/// What the last frame drew.
struct RenderStatistics {
    int draws = 0, triangles = 0, shadowTriangles = 0;
};

/// Drawing beyond what cameras do on their own. All of it works whether or not frames are being drawn.
namespace Graphics {

/// A mesh is drawn in its coarser copies from this many frames after their worker began them at the earliest, once it
/// has made them, and as itself until then. With a fixed frame time they are there then, or once the worker would
/// have made them at the pace below.
constexpr int FramesToCoarserCopies = 3;
/// With a fixed frame time the worker is taken to make the copies of this many bytes of meshes a frame, about what it
/// makes in a frame's time, so that the copies of all that a new screen shows arrive over frames as they would for a
/// player, rather than being waited for at once.
constexpr size_t BytesOfCoarserCopiesAFrame = 512 << 10;
/// The one worker that makes them all is given a copy of a mesh's data as it begins, and the data of at most this many
/// bytes of meshes at a time, or of one mesh that has more; the meshes after wait.
constexpr size_t MostBytesForCoarserCopies = 8 << 20;

/// The coarser copies asked for and not yet taken.
struct CoarserCopies {
    /// The meshes that wait for their worker to begin.
    int waiting = 0;
    /// The data of the meshes whose copies it has begun, which it holds until it ends them.
    size_t bytesGiven = 0;
    /// The most that it has held at once.
    size_t mostBytesGiven = 0;
    /// The copies begun and not yet taken or let go, wanted or not, with all that they hold.
    int kept = 0;
};
CoarserCopies CopiesInHand();

RenderSettings& Settings();
RenderStatistics& Statistics();
/// The shader programs compiled and kept: the plain surface's, and those of the shaders that are still loaded.
size_t CompiledPrograms();
/// The textures kept on the graphics card: pictures that have been drawn, and the buffers that cameras, shadows and
/// effects draw into.
size_t TexturesKept();

/// What drawing has cost ahead of its pixels: the programs compiled since the application started, and the states in
/// which a program was first drawn (the target's formats, blending, depth and the textures it reads) while
/// `CountPreparations` had them counted, for each of which a software rasteriser builds code of its own. A frame in
/// play should add to neither: the first drawing of each belongs behind a loading screen, as `DrawAhead` does it.
struct Preparations {
    size_t compiled = 0, states = 0;
    bool operator==(const Preparations&) const = default;
};
Preparations Prepared();
/// From now on, in this application and the next, each draw's state is noted for `Prepared`, and the frame profile
/// shows what meeting a new one costs. Noting it costs every draw some queries of the driver, so it is off until a test
/// or a measurement turns it on.
void CountPreparations(bool counting = true);
/// One of `Prepared`'s, met outside drawing ahead while they were counted: in the frame of that number, a program
/// compiled or a state first drawn in.
struct Preparation {
    int frame = 0;
    bool compiled = false;
    /// The renderer or effect, the material, the shader with its keywords, features and pass, and for a state the
    /// target's formats, the blending, depth and textures, and how it differs from the states its program met before.
    std::string what;
};
/// In the order met, since the application started.
std::vector<Preparation> PreparedOutsideDrawingAhead(size_t from = 0);

/// From now on each frame is drawn, if the display wants it. Enabling a camera does this too.
void DrawEveryFrame();
/// Draws the screen as it is now.
Image Screenshot();
/// Waits until the graphics card has done all that it was asked to, so that drawing can be timed apart from reading.
void WaitForDrawing();

/// Puts a texture's pixels on the graphics card now, as its first drawing would, so that the frame that first shows it
/// doesn't pay for that. Does nothing while no frames are drawn.
void Upload(Texture& texture);
/// Draws what is on and below `objects`, hidden parts too, once out of sight, in the main camera's light and with its
/// shadows, as a frame that shows them would: their meshes reach the graphics card, a worker begins their coarser
/// copies, and the programs of their materials are compiled and prepared, so that the frame in which the first of them
/// appears doesn't pay for that. Nothing is made, moved or changed, so the objects may be templates, such as the things
/// a game makes in play. For behind a loading screen; does nothing while no frames are drawn.
void DrawAhead(std::span<const Ref<SceneObject>> objects);
/// Draws what is on and below `objects` only as widgets draw models over the screen, whole and faded, for the copies
/// of them that the interface shows.
void DrawAheadAsWidgets(std::span<const Ref<SceneObject>> objects);
/// Has `draw` draw once out of sight as the interface draws over the screen: into a small picture of the screen's kind,
/// in the view of the main camera and then of each overlay, so that what it draws there is compiled and prepared. For
/// the pictures that the interface will show; does nothing while no frames are drawn.
void DrawAheadAsInterface(FunctionRef<void(DrawContext&)> draw);
/// Draws the renderers so with `replacement` in place of every material of theirs, for the copies that play makes of
/// things in another look: a ghost of what is being aimed, say. Of those that it would draw alike, only one is drawn.
void DrawAhead(std::span<const Ref<Renderer>> renderers, const Material& replacement);
/// The same spread over frames, some of the renderers in each for about `budget`, so that a loading screen keeps
/// moving while a program compiles; at least one renderer a frame, and one that is gone by its turn is passed over.
/// Ends once all are drawn, or at once while no frames are drawn. A sprite renderer that shows no sprite yet is drawn
/// with one of each kind among `pictures`, those that play may give it, such as the sprites that a game's config names.
Steps DrawAheadOverFrames(std::vector<Ref<SceneObject>> objects,
                          std::chrono::milliseconds budget = std::chrono::milliseconds(30),
                          std::vector<Ref<Texture>> pictures = {});
/// One of each kind of picture that the rasteriser tells apart: by format, by whether their sides are powers of two,
/// and by their levels, sampling and premultiplying.
std::vector<Ref<Texture>> KindsOfPicture(std::span<const Ref<Texture>> pictures);

/// Copies a texture over all of another, scaling it.
void Blit(Ref<Texture> source, RenderTexture& target);
/// Covers `target` with a pass of `material`, which gets `source` as "_MainTex". Give the material `lit: false` and
/// `blend: Replace` to write values as they are.
void Blit(Ref<Texture> source, RenderTexture& target, const Material& material, int pass = 0);
using Engine::PixelBox;
/// The boxes, as few as it takes, that cover what of a target of `size` lies outside all of `boxes`.
std::vector<PixelBox> Outside(Vector2Int size, std::span<const PixelBox> boxes);
/// The same pass within `boxes` of `target` alone, drawn as over all of it, so that each pixel in a box comes out as
/// it would there; those outside keep what they held.
void Blit(Ref<Texture> source, RenderTexture& target, const Material& material, int pass,
          std::span<const PixelBox> boxes);
/// Draws every sub-mesh with `material` in place of its own. There is no camera: the shader should set `v.clip`.
void DrawRenderer(Renderer& renderer, RenderTexture& target, const Material& material, int pass = 0);

}
}
