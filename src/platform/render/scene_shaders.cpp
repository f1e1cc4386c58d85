#include "platform/render/scene_shaders.h"

namespace tb::shaders {

namespace {

// What every scene shader shares: the water plane, the light, and the fog
// that turns distant things into blue water (or, above the surface, haze).
const char* kEnvironment = R"(
uniform vec3 uCamPos;
uniform float uWaterY;
uniform float uTime;
const vec3 kLightDir = normalize(vec3(0.3, 1.0, 0.2));
const vec3 kDeepWater = vec3(0.03, 0.22, 0.34);
const vec3 kShallowWater = vec3(0.10, 0.48, 0.58);
const vec3 kHorizon = vec3(0.78, 0.88, 0.95);
const vec3 kZenith = vec3(0.25, 0.52, 0.85);

vec3 waterColorAt(float y) {
    return mix(kDeepWater, kShallowWater, clamp(1.0 + (y - uWaterY) / 30.0, 0.0, 1.0));
}

vec3 skyColor(vec3 dir) {
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(kHorizon, kZenith, pow(up, 0.6));
    float sun = max(dot(normalize(dir), kLightDir), 0.0);
    return c + vec3(1.0, 0.9, 0.7) * pow(sun, 200.0);
}

float caustics(vec3 p) {
    float a = sin(p.x * 0.9 + uTime * 1.3) * sin(p.z * 0.8 - uTime * 1.1);
    float b = sin((p.x + p.z) * 0.6 - uTime * 0.9) * sin((p.x - p.z) * 0.7 + uTime * 1.2);
    return pow(0.5 + 0.25 * (a + b), 4.0);
}

// Under water everything far fades to one colour, a little brighter
// towards the surface, so the floor, the surface and the open water meet
// without a seam.
vec3 underwaterFog(vec3 dir) {
    return waterColorAt(uCamPos.y) * (1.0 + 0.3 * clamp(dir.y, -1.0, 1.0));
}

vec3 environment(vec3 color, vec3 world) {
    bool camUnder = uCamPos.y < uWaterY;
    bool pointUnder = world.y < uWaterY;
    float dist = length(world - uCamPos);
    if (camUnder) {
        float fog = 1.0 - exp(-dist * 0.03);
        return mix(color, underwaterFog((world - uCamPos) / max(dist, 0.001)), fog);
    }
    if (pointUnder) {
        // Seen from above through the surface: the water in between tints it.
        float depth = uWaterY - world.y;
        float fog = 1.0 - exp(-(depth * 0.12 + dist * 0.01));
        return mix(color, waterColorAt(world.y), fog);
    }
    float haze = 1.0 - exp(-dist * 0.002);
    return mix(color, kHorizon, haze);
}
)";

}  // namespace

std::string objectVertex() {
    return R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aPart;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uParts[4];
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
void main() {
    mat4 m = uModel * uParts[int(aPart + 0.5)];
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(m) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";
}

std::string objectFragment() {
    return std::string(kEnvironment) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
    float light = 0.45 + 0.65 * max(dot(n, kLightDir), 0.0);
    vec3 c = vColor * uTint.rgb * light;
    if (vWorld.y < uWaterY) c += vec3(0.5, 0.7, 0.7) * caustics(vWorld) * max(n.y, 0.0) * 0.6;
    fragColor = vec4(environment(c, vWorld), uTint.a);
}
)";
}

std::string skyVertex() {
    return R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";
}

std::string skyFragment() {
    return std::string(kEnvironment) + R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    vec3 c;
    if (uCamPos.y < uWaterY) {
        c = underwaterFog(dir);
    } else {
        c = dir.y > 0.0 ? skyColor(dir) : mix(kHorizon, kDeepWater, clamp(-dir.y * 4.0, 0.0, 1.0));
    }
    fragColor = vec4(c, 1.0);
}
)";
}

std::string waterVertex() {
    return R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec2 uOffset;
uniform float uWaterLevel;
uniform float uWaveTime;
out vec3 vWorld;
out vec3 vNormal;
float wave(vec2 p) {
    return 0.25 * sin(p.x * 0.35 + uWaveTime * 1.4) + 0.18 * sin(p.y * 0.5 - uWaveTime * 1.1)
         + 0.10 * sin((p.x + p.y) * 0.9 + uWaveTime * 2.3);
}
void main() {
    vec2 p = aPos.xz + uOffset;
    float h = wave(p);
    float e = 0.2;
    vec3 n = normalize(vec3(wave(p - vec2(e, 0.0)) - wave(p + vec2(e, 0.0)), 2.0 * e,
                            wave(p - vec2(0.0, e)) - wave(p + vec2(0.0, e))));
    vWorld = vec3(p.x, uWaterLevel + h, p.y);
    vNormal = n;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";
}

std::string waterFragment() {
    return std::string(kEnvironment) + R"(
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    float dist = length(uCamPos - vWorld);
    if (uCamPos.y >= uWaterY) {
        float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        vec3 sky = skyColor(reflect(-v, n));
        vec3 c = mix(kShallowWater * 0.8, sky, 0.15 + 0.75 * fresnel);
        float spec = pow(max(dot(reflect(-kLightDir, n), -v), 0.0), 80.0);
        c += vec3(spec);
        float haze = 1.0 - exp(-dist * 0.002);
        fragColor = vec4(mix(c, kHorizon, haze), 0.82);
    } else {
        // From below: the bright underside, silvered where the view grazes it.
        float window = pow(max(dot(-n, v), 0.0), 2.0);
        vec3 c = mix(kShallowWater * 1.6, vec3(0.75, 0.92, 0.95), window);
        c += vec3(0.3) * caustics(vWorld * 1.5);
        float fog = 1.0 - exp(-dist * 0.03);
        fragColor = vec4(mix(c, underwaterFog(-v), fog), 0.85);
    }
}
)";
}

std::string shaftVertex() {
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

std::string shaftFragment() {
    return std::string(kEnvironment) + R"(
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
