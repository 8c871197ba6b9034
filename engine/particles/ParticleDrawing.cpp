/*
 * Draws the living particles of a system as one mesh, rebuilt at each call of `GetShape`. With a
 * model set, each particle becomes a posed copy of it; otherwise it becomes a quad that faces the
 * view. Without a model or sprite, the quad's outline comes from a shader put together from
 * `LookHead`, the snippet of the look and `LookTail`. The quads and the shader depend on each
 * other: `AddQuad` stores the quad's x axis as its normal, and `LookHead` builds its axes from
 * that.
 */
#include "engine/core/AppStatic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace Corvane::Engine {
namespace {

// Each look sets `edge`, which is negative inside the shape, from `p`, which runs from -1 to 1. A quad's normal is its
// own x axis, from which the round looks make a real one.
constexpr auto LookHead = R"glsl(
    vec2 p = s.uv * 2.0 - 1.0;
    float r = length(p), edge = -1.0;
    vec3 x = s.normal, y = cross(x, s.toCamera);
)glsl";
// Dividing by `fwidth` gives the distance from the outline in pixels, so alpha falls from 1 to 0
// within one pixel around it. A look that leaves `edge` at -1 has an `fwidth` of 0; the small
// addend prevents a division by zero and the result clamps to 1, so the look's own alpha stands.
constexpr auto LookTail = "s.color.a *= clamp(0.5 - edge / (fwidth(edge) + 1e-5), 0.0, 1.0);";

const char* LookGlsl(ParticleLook look) {
    switch (look) {
    case ParticleLook::Dot: return "edge = r - 0.9;";
    // A soft falloff without an outline: halfway out, alpha is 0.75 cubed, about 0.42.
    case ParticleLook::Glow: return "s.color.a *= pow(max(1.0 - r * r, 0.0), 3.0);";
    // The sine pulls the rim in and out in five lobes. The side away from the camera's up is
    // darkened, by at most 8 percent, however the quad is rolled.
    case ParticleLook::Puff:
        return R"glsl(
            float billow = r + 0.09 * abs(sin(atan(p.y, p.x + 1e-5) * 2.5)) * -r;
            s.color.a *= 1.0 - smoothstep(0.55, 0.9, billow);
            s.color.rgb *= 1.0 - vec3(0.04, 0.08, 0.08) * clamp(0.4 - dot(x * p.x + y * p.y, uCameraUp), 0.0, 1.0);
        )glsl";
    // The normal bulges like a dome towards the camera, so that light falls on a flat quad as on a
    // bead. The lower limit keeps the root real outside the circle.
    case ParticleLook::Drop:
        return R"glsl(
            edge = r - 0.9;
            s.normal = normalize(x * p.x + y * p.y + s.toCamera * sqrt(max(1.0 - r * r, 0.05)));
            s.gloss = 0.8;
        )glsl";
    // A capsule: the distance to a segment from -0.6 to 0.6, in units of its radius 0.32, so it
    // ends at 0.92.
    case ParticleLook::Sprinkle:
        return R"glsl(
            p = vec2(p.x, p.y - clamp(p.y, -0.6, 0.6)) / 0.32;
            edge = length(p) - 1.0;
            s.normal = normalize(x * p.x + y * p.y + s.toCamera * sqrt(max(1.2 - dot(p, p), 0.05)));
            s.gloss = 0.6;
        )glsl";
    case ParticleLook::Confetti: return "edge = length(max(abs(p) - vec2(0.35, 0.7), 0.0)) - 0.18;";
    case ParticleLook::Sparkle: return "edge = pow(abs(p.x), 0.6) + pow(abs(p.y), 0.6) - 0.97;";
    // Folds the angle into five mirrored sectors of 72 degrees, so that one straight line draws
    // all ten sides. The notches lie near 0.6, and the tips are cut off at 0.92.
    case ParticleLook::Star:
        return R"glsl(
            float fold = abs(mod(atan(p.x, p.y + 1e-5) + 0.6283, 1.2566) - 0.6283);
            edge = max(dot(vec2(sin(fold), cos(fold)) * r, vec2(0.85, 0.52)) - 0.55, r - 0.92);
        )glsl";
    // One thick slanted stroke with a round upper end, mirrored at the middle; the two halves meet
    // in the point below.
    case ParticleLook::Heart:
        return R"glsl(
            p.x = abs(p.x);
            vec2 lobe = p - vec2(-0.12, -0.2), along = vec2(0.707);
            edge = length(lobe - along * min(dot(lobe, along), 0.75)) - 0.5;
        )glsl";
    case ParticleLook::Ring: return "edge = abs(r - 0.82) - 0.08;";
    }
    return "";
}

// Used when the system has no size curve: grows in over the first 8 percent of the life and
// shrinks to nothing over the last quarter.
float DefaultSize(float age) {
    return SmoothStep(0.4f, 1, age / 0.08f) * SmoothStep(0, 1, (1 - age) / 0.25f);
}

// The lengths of `right` and `up` are the quad's full width and height.
void AddQuad(MeshData& data, Vector3 center, Vector3 right, Vector3 up, Color color) {
    const uint32_t first = data.VertexCount();
    for (const Vector2 uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        data.positions.push_back(center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
        data.normals.push_back(right);
        data.colors.push_back(color);
        data.uvs.push_back(uv);
    }
    data.AddTriangle(first, first + 1, first + 2);
    data.AddTriangle(first, first + 2, first + 3);
}

void AddCopy(MeshData& data, const MeshData& model, const Matrix4& pose, Color color) {
    const uint32_t first = data.VertexCount();
    for (size_t i = 0; i < model.positions.size(); ++i) {
        // A model may lack normals, colors, finishes or uvs; the fallback keeps these lists as
        // long as the positions.
        const auto pick = [i](const auto& list, const auto& fallback) { return i < list.size() ? list[i] : fallback; };
        data.positions.push_back(TransformPoint(pose, model.positions[i]));
        data.normals.push_back(TransformVector(pose, pick(model.normals, Axis::Up)));
        data.colors.push_back(pick(model.colors, Color::White) * color);
        data.finishes.push_back(pick(model.finishes, MeshData::PlainFinish));
        data.uvs.push_back(pick(model.uvs, Vector2()));
    }
    for (const uint32_t index : model.indices) data.indices.push_back(first + index);
}

}

Ref<Material> ParticleSystem::DefaultMaterial() const {
    if (mesh) return Material::DefaultLit();
    if (sprite) return Material::DefaultUnlit();
    static AppStatic<std::map<ParticleLook, Ref<Material>>> looks;
    // One material for each look, made at first use and shared by the systems that have it, so a
    // change to it shows in all of them.
    Ref<Material>& material = (*looks)[look];
    if (!material) {
        material = MakeAsset<Material>();
        material->shader = MakeAsset<Shader>(fmt::format("{}{}{}", LookHead, LookGlsl(look), LookTail));
        // These two looks work out a real normal; the others keep the quad's x axis, which would
        // be lit wrongly.
        material->lit = look == ParticleLook::Drop || look == ParticleLook::Sprinkle;
        material->blend = BlendMode::Alpha;
    }
    return material;
}

void ParticleSystem::AddProperties(PropertyBlock& block) const {
    if (sprite && !mesh) sprite->ApplyTo(block);
}

Renderer::Shape ParticleSystem::GetShape(const View& view) {
    if (particles.empty()) return {};
    if (!drawn) drawn = MakeAsset<Mesh>();
    MeshData& data = drawn->Edit();
    data.Clear();

    const Matrix4 toWorld = simulationSpace ? simulationSpace->LocalToWorld() : Matrix4();
    // Taken from the x axis alone, so the space is treated as evenly scaled.
    const float scale = Length(Vector3(toWorld[0]));
    const float aspect = sprite && sprite->rect.width > 0 ? sprite->rect.height / sprite->rect.width : 1;
    for (const Particle& particle : particles) {
        // A particle can be spawned with its lifetime already used up, and stays in the list until
        // the next sweep.
        if (particle.remainingLifetime <= 0) continue;
        // Runs from 0 at birth to 1 at death: with 0.5 of 2 seconds left it is 0.75.
        const float age = InverseLerp(particle.lifetime, 0, particle.remainingLifetime);
        const float size =
            particle.size * scale * (sizeOverLife.Keys().empty() ? DefaultSize(age) : sizeOverLife.Evaluate(age));
        const Vector3 position = TransformPoint(toWorld, particle.position);
        Color tint = particle.color * colorOverLife.Evaluate(age);
        if (mesh) {
            AddCopy(data, mesh->Data(),
                    ComposeMatrix(position, AngleAxis(particle.angle, particle.axis), Vector3(size)), tint);
            continue;
        }

        // Only the motion across the view stretches a particle. Without any, `up` comes from the
        // particle's angle instead. With size 0.2, speed 3 across the view and `stretch` 0.1, a
        // square quad becomes 0.5 long.
        const Vector3 streak = ProjectOnPlane(TransformVector(toWorld, particle.velocity), view.forward) * stretch;
        const Vector3 up =
            Normalized(streak) != Vector3() ? Normalized(streak) : AngleAxis(particle.angle, view.forward) * view.up;
        float width = size;
        // Imitates tumbling: at about 53 degrees, 1.7 times which is 90, the piece is a fifth as
        // wide and a little darker. The alpha is put back because the darkening scales it too.
        if (look == ParticleLook::Confetti && !sprite) {
            const float turn = std::abs(std::cos(particle.angle * DegToRad * 1.7f));
            width *= Lerp(0.2f, 1, turn);
            tint = (tint * Lerp(0.85f, 1, turn)).WithAlpha(tint.a);
        }
        AddQuad(data, position, Cross(up, view.forward) * width, up * (size * aspect + Length(streak)), tint);
    }
    return {drawn};
}

}
