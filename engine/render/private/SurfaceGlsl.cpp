/*
 * Holds the GLSL text of a lit surface shader in pieces, to be joined in order around the body of
 * an effect. A vertex shader is Common, VertexHead, statements that change `v`, then VertexMain; a
 * fragment shader is Common, FragmentHead, statements that change `s`, then FragmentMain. Each
 * head ends inside an open function that its main piece closes, so neither compiles alone. The
 * vertex stage passes world and object positions, normals and a place in the shadow map to the
 * fragment stage, which lights, fogs and blends. Defines such as LIT, SHADOWS and DEPTH_ONLY
 * choose what is compiled in.
 */
#include "engine/render/private/SurfaceGlsl.h"

namespace Corvane::Engine::SurfaceGlsl {

// Both stages share this text, so the varyings can't differ between them; `VARYING` has to be
// defined before it, as `out` for the vertex stage and `in` for the fragment stage. `Noise` hashes
// the eight corners of a unit cell and blends them along x, then y, then z; smoothstep is level at
// both ends, so no crease shows where cells meet. `ToLinear` is undone by the `sqrt` that ends
// `Illuminate`: 0.5 becomes 0.25 and comes back as 0.5. Change one and the other must follow.
const char* const Common = R"glsl(
uniform mat4 uWorldToClip;
uniform vec4 uCamera; // The position with w 1, or the direction towards an orthographic camera with w 0.
uniform vec3 uCameraRight, uCameraUp;
uniform vec3 uToLight;
uniform vec2 uShadowTexel; // In the world, and in the map.
uniform float _Time, _UnscaledTime;

uniform vec4 _BaseColor, _EmissionColor, _MainTex_ST;
uniform sampler2D _MainTex;
uniform float _Gloss, _Metal, _Crumb;

float Hash(vec3 p) {
    p = fract(p * vec3(0.3719, 0.5183, 0.2957) + 0.137) * 19.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// Smooth, in 0..1, with about one bump a unit.
float Noise(vec3 p) {
    vec3 cell = floor(p), t = smoothstep(0.0, 1.0, p - cell);
    const vec2 o = vec2(0, 1);
    vec4 low = vec4(Hash(cell), Hash(cell + o.xyx), Hash(cell + o.xxy), Hash(cell + o.xyy));
    vec4 high = vec4(Hash(cell + o.yxx), Hash(cell + o.yyx), Hash(cell + o.yxy), Hash(cell + o.yyy));
    vec4 x = mix(low, high, t.x);
    vec2 y = mix(x.xz, x.yw, t.y);
    return mix(y.x, y.y, t.z);
}

// Squaring stands in for the sRGB curve: it is close, and far cheaper on a software rasteriser.
vec3 ToLinear(vec3 color) { return color * color; }

VARYING vec3 vWorld, vLocal, vNormal, vLocalNormal, vShadow;
VARYING vec4 vColor, vFinish, vUv, vCustom;
)glsl";

// `aObjectRows` takes locations 5, 6 and 7, one for each of its columns, which is why `aTint` is
// at 8. Each column holds a row of the object's matrix with the shift in w, so the vector stands
// on the left in `ToWorld`: a row (1, 0, 0, 5) takes the point (2, 0, 0) to x = 7. The body of
// `Displace` works in object space, before the pose is applied, and can call `ToWorld` since that
// is declared above it.
const char* const VertexHead = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFinish;
layout(location = 4) in vec4 aUv;
layout(location = 5) in mat3x4 aObjectRows;
layout(location = 8) in vec4 aTint;
uniform mat4 uWorldToShadow;

struct Vertex {
    vec3 position, normal;
    vec4 color, finish;
    vec2 uv, uv2;
    vec4 custom, clip;
};

vec3 ToWorld(vec3 position) { return vec4(position, 1) * aObjectRows; }

void Displace(inout Vertex v) {
)glsl";

// The constructor of `Vertex` goes by position, so its arguments must keep the order of the
// struct's fields. Cofactors need no division: an object scaled to nothing in y still turns the
// normal (0, 1, 0) to itself, where an inverse would fail. They flip under a mirroring pose, which
// the sign of the determinant undoes, and 1e-30 keeps a zero normal at zero. `vShadow` isn't
// divided by w, so the light's projection must be orthographic. `clip` starts at zero; a
// `Displace` that gives it a w other than zero places the vertex on screen itself, while `vWorld`
// still follows `position`.
const char* const VertexMain = R"glsl(
}

void main() {
    Vertex v = Vertex(aPosition, aNormal, aColor, aFinish, aUv.xy, aUv.zw, vec4(0), vec4(0));
    Displace(v);

    // The cofactor matrix turns normals under any scale, a flat one too.
    vec3 x = aObjectRows[0].xyz, y = aObjectRows[1].xyz, z = aObjectRows[2].xyz;
    vec3 normal = v.normal * mat3(cross(y, z), cross(z, x), cross(x, y));
    normal *= inversesqrt(dot(normal, normal) + 1e-30) * (dot(x, cross(y, z)) < 0.0 ? -1.0 : 1.0);

    vWorld = ToWorld(v.position);
    vLocal = v.position;
    vNormal = normal;
    vLocalNormal = v.normal;
    vColor = v.color * aTint;
    vFinish = v.finish;
    vUv = vec4(v.uv * _MainTex_ST.xy + _MainTex_ST.zw, v.uv2);
    vCustom = v.custom;
    vShadow = (uWorldToShadow * vec4(vWorld + normal * uShadowTexel.x * 1.5, 1)).xyz * 0.5 + 0.5;
    gl_Position = v.clip.w != 0.0 ? v.clip : uWorldToClip * vec4(vWorld, 1);
}
)glsl";

// `main` fills `Surface` by position, so two fields of one type swapped here would still compile
// and mix up their values. `Bump` takes slopes from the differences between neighbouring pixels,
// so call it outside branches that differ from pixel to pixel. With a pixel one unit wide, a
// height rising 0.1 a pixel along x turns the normal (0, 0, 1) towards (-0.1, 0, 1), away from the
// rise. The sign of `area` allows for either handedness on screen, and 1e-20 keeps the normal from
// vanishing where the area is zero.
const char* const FragmentHead = R"glsl(
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength, uFogDensity;
uniform vec3 uLightColor, uSkyColor, uGroundColor, uFogColor;
uniform sampler2D uLightmap, Matcap_Map, Fog_Map;
uniform vec4 uLightmap_ST, Matcap_RimColor, Matcap_AmbientColor, Matcap_HighlightColor, Environment_AOColor, Fog_Origin;
uniform float Fog_Intensity;
out vec4 outColor;

struct Surface {
    vec4 color;
    vec3 normal, emission;
    float gloss, metal, occlusion, crumb;

    vec3 position, localPosition, localNormal, toCamera;
    vec4 vertexColor, params, custom;
    vec2 uv, uv2;
};

// Tilts the normal as if the surface were raised by `height`, in world units.
void Bump(inout Surface s, float height) {
    vec3 dx = dFdx(s.position), dy = dFdy(s.position);
    vec3 acrossX = cross(dy, s.normal), acrossY = cross(s.normal, dx);
    float area = dot(dx, acrossX);
    s.normal = normalize(s.normal * (abs(area) + 1e-20) - sign(area) * (dFdx(height) * acrossX + dFdy(height) * acrossY));
}

void Shade(inout Surface s) {
)glsl";

const char* const FragmentMain = R"glsl(
}

void AddCrumb(inout Surface s) {
    vec3 p = mat3(0.80, 0.36, -0.48, -0.60, 0.48, -0.64, 0.0, 0.80, 0.60) * s.localPosition * 64.0;
    float resolved = clamp(1.6 - 1.2 * length(fwidth(p)), 0.0, 1.0);
    float grain = Noise(p);
    float pore = (1.0 - smoothstep(0.1, 0.36, grain)) * resolved;
    s.color.rgb *= 1.0 + s.crumb * ((grain - 0.45) * 0.09 * resolved - pore * vec3(0.09, 0.15, 0.22));
}

float Sunlit() {
#ifdef SHADOWS
    // Four filtered taps, placed and weighted so that together they are a tent over 4 x 4 texels.
    vec3 at = vec3(vShadow.xy, min(vShadow.z, 0.9999));
    vec2 texel = at.xy / uShadowTexel.y - 0.5, t = fract(texel), first = texel - t - 0.5;
    vec2 lowWeight = 3.0 - 2.0 * t, highWeight = 1.0 + 2.0 * t;
    vec2 low = (first + (2.0 - t) / lowWeight) * uShadowTexel.y, high = (first + 2.0 + t / highWeight) * uShadowTexel.y;
    vec2 below = vec2(texture(uShadowMap, vec3(low, at.z)), texture(uShadowMap, vec3(high.x, low.y, at.z)));
    vec2 above = vec2(texture(uShadowMap, vec3(low.x, high.y, at.z)), texture(uShadowMap, vec3(high, at.z)));
    float sum = dot(below * lowWeight.y + above * highWeight.y, vec2(lowWeight.x, highWeight.x));
    vec2 fromMiddle = abs(at.xy - 0.5);
    float inside = clamp((0.5 - max(fromMiddle.x, fromMiddle.y)) * 50.0, 0.0, 1.0);
    return 1.0 - (1.0 - sum / 16.0) * inside * uShadowStrength;
#else
    return 1.0;
#endif
}

// Gives the colour in sRGB, and in alpha how much of it is reflection, which shows on glass too.
vec4 Illuminate(Surface s) {
    vec3 n = s.normal, albedo = ToLinear(s.color.rgb);
    float facing = dot(n, uToLight);
    float sun = Sunlit();
    float key = smoothstep(-0.35, 0.95, facing) * sun;

    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * ToLinear(Matcap_AmbientColor.rgb);
    // Occlusion keeps out the ambient light, and hardly any of the key light, whose shadows are already there.
    vec3 open = mix(ToLinear(Environment_AOColor.rgb), vec3(1), s.occlusion);
    vec3 light = ambient * open + uLightColor * key * (open * 0.25 + 0.75);
#ifdef LIGHTMAP
    light *= ToLinear(textureLod(uLightmap, s.uv2 * uLightmap_ST.xy + uLightmap_ST.zw, 0.0).rgb);
#endif
    // Light that gets into the shade has been through the stuff, so shade is richer in colour, not greyer.
    vec3 hue = s.color.rgb / max(max(s.color.r, s.color.g), max(s.color.b, 0.01));
    vec3 color = albedo * light * mix(vec3(1), hue * hue * 1.12, 0.45 * (1.0 - key));

    float sheen = 0.0;
#ifdef MIRRORS
    // The surroundings come from a picture of a mirrored ball, looked up along the line of sight.
    vec3 across = cross(uCameraUp, -s.toCamera);
    vec2 onBall = vec2(dot(n, across), dot(n, cross(-s.toCamera, across)));
    vec3 surroundings = ToLinear(textureLod(Matcap_Map, onBall * 0.49 + 0.5, 0.0).rgb);
    color = mix(color, albedo * surroundings * (light * 0.9 + 0.7), s.metal);
    sheen = max(surroundings.g - 0.55, 0.0) * s.gloss * max(s.gloss - 0.5, 0.0);
#endif

    float sharpness = 6.0 + 250.0 * s.gloss * s.gloss * s.gloss;
    float mirrored = max(dot(n, normalize(uToLight + s.toCamera)), 0.0);
    float spot = max(1.0 - (1.0 - mirrored) * sharpness * 0.25, 0.0);
    spot *= spot;
    float glint = spot * spot * s.gloss * s.gloss * sun * smoothstep(0.0, 0.3, facing);

    float edge = 1.0 - clamp(dot(n, s.toCamera), 0.0, 1.0);
    float rim = edge * edge * edge * (0.55 + 0.45 * n.y) * (0.2 + 0.3 * s.gloss);

    float shine = (glint * 0.85 + sheen) * s.occlusion;
    color += ToLinear(Matcap_HighlightColor.rgb) * shine;
    color += ToLinear(Matcap_RimColor.rgb) * (albedo * 0.7 + 0.3) * rim * s.occlusion * s.occlusion;
    color += ToLinear(s.emission);

    // A soft shoulder keeps the shape of bright cream where clipping would flatten it.
    vec3 over = max(color - 0.85, 0.0);
    color += over / (1.0 + over * 5.0) - over;
    return vec4(sqrt(color), min(shine + rim, 1.0));
}

vec3 Fogged(vec3 color, vec3 position) {
    float reach = distance(position, mix(uCamera.xyz, Fog_Origin.xyz, Fog_Origin.w)) * uFogDensity;
    float amount = 1.0 - exp(-reach * reach);
    vec4 fog = textureLod(Fog_Map, vec2(amount, 0.5), 0.0);
    return mix(color, fog.rgb * uFogColor, clamp(amount * fog.a * Fog_Intensity, 0.0, 1.0));
}

void main() {
    vec4 color = vColor * _BaseColor;
#ifdef TEXTURED
    vec4 texel = texture(_MainTex, vUv.xy);
#ifdef TEXTURE_PREMULTIPLIED
    texel.rgb /= max(texel.a, 0.004);
#endif
    color *= texel;
#endif
    vec3 normal = vNormal * inversesqrt(dot(vNormal, vNormal) + 1e-12);
#ifdef TWO_SIDED
    if (!gl_FrontFacing) normal = -normal;
#endif
    vec3 finish = vec3(_Gloss, _Metal, _Crumb);
    finish = mix(vFinish.xyw, finish, step(0.0, finish));
    Surface s = Surface(color, normal, _EmissionColor.rgb, finish.x, finish.y, vFinish.z, finish.z, vWorld, vLocal,
                        vLocalNormal, normalize(uCamera.xyz - vWorld * uCamera.w), vColor, vFinish, vCustom, vUv.xy,
                        vUv.zw);
    Shade(s);

#ifndef DEPTH_ONLY
    color = s.color;
#ifdef LIT
#ifdef CRUMB
    AddCrumb(s);
#endif
    vec4 lit = Illuminate(s);
    color = vec4(lit.rgb, mix(color.a, 1.0, lit.a * min(color.a * 5.0, 1.0)));
#endif
#ifdef FOG
    color.rgb = Fogged(color.rgb, s.position);
#endif
#if defined(BLEND_OPAQUE)
    color.a = 1.0;
#elif defined(BLEND_STRAIGHT)
    color.rgb *= color.a;
#endif
    outColor = color;
#endif
}
)glsl";

}
