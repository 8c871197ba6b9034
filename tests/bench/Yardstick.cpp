/*
 * Draws a fixed synthetic scene through plain GLES and measures how long a frame of it takes, in
 * elapsed and in processor time. Measured opens an application and an offscreen display, builds a
 * Scene in that context, runs the given measure on it and then checks for GL errors. A frame has
 * three passes that must keep their order: spheres into a shadow map, the lit room and spheres
 * that sample it, then blended panels on top. A fence carried from one frame to the next keeps the
 * processor from running far ahead of the drawing.
 */
#include "tests/bench/Yardstick.h"

#include "engine/core/AppStatic.h"
#include "engine/platform/Display.h"
#include "engine/scene/Application.h"
#include "tests/bench/Bench.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Corvane::Bench {
namespace {

using namespace Engine;

// The targets are made at these sizes and the viewports use them again, so changing one here
// changes both together.
constexpr int Width = 540, Height = 960, ShadowSize = 1024;
// The spheres are drawn in two passes, so a frame submits 2 x 150 x 400 = 120,000 sphere
// triangles. With the room and the panels that makes 150 + 1 + 150 + 100 = 401 draw calls.
constexpr int Meshes = 150, Panels = 100;
/// Rings and segments of each sphere: 2 x 10 x 20 = 400 triangles.
constexpr int Rings = 10, Segments = 20;

// Reads the position alone, from the same vertex array as the lit pass, whose normals it leaves
// unused.
const char* const DepthVertex = R"(#version 300 es
uniform mat4 lightViewProjection;
uniform mat4 model;
layout(location = 0) in vec3 position;
void main() { gl_Position = lightViewProjection * model * vec4(position, 1.0); }
)";

// Writes no colour: the pass keeps the depth that rasterising gives. GLES still needs a fragment
// shader for the program to link.
const char* const DepthFragment = R"(#version 300 es
void main() {}
)";

// The plain mat3 of the model turns normals correctly because the models scale evenly on all axes;
// the fragment shader restores their length. An uneven scale would need the inverse transpose.
const char* const LitVertex = R"(#version 300 es
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform mat4 model;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
out vec3 worldNormal;
out vec3 worldPosition;
out vec4 shadowPosition;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(model) * normal;
    shadowPosition = lightViewProjection * world;
    gl_Position = viewProjection * world;
}
)";

// The shadow position goes from -1..1 to 0..1 to serve as texture coordinates and reference depth.
// The 0.008 taken off the depth keeps a surface from shadowing itself; over the light's depth
// range of 19.5 units it is about 0.16 units. A shadow removes the diffuse and specular parts and
// leaves the ambient one. The last power encodes the linear colour for display, since the RGBA8
// target does no conversion.
const char* const LitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow shadowMap;
uniform vec3 towardsLight;
uniform vec3 eye;
uniform vec3 albedo;
in vec3 worldNormal;
in vec3 worldPosition;
in vec4 shadowPosition;
out vec4 color;
void main() {
    vec3 normal = normalize(worldNormal);
    vec3 shadow = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    float lit = texture(shadowMap, vec3(shadow.xy, shadow.z - 0.008));
    float diffuse = max(dot(normal, towardsLight), 0.0);
    vec3 halfway = normalize(towardsLight + normalize(eye - worldPosition));
    float specular = pow(max(dot(normal, halfway), 0.0), 32.0);
    vec3 linear = albedo * (vec3(0.28, 0.24, 0.3) + vec3(1.0, 0.9, 0.8) * diffuse * lit) + 0.3 * specular * lit;
    color = vec4(pow(linear, vec3(1.0 / 2.2)), 1.0);
}
)";

// The rectangle holds the lower left corner in xy and the size in zw, both in clip space, so
// panels need no matrix.
const char* const PanelVertex = R"(#version 300 es
uniform vec4 rectangle;
layout(location = 0) in vec2 corner;
out vec2 uv;
void main() {
    uv = corner;
    gl_Position = vec4(rectangle.xy + corner * rectangle.zw, 0.0, 1.0);
}
)";

const char* const PanelFragment = R"(#version 300 es
precision mediump float;
uniform vec4 tint;
in vec2 uv;
out vec4 color;
void main() {
    vec2 fromMiddle = abs(uv - 0.5) * 2.0;
    float edge = length(max(fromMiddle - 0.7, 0.0)) / 0.3;
    float alpha = tint.a * (1.0 - smoothstep(0.8, 1.0, edge));
    color = vec4(tint.rgb * alpha, alpha);
}
)";

// Throws with the driver's log when the source is refused, so a caller never gets a shader that
// failed to compile.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        throw std::runtime_error(fmt::format("The yardstick's shader does not compile: {}", log.data()));
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint shaders[] = {Compile(GL_VERTEX_SHADER, vertex), Compile(GL_FRAGMENT_SHADER, fragment)};
    for (const GLuint shader : shaders) glAttachShader(program, shader);
    glLinkProgram(program);
    // Attached shaders are just marked for deletion here, and go when the program itself is
    // deleted.
    for (const GLuint shader : shaders) glDeleteShader(shader);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("The yardstick's program does not link");
    return program;
}

// Six floats in a row. PointAtVertices takes its stride and the normal's offset from this struct,
// so the two must change together.
struct Vertex {
    glm::vec3 position, normal;
};

/// Everything the scene needs, made once; the frames then only draw.
class Scene {
public:
    // Needs a current GL context, since it makes targets, buffers and programs at once. Everything
    // placed here is computed from the index, so each run draws the same scene.
    Scene() {
        MakeTargets();
        MakeMeshes();
        depth = Link(DepthVertex, DepthFragment);
        lit = Link(LitVertex, LitFragment);
        panel = Link(PanelVertex, PanelFragment);

        // The direction in which light travels; the shaders get its opposite, which points from a
        // surface to the light.
        const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
        const glm::vec3 middle(0, 2, 2);
        // An orthographic box 14 units wide, seen from 9 units up the light's path, so a shadow
        // texel covers 14 / 1024, about 0.014 units. The light falls steeply, so z serves as the
        // up vector, well away from its direction.
        lightViewProjection = glm::ortho(-7.0f, 7.0f, -7.0f, 7.0f, 0.5f, 20.0f) *
                              glm::lookAt(middle - light * 9.0f, middle, glm::vec3(0, 0, 1));
        eye = glm::vec3(0, 3.5f, -9);
        viewProjection = glm::perspective(glm::radians(55.0f), float(Width) / Height, 0.3f, 30.0f) *
                         glm::lookAt(eye, glm::vec3(0, 2.4f, 2), glm::vec3(0, 1, 0));
        towardsLight = -light;

        // Spheres in a block of 6 x 5 x 5 before the wall, each its own draw with its own colour.
        for (int i = 0; i < Meshes; ++i) {
            // The integer divisions pick the row and the layer: sphere 149 has column 5, row 4 and
            // layer 4, which puts it at (2.5, 4.1, 4.4). With a radius of 0.45 the lowest row
            // clears the floor by 0.05, and the last layer ends at 4.85, before the wall at 6.
            const glm::vec3 at(float(i % 6) - 2.5f, 0.5f + float(i / 6 % 5) * 0.9f, float(i / 30) * 1.1f);
            models.push_back(glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(0.45f)));
            colours.emplace_back(0.5f + 0.5f * float(i % 3) / 2, 0.4f + 0.4f * float(i % 5) / 4, 0.6f);
        }
        // Panels over the whole screen, as an interface's are: a few bars of 400 x 60 pixels, the rest icons and
        // letters of 40 x 40.
        for (int i = 0; i < Panels; ++i) {
            const bool bar = i % 10 == 0;
            // Clip space is 2 units across, so 400 pixels of 540 become 1.48 and 60 pixels of 960
            // become 0.125.
            const float width = (bar ? 400.0f : 40.0f) * 2 / Width, height = (bar ? 60.0f : 40.0f) * 2 / Height;
            // 37 and 61 share no factor with 100, so each coordinate runs through all of 0 to 99
            // once in a scattered, repeatable order. Taking the size off the range keeps every
            // panel within -0.95 to 0.95.
            const float x = -0.95f + float(i * 37 % 100) / 100 * (1.9f - width);
            const float y = -0.95f + float(i * 61 % 100) / 100 * (1.9f - height);
            rectangles.emplace_back(x, y, width, height);
        }
    }

    // Needs the context still current; Measured sees to this by declaring the scene after the
    // application, so that it is destroyed first.
    ~Scene() {
        glDeleteProgram(depth);
        glDeleteProgram(lit);
        glDeleteProgram(panel);
        glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
        glDeleteVertexArrays(GLsizei(arrays.size()), arrays.data());
        glDeleteFramebuffers(1, &screen);
        glDeleteFramebuffers(1, &shadows);
        glDeleteRenderbuffers(GLsizei(renderbuffers.size()), renderbuffers.data());
        glDeleteTextures(1, &shadowMap);
        if (drawing) glDeleteSync(drawing);
    }

    /// One frame, handed to the driver as a game's is: the rasteriser draws it while the next is made, and no further
    /// ahead.
    void DrawFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, shadows);
        glViewport(0, 0, ShadowSize, ShadowSize);
        glEnable(GL_DEPTH_TEST);
        // Clearing depth obeys this mask, and the panels of the previous frame left it off.
        // Without this line the old shadow depths would stay.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(depth);
        glUniformMatrix4fv(glGetUniformLocation(depth, "lightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        const GLint depthModel = glGetUniformLocation(depth, "model");
        glBindVertexArray(sphere);
        for (const glm::mat4& model : models) {
            glUniformMatrix4fv(depthModel, 1, GL_FALSE, glm::value_ptr(model));
            // The null pointer is an offset of zero into the index buffer that the sphere's vertex
            // array remembers.
            glDrawElements(GL_TRIANGLES, sphereIndices, GL_UNSIGNED_SHORT, nullptr);
        }

        // Leaving the shadow framebuffer before the map is sampled matters: reading a texture
        // while it is attached for drawing gives undefined results.
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, Width, Height);
        glClearColor(0.9f, 0.85f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(lit);
        glUniformMatrix4fv(glGetUniformLocation(lit, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(glGetUniformLocation(lit, "lightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        glUniform3fv(glGetUniformLocation(lit, "towardsLight"), 1, glm::value_ptr(towardsLight));
        glUniform3fv(glGetUniformLocation(lit, "eye"), 1, glm::value_ptr(eye));
        // The sampler takes the number of a texture unit, not the texture's name, so 0 matches
        // GL_TEXTURE0 below.
        glUniform1i(glGetUniformLocation(lit, "shadowMap"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        const GLint litModel = glGetUniformLocation(lit, "model"), albedo = glGetUniformLocation(lit, "albedo");
        glBindVertexArray(room);
        // The room's vertices are already in world space. It has no draw in the shadow pass, so it
        // takes shadows but casts none.
        glUniformMatrix4fv(litModel, 1, GL_FALSE, glm::value_ptr(glm::mat4(1)));
        glUniform3f(albedo, 0.95f, 0.8f, 0.65f);
        glDrawArrays(GL_TRIANGLES, 0, 12);
        glBindVertexArray(sphere);
        for (size_t i = 0; i < models.size(); ++i) {
            glUniformMatrix4fv(litModel, 1, GL_FALSE, glm::value_ptr(models[i]));
            glUniform3fv(albedo, 1, glm::value_ptr(colours[i]));
            glDrawElements(GL_TRIANGLES, sphereIndices, GL_UNSIGNED_SHORT, nullptr);
        }

        // Panels lie over the scene in the order they are drawn, so depth is neither tested nor
        // written. The next frame's first pass turns both on again.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // The source factor is one because the panel shader has already multiplied its colour by
        // alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(panel);
        const GLint rectangle = glGetUniformLocation(panel, "rectangle"), tint = glGetUniformLocation(panel, "tint");
        glBindVertexArray(quad);
        for (size_t i = 0; i < rectangles.size(); ++i) {
            glUniform4fv(rectangle, 1, glm::value_ptr(rectangles[i]));
            glUniform4f(tint, 1.0f, 0.96f, 0.9f - 0.3f * float(i % 2), 0.85f);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }

        // Puts a fence behind this frame's commands and takes out the previous frame's. The third
        // call, for example, waits for the second frame to be drawn while its own is still under
        // way; the first call finds no fence and returns at once.
        const GLsync before = std::exchange(drawing, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        // The wait below is called without the flag that flushes, so the commands are sent off
        // here.
        glFlush();
        if (!before) return;
        glClientWaitSync(before, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(before);
    }

    /// Waits until everything handed to the driver is drawn, and fails if the driver refused any of it.
    void Finish() {
        // GL keeps an error until it is asked for, so one check at the end can also report a
        // failure from building the scene, without a query slowing each frame.
        glFinish();
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            throw std::runtime_error(fmt::format("The yardstick's drawing failed with GL error {:#x}", error));
    }

private:
    // The screen target uses renderbuffers because nothing samples it afterwards; the shadow depth
    // is a texture because the lit pass reads it.
    void MakeTargets() {
        renderbuffers.resize(2);
        glGenRenderbuffers(2, renderbuffers.data());
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width, Height);
        glGenFramebuffers(1, &screen);
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        Require("screen");

        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowSize, ShadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared in the sampler, with linear filtering: four taps for each lookup.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // A lookup beyond the map's edge takes the nearest edge texel instead of wrapping round to
        // the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A lookup gives 1 where the reference depth is no farther than the stored one, which the
        // shader reads as lit, and 0 where something nearer the light was drawn.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadows);
        glBindFramebuffer(GL_FRAMEBUFFER, shadows);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        // This framebuffer has depth and no colour attachment, so drawing and reading colour are
        // both turned off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        Require("shadow map");
    }

    // Checks whichever framebuffer is bound at the time, so it has to follow the attachments
    // directly.
    static void Require(const char* what) {
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error(fmt::format("The yardstick's {} is incomplete", what));
    }

    // Leaves the new array and its buffer bound, which the attribute calls after it depend on.
    // Both names are also kept in the lists that the destructor deletes.
    GLuint MakeArray(const void* data, size_t bytes) {
        GLuint array = 0, buffer = 0;
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
        arrays.push_back(array);
        buffers.push_back(buffer);
        return array;
    }

    // Describes Vertex data to the bound array, so it must follow MakeArray before anything else
    // is bound. Locations 0 and 1 are those declared in the shaders.
    void PointAtVertices() {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    }

    void MakeMeshes() {
        std::vector<Vertex> vertices;
        for (int ring = 0; ring <= Rings; ++ring) {
            const float latitude = glm::pi<float>() * float(ring) / Rings;
            // The closing segment repeats the first one's positions, and with both ends counted a
            // ring has 21 vertices. That gives 11 x 21 = 231 in all, well within 16-bit indices.
            for (int segment = 0; segment <= Segments; ++segment) {
                const float longitude = glm::two_pi<float>() * float(segment) / Segments;
                const glm::vec3 on(std::sin(latitude) * std::cos(longitude), std::cos(latitude),
                                   std::sin(latitude) * std::sin(longitude));
                // On a unit sphere about the origin a point is also its own normal.
                vertices.push_back({on, on});
            }
        }
        std::vector<uint16_t> indices;
        for (int ring = 0; ring < Rings; ++ring) {
            for (int segment = 0; segment < Segments; ++segment) {
                // Rows are 21 long, so the first cell gives the triangles 0, 21, 22 and 0, 22, 1.
                // Vertices 0 and 1 both lie on the pole, so the second of these has no area but is
                // still submitted.
                const auto at = [](int r, int s) { return uint16_t(r * (Segments + 1) + s); };
                for (const uint16_t index : {at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1),
                                             at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1)})
                    indices.push_back(index);
            }
        }
        sphereIndices = GLsizei(indices.size());
        sphere = MakeArray(vertices.data(), vertices.size() * sizeof(Vertex));
        PointAtVertices();
        GLuint indexBuffer = 0;
        glGenBuffers(1, &indexBuffer);
        // The index buffer's binding is stored in the bound vertex array, so this must come while
        // the sphere's array is still bound and before the room's is made.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
        buffers.push_back(indexBuffer);

        // A floor and a wall behind the spheres, which fill the rest of the screen and take their shadows.
        const glm::vec3 up(0, 1, 0), back(0, 0, -1);
        // Two triangles each, without indices: the floor at height 0 from z -8 to 6, and the wall
        // standing at z 6, its normal turned towards the camera.
        const std::array<Vertex, 12> walls{{
            {{-9, 0, -8}, up},
            {{-9, 0, 6}, up},
            {{9, 0, 6}, up},
            {{-9, 0, -8}, up},
            {{9, 0, 6}, up},
            {{9, 0, -8}, up},
            {{-9, 0, 6}, back},
            {{-9, 9, 6}, back},
            {{9, 9, 6}, back},
            {{-9, 0, 6}, back},
            {{9, 9, 6}, back},
            {{9, 0, 6}, back},
        }};
        room = MakeArray(walls.data(), sizeof(walls));
        PointAtVertices();

        // In strip order, so the four corners make two triangles. They hold two floats each and no
        // normal, hence their own attribute setup below.
        const std::array<glm::vec2, 4> corners{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
        quad = MakeArray(corners.data(), sizeof(corners));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        // Unbound so that later attribute or index buffer calls cannot alter the quad's array by
        // accident.
        glBindVertexArray(0);
    }

    // Names start at zero, which GL's delete calls ignore.
    GLuint screen = 0, shadows = 0, shadowMap = 0;
    std::vector<GLuint> renderbuffers, buffers, arrays;
    GLuint depth = 0, lit = 0, panel = 0;
    // Vertex arrays, also listed in arrays; the destructor deletes them through that list, not
    // through these.
    GLuint sphere = 0, room = 0, quad = 0;
    GLsizei sphereIndices = 0;
    glm::mat4 lightViewProjection{1}, viewProjection{1};
    glm::vec3 eye{0}, towardsLight{0};
    std::vector<glm::mat4> models;
    std::vector<glm::vec3> colours;
    std::vector<glm::vec4> rectangles;
    // The fence behind the newest frame, null until the first has been drawn. DrawFrame deletes
    // the one it replaces and the destructor the last.
    GLsync drawing = nullptr;
};

/// The scene in a context of its own, which the game's application would otherwise make: the window is only where
/// the driver comes from.
template <typename Measure> double Measured(Measure measure) {
    Application application{{.fixedFrameTime = 1.0f / 60, .seed = 1}};
    Singleton<Display>().Open(DisplayMode::Offscreen, {}, {Width, Height});
    Scene scene;
    const double value = measure(scene);
    // Comes after the value is taken, so this final wait is not part of it, and a drawing error
    // throws instead of letting the value be returned.
    scene.Finish();
    return value;
}

// The functions put off making a context and a scene until the measurement is taken, and each
// measurement builds its own.
const Measurement
    frame("yardstick-frame", "ms", 40, [] { return Yardstick::FrameMilliseconds(); }, Measurement::Run::OnItsOwn);
const Measurement frameWork(
    "yardstick-frame-processor-time", "ms", 150, [] { return Yardstick::FrameProcessorMilliseconds(); },
    Measurement::Run::OnItsOwn);

}

// Building the scene lies outside the timed function. From the second frame on, a call includes
// its wait for the frame before, so slow drawing shows up here as well as slow submission.
double Yardstick::FrameMilliseconds() {
    return Measured([](Scene& scene) { return MedianMilliseconds(300, [&] { scene.DrawFrame(); }); });
}

// The same 300 frames in a fresh scene, measured by processor time instead of the clock.
double Yardstick::FrameProcessorMilliseconds() {
    return Measured([](Scene& scene) { return ProcessorMillisecondsEach(300, [&] { scene.DrawFrame(); }); });
}

}
