/*
 * Runs screen-covering passes over framebuffers: finding and tinting hollow places, smoothing
 * edges, writing and copying depth, and showing the picture in the window. The methods bind a
 * target, set blending and scissor, and hand a fragment source to Run, which compiles it at first
 * use, keeps the program in a member and draws one triangle. FindContacts has to fill a
 * ContactBuffers before ApplyContacts or Finish can tint with it. Finish is told which box is
 * tinted already, so that those pixels aren't tinted twice.
 */
#include "engine/render/private/ScreenEffects.h"

#include "engine/core/Error.h"
#include "engine/render/Graphics.h"
#include "engine/render/private/DrawStates.h"

namespace Corvane::Engine {
namespace {

// Vertices 0, 1 and 2 get uv (0, 0), (2, 0) and (0, 2), and so the corners (-1, -1), (3, -1) and
// (-1, 3). That one triangle covers the viewport without a vertex buffer, and uv runs from 0 to 1
// over the visible part.
constexpr auto CoverScreen = R"glsl(
out vec2 uv;
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0, 1);
}
)glsl";

// Run puts this before each effect's source. A sampler that the effect doesn't read isn't active
// in the linked program, so it takes no texture unit.
constexpr auto FragmentHead = "in vec2 uv;\nout vec4 outColor;\nuniform sampler2D uSource, uDepth, uContacts;\n";

// Samples come in opposite pairs. On a plane one rises as much as the other falls, so no normals are needed: what is
// left of their sum is how hollow the place is.
constexpr auto ContactSearch = R"glsl(
uniform vec4 uDepthToDistance;
uniform vec3 uLens; // Half the picture's size, and 1 under perspective.
uniform vec2 uSize, uTexelSize;
uniform float uRadius;

// The depth is read at the middles of its texels, and unfiltered: a texel fetch costs the rasteriser more.
vec3 PointAt(vec2 pixel) {
    float depth = textureLod(uDepth, pixel * uTexelSize, 0.0).r;
    vec2 ratio = uDepthToDistance.xz + uDepthToDistance.yw * depth;
    float z = ratio.x / ratio.y;
    return vec3((pixel / uSize * 2.0 - 1.0) * uLens.xy * mix(1.0, z, uLens.z), z);
}

void main() {
    vec2 pixel = floor(uv * uSize - 0.25) + 0.5;
    vec3 point = PointAt(pixel);
    vec3 toCamera = -normalize(mix(vec3(0, 0, 1), point, uLens.z));
    float reach = min(uRadius / (uLens.y * mix(1.0, point.z, uLens.z)), 0.14) * 0.5 * uSize.y;
    vec2 room = min(pixel, uSize - pixel) - 0.5;

    // Each pixel of a 4 x 4 block takes its own part of one spiral, and the blur that follows joins them.
    vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
    float slot = cell.x + cell.y * 4.0;
    vec2 direction = vec2(cos(slot * 2.4), sin(slot * 2.4));
    const int Pairs = 4;
    float sum = 0.0;
    for (int i = 0; i < Pairs; ++i) {
        direction = mat2(0.766, 0.643, -0.643, 0.766) * direction;
        vec2 offset = clamp(round(direction * (1.5 + reach * (float(i) + slot / 16.0) / float(Pairs))), -room, room);
        vec3 a = PointAt(pixel + offset) - point, b = PointAt(pixel - offset) - point;
        vec2 squared = vec2(dot(a, a), dot(b, b)) + 1e-12;
        vec2 rise = vec2(dot(a, toCamera), dot(b, toCamera)) * inversesqrt(squared);
        // What stands far in front touches nothing here.
        vec2 near = clamp(1.15 - squared / (uRadius * uRadius * 4.0), 0.0, 1.0);
        sum += max(rise.x + rise.y - 0.15, 0.0) * (rise.x > rise.y ? near.x : near.y);
    }
    // Green is the distance, wrapped round so that a byte can tell neighbours apart.
    outColor = vec4(sum / float(Pairs), fract(point.z / (uRadius * 16.0)), 0, 1);
}
)glsl";

// The block reaches from 2 texels before the pixel to 1 after it, so it takes in each of the 16
// parts of the search's spiral once. Green wraps after 16 radii: a difference up to 1/32, half a
// radius, counts fully, and one of 1/16, a whole radius, not at all, so hollows don't bleed across
// a jump in depth. Across the wrap, 0.98 and 0.01 are 0.03 apart. The pixel's own texel has weight
// 1, so the divisor can't be zero.
constexpr auto BlurContacts = R"glsl(
uniform vec2 uTexelSize;
void main() {
    // Unfiltered reads at the texels' middles, which the picture's edges clamp as a texel fetch would be clamped.
    vec2 pixel = floor(gl_FragCoord.xy) + 0.5;
    float own = textureLod(uSource, pixel * uTexelSize, 0.0).g;
    vec2 sum = vec2(0);
    for (int i = 0; i < 16; ++i) {
        vec2 other = textureLod(uSource, (pixel + vec2(i % 4 - 2, i / 4 - 2)) * uTexelSize, 0.0).rg;
        float apart = abs(fract(other.g - own + 0.5) - 0.5);
        sum += vec2(other.r, 1) * clamp(2.0 - apart * 32.0, 0.0, 1.0);
    }
    outColor = vec4(sum.x / sum.y);
}
)glsl";

// The tint's alpha is its strength: a hollow of 0.5 at alpha 0.8 goes 0.4 of the way from white,
// so a tint channel of 0.2 gives 0.68. The blur's block is centred half a texel before its pixel,
// hence the shift forward.
constexpr auto ContactTinting = R"glsl(
uniform vec2 uContactTexel;
uniform vec4 uTint;
vec3 ContactTint() {
    // The blur's block is not centred on its pixel.
    float hollow = texture(uContacts, uv + 0.5 * uContactTexel).r;
    return mix(vec3(1), uTint.rgb, min(hollow * uTint.a, 1.0));
}
)glsl";

constexpr auto TintByContacts = "void main() { outColor = vec4(ContactTint(), 1); }";

// An edge is smoothed by blurring along it, never across it.
constexpr auto FinishPicture = R"glsl(
uniform vec2 uTexel;
uniform vec4 uVignette;
uniform sampler2D uTexels;
float Tone(vec4 color) { return dot(color, vec4(0.25, 0.5, 0.25, 0.3)); }
void main() {
#ifdef SMOOTH
    // The tone at a corner of the pixel is that of the four texels around it, so nine texels give all four corners.
    // They are read unfiltered at their middles, where the picture's edges clamp them, as a texel fetch costs the
    // rasteriser more.
    vec2 pixel = floor(uv / uTexel) + 0.5;
    float tones[9];
    for (int i = 0; i < 9; ++i) tones[i] = Tone(textureLod(uTexels, (pixel + vec2(i % 3 - 1, i / 3 - 1)) * uTexel, 0.0));
    float rising = (tones[5] + tones[7] + tones[8] - tones[0] - tones[1] - tones[3]) * 0.25;
    float falling = (tones[2] + tones[5] - tones[3] - tones[6]) * 0.25 + (tones[1] - tones[7]) * 0.25;
    vec2 along = vec2(falling - rising, rising + falling);
    float contrast = length(along);
    along /= contrast + 1e-5;
    // The nearer an edge is to an axis, the longer its steps.
    float stretch = clamp(0.3 / (min(abs(along.x), abs(along.y)) + 0.01), 0.55, 1.5);
    vec2 offset = along * stretch * smoothstep(0.015, 0.07, contrast) * uTexel;
    vec4 color = (texture(uSource, uv + offset) + texture(uSource, uv - offset)) * 0.5;
#else
    vec4 color = texture(uSource, uv);
#endif
    vec2 fromMiddle = uv * 2.0 - 1.0;
    float corner = smoothstep(0.45, 2.2, dot(fromMiddle, fromMiddle));
    vec3 tint = mix(vec3(1), uVignette.rgb, corner * uVignette.a);
#ifdef CONTACTS
    tint *= ContactTint();
#endif
    outColor = vec4(color.rgb * tint, color.a);
}
)glsl";

// Sampled by uv rather than by pixel, as the picture may be shown at another size; alpha 1 keeps
// the window opaque.
constexpr auto CopyPicture = "void main() { outColor = vec4(texture(uSource, uv).rgb, 1); }";

constexpr auto CopyPixels = "void main() { outColor = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0); }";

constexpr auto CopyDepths =
    "void main() { gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r; outColor = vec4(0); }";

constexpr auto SetDepths = "uniform float uDepthSet;\nvoid main() { gl_FragDepth = uDepthSet; outColor = vec4(0); }";

// Positions are measured from the window's middle, so the shade fits a picture that is centred
// across. In a window 1080 high the spacing is 120 pixels, on a grid turned by 45 degrees, and a
// dot's radius is 0.17 x 120, about 20. Multiplying by the spacing gives the distance in pixels,
// so a dot's edge fades over one pixel. The shade is full at the picture's side and falls to 1/e a
// quarter of a spacing, 30 pixels, further out.
constexpr auto PolkaDots = R"glsl(
uniform vec4 uGround, uPattern;
uniform vec3 uWindow; // Its size, and half the screen's width.
void main() {
    vec2 p = (uv - 0.5) * uWindow.xy;
    float spacing = uWindow.y / 9.0;
    vec2 cell = fract(vec2(p.x + p.y, p.x - p.y) / (spacing * 1.414)) - 0.5;
    float spot = clamp((0.17 - length(cell)) * spacing + 0.5, 0.0, 1.0);
    float shade = exp(-(abs(p.x) - uWindow.z) * 4.0 / spacing);
    outColor = vec4(mix(uGround.rgb, uPattern.rgb, spot) * mix(vec3(1), vec3(0.62, 0.5, 0.56), shade), 1);
}
)glsl";

// A vignette with alpha 0 keeps the tint white and so changes no colour.
PropertyBlock FinishValues(const Framebuffer& source, Color vignette) {
    PropertyBlock values;
    values.SetVector("uTexel", {1.0f / Vector2(source.Size()), 0, 0});
    values.SetColor("uVignette", vignette);
    return values;
}

void SetContactTint(PropertyBlock& values, const ContactBuffers& found, Color tint) {
    values.SetVector("uContactTexel", {1.0f / Vector2(found.blurred.Size()), 0, 0});
    values.SetColor("uTint", tint);
}

// Bit 0 turns on smoothing and bit 1 the contacts, so 3 has both. The same number has to pick the
// slot in `finishes`, as Run goes on using whatever was compiled there first.
std::string FinishingSource(int variant) {
    return std::string(variant & 1 ? "#define SMOOTH\n" : "") + (variant & 2 ? "#define CONTACTS\n" : "") +
           ContactTinting + FinishPicture;
}

}

// A sampler object overrides the texture's filters on its own unit only, so the finish can read
// one picture in two ways: through `uSource` as the texture says, and through `uTexels`
// unfiltered.
GLuint ScreenEffects::Texels() {
    if (!texels) {
        texels.emplace(GlName::Sampler);
        for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glSamplerParameteri(*texels, which, GL_NEAREST);
        for (const GLenum which : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glSamplerParameteri(*texels, which, GL_CLAMP_TO_EDGE);
    }
    return *texels;
}

// Target, viewport, scissor, blending and depth mask are the caller's to set beforehand.
// `fragment` matters only while `program` is still empty.
void ScreenEffects::Run(std::optional<Program>& program, const std::string& fragment, const PropertyBlock& values,
                        std::initializer_list<NamedTexture> textures, GLenum depthTest) {
    const auto describe = [&] {
        const std::pair<const std::optional<Program>*, std::string_view> names[] = {
            {&findContacts, "the contact search"},    {&blurContacts, "the contacts' blur"},
            {&applyContacts, "the contacts laid on"}, {&present, "the picture shown in the window"},
            {&bars, "the bars beside the picture"},   {&copyPixels, "a copy for the edge filter"},
            {&copyDepths, "a copy of depth"},         {&setDepths, "the depth of what the interface hides"}};
        // `program` has to be a member listed above or an element of `finishes`: whatever isn't
        // found here ends in the subtraction below, which is defined only within that array.
        for (const auto& [effect, name] : names) {
            if (effect == &program) return std::string(name);
        }
        return fmt::format("the finish {}", &program - finishes.data());
    };
    const DrawStates::About about(describe);
    if (!program) {
        program.emplace(CoverScreen, FragmentHead + fragment);
        if (!program->Errors().empty()) throw Error("A screen effect doesn't compile: {}", program->Errors());
    }
    program->Use(values, textures);
    // GL writes no depth while the depth test is off, so an effect that sets gl_FragDepth passes
    // GL_ALWAYS instead of leaving the test out.
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(depthTest);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(noVertices);
    const DrawStates::Draw draw(DrawStates::Vertices::None);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void ScreenEffects::FindContacts(const Framebuffer& scene, ContactBuffers& scratch, const View& view, float radius) {
    // Rounded up, so that the division below leaves at most ContactRows rows. Were that 400, a
    // height of 1080 would give 3 and so 360 rows, where rounding down would give 2 and 540.
    const int shrink = (scene.Size().y + ContactRows - 1) / ContactRows;
    const float near = view.nearClip, far = view.farClip;
    scene.Resolve(GL_DEPTH_BUFFER_BIT);
    const Framebuffer::Layout layout{.size = DrawStates::OffPowersOfTwo(glm::max(scene.Size() / shrink, 1)),
                                     .depth = 0};
    if (scratch.found.Require(layout)) {
        // The blur reads it texel by texel.
        glBindTexture(GL_TEXTURE_2D, scratch.found.ColorTexture());
        for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, which, GL_NEAREST);
    }
    scratch.blurred.Require(layout);
    scratch.found.Bind();
    PropertyBlock values;
    // The search computes (x + y * d) / (z + w * d) from a depth d. Under perspective with near 1
    // and far 100, depth 0 gives 100 / 100 = 1, depth 1 gives 100 / 1 = 100, and 0.5 only 100 /
    // 50.5, about 1.98. An orthographic depth is linear, so there 0.5 gives 50.5.
    values.SetVector("uDepthToDistance",
                     view.orthographic ? Vector4(near, far - near, 1, 0) : Vector4(near * far, 0, far, near - far));
    values.SetVector("uLens", {view.halfSize, !view.orthographic, 0});
    values.SetVector("uSize", {scene.Size(), 0, 0});
    values.SetVector("uTexelSize", {1.0f / Vector2(scene.Size()), 0, 0});
    values.SetFloat("uRadius", radius);
    glDisable(GL_BLEND);
    Run(findContacts, ContactSearch, values, {{"uDepth", scene.DepthTexture()}});

    scratch.blurred.Bind();
    // The blur steps through the reduced picture, so the scene's texel size has to be replaced
    // before it runs.
    values.SetVector("uTexelSize", {1.0f / Vector2(layout.size), 0, 0});
    Run(blurContacts, BlurContacts, values, {{"uSource", scratch.found.ColorTexture()}});
    scene.Bind();
}

void ScreenEffects::ApplyContacts(const Framebuffer& scene, const ContactBuffers& found, Color tint, Vector2Int min,
                                  Vector2Int max) {
    scene.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
    PropertyBlock values;
    SetContactTint(values, found, tint);
    glEnable(GL_BLEND);
    // The target is multiplied by the shader's output and nothing is added, so white leaves a
    // pixel alone, and the output alpha of 1 keeps the target's alpha.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    Run(applyContacts, std::string(ContactTinting) + TintByContacts, values,
        {{"uContacts", found.blurred.ColorTexture()}});
    glDisable(GL_SCISSOR_TEST);
}

void ScreenEffects::SetDepth(const Framebuffer& scene, std::span<const PixelBox> boxes, float depth) {
    scene.Bind();
    PropertyBlock values;
    values.SetFloat("uDepthSet", depth);
    glDisable(GL_BLEND);
    // An earlier draw may have left the mask off, as Painter does for transparent materials, and
    // then no depth would be written.
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& box : boxes) {
        glScissor(box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y);
        Run(setDepths, SetDepths, values, {}, GL_ALWAYS);
    }
    glDisable(GL_SCISSOR_TEST);
}

void ScreenEffects::Finish(const Framebuffer& scene, const Framebuffer& target, bool smoothEdges, Color vignette,
                           const ContactTint* contacts, std::span<const PixelBox> hidden) {
    scene.Resolve(GL_COLOR_BUFFER_BIT);
    target.Bind();
    glDisable(GL_BLEND);
    PropertyBlock values = FinishValues(scene, vignette);
    const int plain = int(smoothEdges), tinted = plain | 2;
    const GLuint found = contacts ? contacts->found.blurred.ColorTexture() : 0;
    const Vector2Int whole = target.Size();
    // Only what the interface leaves in sight is finished.
    const std::vector<PixelBox> shown =
        hidden.empty() ? std::vector<PixelBox>{{{0, 0}, whole}} : Graphics::Outside(whole, hidden);
    glEnable(GL_SCISSOR_TEST);
    const auto finish = [&](int variant, Vector2Int from, Vector2Int to) {
        for (const PixelBox& piece : shown) {
            const Vector2Int low = glm::max(from, piece.min), high = glm::min(to, piece.max);
            // Pieces that miss the rectangle are skipped: a part that ends at 100 and a piece that
            // starts at 120 would give a width of -20, which glScissor rejects, keeping the
            // previous box.
            if (!glm::all(glm::lessThan(low, high))) continue;
            glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
            Run(finishes[variant], FinishingSource(variant), values,
                {{"uSource", scene.ColorTexture()},
                 {"uTexels", scene.ColorTexture(), Texels()},
                 {"uContacts", variant & 2 ? found : 0}});
        }
    };
    if (!contacts) {
        finish(plain, Vector2Int(0), whole);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    SetContactTint(values, contacts->found, contacts->tint);
    // The pixels whose middles lie in the box that is tinted already are finished without the contacts, and the rest
    // with them, so that no pixel reads the contacts that it doesn't use: a pixel left out of a draw costs nothing.
    const Vector2 size(whole);
    // Pixel i has its middle at i + 0.5. At a width of 100, a box from 0.25 to 0.75 gives
    // ceil(24.5) = 25 and floor(74.5) + 1 = 75, so pixels 25 to 74, as `max` is exclusive. Its
    // lower clamp is `min`, so an empty box can't get a negative size.
    const Vector2Int min = glm::clamp(Vector2Int(glm::ceil(contacts->appliedMin * size - 0.5f)), Vector2Int(0), whole),
                     max = glm::clamp(Vector2Int(glm::floor(contacts->appliedMax * size - 0.5f)) + 1, min, whole);
    struct Part {
        int variant;
        Vector2Int from, to;
    };
    // The tinted strips lie below, above, left and right of the box and don't overlap, so no pixel
    // is finished twice. For 25 to 75 in a picture of 100 x 100 they hold 2500 + 2500 + 1250 +
    // 1250 pixels, and the box the other 2500.
    const Part parts[] = {{plain, min, max},
                          {tinted, Vector2Int(0), {whole.x, min.y}},
                          {tinted, {0, max.y}, whole},
                          {tinted, {0, min.y}, {min.x, max.y}},
                          {tinted, {max.x, min.y}, {whole.x, max.y}}};
    if (!glm::all(glm::lessThan(min, max))) {
        finish(tinted, Vector2Int(0), whole);
    } else {
        for (const auto& [variant, from, to] : parts) finish(variant, from, to);
    }
    glDisable(GL_SCISSOR_TEST);
}

// GL can't reliably read a texture that is being drawn into, so the pixels are copied first and
// filtered back from the copy. The shader samples at most 1.5 texels away, which filtering widens
// to texels 2 away, inside the margin of 3. At a border the margin is cut off: a `min` of 1 copies
// from 0.
void ScreenEffects::SmoothEdges(const Framebuffer& target, Vector2Int min, Vector2Int max, Framebuffer* scratch) {
    // The filter reads a little beyond the pixels that it writes.
    constexpr int Reach = 3;
    Framebuffer& copied = scratch ? *scratch : copy;
    copied.Require({.size = target.Size(), .depth = 0});
    // Copied by a draw, which the rasteriser's threads do: the software rasteriser's own copy is made on this thread.
    const Vector2Int from = glm::max(min - Reach, 0), to = glm::min(max + Reach, target.Size());
    copied.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    glDisable(GL_BLEND);
    Run(copyPixels, CopyPixels, {}, {{"uSource", target.ColorTexture()}});
    target.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
    Run(finishes[1], FinishingSource(1), FinishValues(copied, Color::Clear),
        {{"uSource", copied.ColorTexture()}, {"uTexels", copied.ColorTexture(), Texels()}});
    glDisable(GL_SCISSOR_TEST);
}

void ScreenEffects::CopyDepth(const Framebuffer& from, const Framebuffer& to, Vector2Int min, Vector2Int max) {
    // The shader fetches from the same pixel coordinates that it writes, so the two grids have to
    // match.
    if (from.Size() != to.Size()) throw ArgumentError("Depth is copied only between targets of one size");
    // A draw waits only for what writes `from`, where the software rasteriser's own copy would wait on this thread for
    // all that came before, the last frame's reads of `to` too. A depth texture that shadows are looked up in
    // compares and filters, which a plain read must not; and the copy is always read alike, or it would be another
    // state to the rasteriser after the texture's shadows had been looked up.
    glBindTexture(GL_TEXTURE_2D, from.DepthTexture());
    // These settings stay with the texture after the call, so a later shadow lookup through its
    // own parameters needs the compare mode set again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, which, GL_NEAREST);
    to.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    Run(copyDepths, CopyDepths, {}, {{"uDepth", from.DepthTexture()}}, GL_ALWAYS);
    glDisable(GL_SCISSOR_TEST);
}

void ScreenEffects::Present(const Framebuffer& screen, Vector2Int window, Rect place, Color ground, Color pattern) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window's own buffer, which no other target has.
    DrawStates::Target(0, 0, -1);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // The dots cover the whole window, and the picture drawn afterwards hides the middle. The
    // width is cut to whole pixels just as for the picture's viewport, so 1279.6 in a window of
    // 1280 still gets its last column filled.
    if (int(place.width) < window.x) {
        PropertyBlock values;
        values.SetColor("uGround", ground);
        values.SetColor("uPattern", pattern);
        values.SetVector("uWindow", {window, place.width / 2, 0});
        glViewport(0, 0, window.x, window.y);
        Run(bars, PolkaDots, values, {});
    }
    glViewport(int(place.x), int(place.y), int(place.width), int(place.height));
    Run(present, CopyPicture, {}, {{"uSource", screen.ColorTexture()}});
}

}
