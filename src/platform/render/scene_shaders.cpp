/*
 * Holds the GLSL of the water scene as functions that return the source text. Most shaders start
 * with a shared block of uniforms and helpers for sky, water colour, caustics and fog, which the
 * scene renderer fills before each pass. A define put before that block picks the eye's side of
 * the surface when the shader is compiled. Objects and water work out their fog per vertex and
 * pass it on, so a change to fogAt reaches both.
 */
#include "platform/render/scene_shaders.h"

#include "platform/model/model_data.h"

namespace tb::shaders {

namespace {

// What every scene shader shares: the water plane, the light, and the fog
// that turns distant things into blue water (or, above the surface, haze).
const char* kEnvironment = R"(
uniform vec3 uCamPos;
uniform float uWaterY;
uniform float uTime;
// The place's look (SceneLook): light, sky, water and haze.
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSunColor;
uniform float uSunPower;
uniform vec3 uDeepWater;
uniform vec3 uShallowWater;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uHaze;
uniform float uHazeDensity;
uniform vec2 uWaves;
uniform float uFlash;
#define kLightDir uLightDir
#define kDeepWater uDeepWater
#define kShallowWater uShallowWater
#define kHorizon uHorizon
#define kZenith uZenith

vec3 waterColorAt(float y) {
    return mix(kDeepWater, kShallowWater, clamp(1.0 + (y - uWaterY) / 30.0, 0.0, 1.0));
}

vec3 skyColor(vec3 dir) {
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(kHorizon, kZenith, pow(up, 0.6));
    float sun = max(dot(normalize(dir), kLightDir), 0.0);
    return c + uSunColor * (pow(sun, uSunPower) + 0.2 * pow(sun, 24.0));
}

float caustics(vec3 p) {
    float a = sin(p.x * 0.9 + uTime * 1.3 + sin(p.z * 0.5)) * sin(p.z * 0.8 - uTime * 1.1);
    float c = 0.5 + 0.5 * a;
    c *= c;
    return c * c;
}

// Under water everything far fades to one colour, a little brighter
// towards the surface, so the floor, the surface and the open water meet
// without a seam.
vec3 underwaterFog(vec3 dir) {
    return waterColorAt(uCamPos.y) * (1.0 + 0.3 * clamp(dir.y, -1.0, 1.0));
}

// Fog colour and amount towards a point; evaluated per vertex, since on
// software GL per-pixel fog costs more than the rest of the scene.
vec4 fogAt(vec3 world) {
    float dist = length(world - uCamPos);
#if EYE_UNDER
    return vec4(underwaterFog((world - uCamPos) / max(dist, 0.001)), 1.0 - exp(-dist * 0.03));
#else
    if (world.y < uWaterY) {
        // Seen from above through the surface: the water in between tints it.
        float depth = uWaterY - world.y;
        return vec4(waterColorAt(world.y), 1.0 - exp(-(depth * 0.12 + dist * 0.01)));
    }
    return vec4(uHaze, 1.0 - exp(-dist * uHazeDensity));
#endif
}
)";

// The eye's side of the surface is the same for the whole frame, so each
// shader is built once for each side instead of branching per pixel (a
// software GL runs both arms of a branch).
std::string environment(EyeSide side) {
    // The define has to come before the shared text, which already tests it in fogAt. It is set to
    // 0 rather than left out, because GLSL does not take an undefined name in #if as 0 everywhere.
    // Under water the fog grows with distance alone: at 30 units it covers 1 - exp(-0.9), about
    // 59%.
    return std::string(side == EyeSide::Under ? "#define EYE_UNDER 1\n" : "#define EYE_UNDER 0\n") + kEnvironment;
}

}  // namespace

// Blends up to four bones per vertex, then applies the model matrix. Joint indices arrive as
// floats, so a half is added before the cast, or 2.9999 would pick bone 2 instead of 3. The
// weights are used as they come, without being normalised. Things that do not bend go through here
// as well, with an identity matrix as their bone.
std::string objectVertex(EyeSide side) {
    // The array size comes from the same constant the C++ side uses, so the two cannot drift
    // apart.
    return environment(side) + "#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n" + R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uBones[MAX_JOINTS];
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec4 vFog;
void main() {
    mat4 skin = aWeights.x * uBones[int(aJoints.x + 0.5)] + aWeights.y * uBones[int(aJoints.y + 0.5)] +
                aWeights.z * uBones[int(aJoints.z + 0.5)] + aWeights.w * uBones[int(aJoints.w + 0.5)];
    mat4 m = uModel * skin;
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(m) * aNormal;
    vColor = aColor;
    vFog = fogAt(w.xyz);
    gl_Position = uViewProj * w;
}
)";
}

// Lights the surface, mixes in the fog and adds the rim last. The normal is turned towards the eye
// because back faces are drawn too. The rim grows from 0 where the surface faces the eye to its
// full strength at the outline: an edge of 0.9 gives 0.81 from above, but under water 0.3 times
// its fourth power, about 0.13, which makes the line thin. A rim alpha of 0 turns all of this off.
// The output alpha is the tint's, which is how the second drawing of a model sets its blend.
std::string objectFragment(EyeSide side) {
    return environment(side) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec4 vFog;
uniform vec4 uTint;
uniform vec4 uRim;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamPos - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 light = vec3(uAmbient + uFlash) + uLightColor * (0.65 * max(dot(n, kLightDir), 0.0));
    vec3 c = vColor * uTint.rgb * light;
    if (vWorld.y < uWaterY) c += vec3(0.5, 0.7, 0.7) * caustics(vWorld) * max(n.y, 0.0) * 0.6;
    // The rim shows through the fog: it is what keeps the outline readable.
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge;
    vec3 fogged = mix(c, vFog.rgb, vFog.a);
#if EYE_UNDER
    // Seen from under the surface a rimmed model is a dark shape against the
    // bright water above, with a thin outline lit from behind. It keeps a
    // little of its own shading, so its fins and body read as a shape
    // rather than one flat patch.
    if (uRim.a > 0.0) fogged = c * 0.1;
    rim *= rim * rim * rim * 0.3;
#endif
    fragColor = vec4(fogged + uRim.rgb * (uRim.a * rim), uTint.a);
}
)";
}

// Makes one triangle from the vertex index, with no buffer: indices 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3), which covers the screen without a diagonal seam. Its depth of 0.9999 lies
// just inside the far plane, so it passes against a cleared buffer and loses to nearer things.
std::string skyVertex() {
    return R"(
uniform mat4 uInvViewProj;
// The far-plane point in homogeneous form is linear across the screen, so it
// is interpolated and only divided per pixel.
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";
}

// Turns the far point into a view direction from the eye. From above, the colour below the horizon
// reaches that of the water at a direction y of -1/6 and stays there.
std::string skyFragment(EyeSide side) {
    return environment(side) + R"(
in vec4 vFar;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCamPos);
#if EYE_UNDER
    vec3 c = underwaterFog(dir);
#else
    // Below the horizon the sky stands in for water the near plane cut
    // away (an eye just above the surface), so it looks like that water.
    vec3 c = dir.y > 0.0 ? skyColor(dir) : mix(kHorizon, kShallowWater * 0.8, clamp(-dir.y * 6.0, 0.0, 1.0));
    c += vec3(0.6, 0.65, 0.8) * uFlash;
#endif
    fragColor = vec4(c, 1.0);
}
)";
}

// The surface is lit per vertex: its cells are about a metre wide around
// the eye, and on software GL the per-pixel version cost more than all the
// rest of the scene. Far cells are large, so the ripple of light under the
// surface fades out before them.
std::string waterVertex(EyeSide side) {
    // The slopes dx and dz are the derivatives of the height h, so the two change together: 0.18
    // times 0.35 gives 0.063, 0.12 times 0.5 gives 0.06, and 0.06 times 0.9 gives 0.054. The waves
    // are flat within 2 units of the eye and full from 12. Their greatest height and the 0.4 kept
    // from the eye must stay within the reach drawWater() culls by, or visible blocks would
    // vanish. In the glint, four squarings give the 16th power and the last product the 48th.
    return environment(side) + R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec2 uOffset;
out vec4 vColor;
void main() {
    vec2 p = aPos.xz + uOffset;
    float t = uTime * uWaves.y;
    float a = p.x * 0.35 + t * 1.4, b = p.y * 0.5 - t * 1.1, c = (p.x + p.y) * 0.9 + t * 2.3;
    // Calm right around the eye, so a camera riding at the water line is
    // never inside a crest.
    float calm = smoothstep(2.0, 12.0, length(p - uCamPos.xz)) * uWaves.x;
    float h = calm * (0.18 * sin(a) + 0.12 * sin(b) + 0.06 * sin(c));
    float dx = calm * (0.063 * cos(a) + 0.054 * cos(c)), dz = calm * (0.06 * cos(b) + 0.054 * cos(c));
    // Ripples that only tilt the light, right up to the eye, so the sheen
    // and the glint move on the water next to the camera too.
    float r1 = p.x * 1.1 + p.y * 0.6 + t * 2.1, r2 = p.y * 1.3 - p.x * 0.4 - t * 1.7;
    float ripple = 0.06 * uWaves.x;
    dx += ripple * (1.1 * cos(r1) - 0.4 * cos(r2));
    dz += ripple * (0.6 * cos(r1) + 1.3 * cos(r2));
    // Kept a hand's width from an eye at the water line, or the near plane
    // would cut a hole in the surface under it.
    float y = uWaterY + h;
#if EYE_UNDER
    y = max(y, uCamPos.y + 0.4);
#else
    y = min(y, uCamPos.y - 0.4);
#endif
    vec3 world = vec3(p.x, y, p.y);
    vec3 n = normalize(vec3(-dx, 1.0, -dz));
    vec3 v = normalize(uCamPos - world);
#if EYE_UNDER
    // From below: the bright underside, silvered where the view grazes it.
    float window = max(dot(-n, v), 0.0);
    vec3 col = mix(kShallowWater * 1.6, vec3(0.75, 0.92, 0.95), window * window);
    float near = 1.0 - smoothstep(15.0, 40.0, length(uCamPos - world));
    col += vec3(0.3) * caustics(world * 1.5) * near;
    float alpha = 0.85;
#else
    float f = 1.0 - max(dot(n, v), 0.0);
    float fresnel = f * f * f;
    vec3 r = reflect(-v, n);
    vec3 sky = mix(kHorizon, kZenith, clamp(r.y, 0.0, 1.0));
    vec3 col = mix(kShallowWater * 0.8, sky, 0.15 + 0.75 * fresnel);
    float s = max(dot(reflect(-kLightDir, n), v), 0.0);
    // The sun's (or moon's) glint: a path of sparkles towards it.
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    col += uSunColor * (s * s * s * 1.4) + vec3(0.55, 0.6, 0.75) * uFlash;
    float alpha = 0.82;
#endif
    // Fogged as the flat surface: troughs dipping below the water line are
    // not "seen through the water".
    vec4 fog = fogAt(vec3(p.x, uWaterY, p.y));
    vColor = vec4(mix(col, fog.rgb, fog.a), alpha);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
}

// The colour arrives lit and fogged from the vertex shader, with the alpha the water is blended
// by.
std::string waterFragment() {
    return R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}

std::string shaftVertex() {
    // There is no model matrix here: uViewProj must already hold the lift to the water level.
    return R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
out vec3 vWorld;
out float vAlong;
void main() {
    vWorld = aPos;
    vAlong = aNormal.x;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
}

// The sine makes each ribbon fade out at both sides, where the position across it is 0 or 1, and
// peak in the middle. The flicker runs between 0.2 and 1, so no ribbon adds more than a tenth of
// its colour. That colour is already multiplied by the strength, because the pass adds it with
// GL_ONE and the alpha does not scale it.
std::string shaftFragment(EyeSide side) {
    return environment(side) + R"(
in vec3 vWorld;
in float vAlong;
out vec4 fragColor;
void main() {
    float depth = clamp((uWaterY - vWorld.y) / 28.0, 0.0, 1.0);
    float flicker = 0.6 + 0.4 * sin(uTime * 0.7 + vWorld.x * 0.3 + vWorld.z * 0.2);
    float edge = sin(vAlong * 3.14159);
    float a = 0.10 * (1.0 - depth) * flicker * edge;
    float dist = length(uCamPos - vWorld);
    a *= exp(-dist * 0.02);
    fragColor = vec4(vec3(0.75, 0.95, 1.0) * a, a);
}
)";
}

}  // namespace tb::shaders
