/*
 * GLSL bodies, as raw strings, for four vertex and fragment pairs: the surfaces, the shadow map,
 * the sky, and geometry already in world space. In the surface pair the vertex stage works out a
 * face's colour and sunlight, and the fragment stage picks the front or back result, then adds
 * lamps, emission and fog. Both stages test the same macros around the variables they share, so
 * one set of defines has to precede both or their interfaces no longer match. SHADOWS and LAMPS
 * also presuppose LIT: vShadow, vShadowBias and vNormal are written only inside the vertex stage's
 * LIT block.
 */
#include "engine/render/gl/shader_sources.h"

namespace engine::gl::shaders {

// The surface shaders are compiled once per feature set (SurfaceFeatures): LIT, SHADOWS, LAMPS (0, 2, 4 or
// 8 slots), FOG and TEXTURED are defined as numbers in front of the body, and SHARED_TAPS (ShadowTaps). A
// software rasteriser runs both sides of a branch for every pixel, so what a draw does not use is left out,
// not switched off.
const char* const kSurfaceVertex = R"(
#define NEEDS_WORLD (FOG == 1 || SHADOWS == 1 || LAMPS > 0)
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 iEmission;

uniform mat4 uViewProjection;

// The look is flat-shaded: a face's normal and colour are the same at its three corners, so they
// are not interpolated (cheaper for a software rasteriser, and crisp facets either way). So is the
// light of the sun and the sky on it: worked out here for the face's front and its back, once per
// corner instead of once per pixel.
#if NEEDS_WORLD
out vec3 vWorld;
#endif
#if LIT == 1
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
flat out vec3 vSunFront;
flat out vec3 vSunBack;
flat out vec3 vAmbientFront;
flat out vec3 vAmbientBack;
#endif
#if SHADOWS == 1
uniform float uShadowTexel;
uniform mat4 uShadowMatrix; // world to the shadow map
flat out vec2 vShadowBias;  // front, back: more where the sun grazes the face
// Where the point lies in the shadow map. The map's projection is orthographic, so this is linear in
// the world position and interpolates exactly: worked out per corner, not per pixel.
out vec3 vShadow;
#endif
#if LAMPS > 0
flat out vec3 vNormal;
#endif
flat out vec4 vColor;
#if TEXTURED == 1
out vec2 vUv;
#endif
flat out vec4 vEmission;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#if LIT == 1
    // For a rotation times a scale, the inverse transpose is the model with each axis divided by its
    // squared length: cheaper than inverse() per vertex. Normalised here, once per corner.
    vec3 axes = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(axes, vec3(1e-8))));
    vec2 facing = max(vec2(dot(n, -uSunDirection), dot(-n, -uSunDirection)), 0.0);
    vSunFront = uSunColor * facing.x;
    vSunBack = uSunColor * facing.y;
    // A little more ambient from above than below keeps the low-poly facets apart.
    vAmbientFront = uAmbient * (0.8 + 0.2 * n.y);
    vAmbientBack = uAmbient * (0.8 - 0.2 * n.y);
#if SHADOWS == 1
    vShadowBias = uShadowTexel * (0.6 + 2.0 * (1.0 - facing));
    vShadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
#endif
#if LAMPS > 0
    vNormal = n;
#endif
#endif
#if NEEDS_WORLD
    vWorld = world.xyz;
#endif
    vColor = aColor * iColor;
#if TEXTURED == 1
    vUv = aUv * iUv.zw + iUv.xy;
#endif
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
}
)";

// With shared taps, if the left pixel reads a and the right one b, dFdx is b - a in both, and a +
// 0.5(b - a) equals b - 0.5(b - a), the mean. Both pixels have to make the call for that, so
// vEmission.w acts on the result instead of skipping it. Shadow dims the sun alone: at strength
// 0.6 a fully shadowed face keeps 0.4 of it. A lamp at half its range gives 0.5 * 0.5 = 0.25 of
// its colour, and a face turned away keeps a quarter of that. Emission is added after the light,
// so it shows in the dark, and fog covers both.
const char* const kSurfaceFragment = R"(
#define NEEDS_WORLD (FOG == 1 || SHADOWS == 1 || LAMPS > 0)
#if NEEDS_WORLD
in vec3 vWorld;
#endif
#if LIT == 1
flat in vec3 vSunFront;
flat in vec3 vSunBack;
flat in vec3 vAmbientFront;
flat in vec3 vAmbientBack;
#endif
#if LAMPS > 0
flat in vec3 vNormal;
#endif
flat in vec4 vColor;
#if TEXTURED == 1
in vec2 vUv;
uniform sampler2D uTexture;
#endif
flat in vec4 vEmission;

uniform vec3 uEye;
uniform float uShadowStrength;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

layout(location = 0) out vec4 fragColor;

#if SHADOWS == 1
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
flat in vec2 vShadowBias;
in vec3 vShadow;

// Called by every pixel (dFdx needs its neighbour's value).
float sunVisibility(float bias) {
    vec3 p = vShadow;
    // Two taps of the hardware's 2 x 2 filter, a texel and a half apart across the grid: an edge about
    // as soft as four taps give, for half their cost on a software rasteriser (which pays for every
    // tap of every pixel; a branch to fewer taps would not save it anything, as it runs both sides).
    vec2 d = vec2(uShadowTexel * 0.75, uShadowTexel * -0.25);
#if SHARED_TAPS == 1
    // The left pixel of each pair takes the first tap and the right one the second; dFdx, the right
    // one's value less the left one's, gives both the mean of the two.
    float right = mod(floor(gl_FragCoord.x), 2.0);
    float lit = texture(uShadowMap, vec3(p.xy + d * (1.0 - 2.0 * right), p.z - bias));
    lit += dFdx(lit) * (0.5 - right);
#else
    float lit = texture(uShadowMap, vec3(p.xy + d, p.z - bias));
    lit = (lit + texture(uShadowMap, vec3(p.xy - d, p.z - bias))) * 0.5;
#endif
    bool outside = p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0;
    return outside ? 1.0 : lit;
}
#endif

#if LAMPS > 0
uniform int uLightCount;
uniform vec4 uLightPosition[LAMPS]; // xyz, w range
uniform vec4 uLightColor[LAMPS];    // rgb, w cos of the inner cone
uniform vec4 uLightSpot[LAMPS];     // direction, w cos of the outer cone (-1: all round)

vec3 lampLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < LAMPS; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float dist = length(toLight);
        vec3 l = toLight / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
        float cone = 1.0;
        if (uLightSpot[i].w > -1.0)
            cone = smoothstep(uLightSpot[i].w, uLightColor[i].w, dot(-l, uLightSpot[i].xyz));
        sum += uLightColor[i].rgb * (fall * fall * cone * (0.25 + 0.75 * max(dot(n, l), 0.0)));
    }
    return sum;
}
#endif

void main() {
#if TEXTURED == 1
    vec4 base = vColor * texture(uTexture, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 color = base.rgb;
#if LIT == 1
    bool front = gl_FrontFacing;
    vec3 sun = front ? vSunFront : vSunBack;
#if SHADOWS == 1
    float visible = sunVisibility(front ? vShadowBias.x : vShadowBias.y);
    sun *= mix(1.0 - uShadowStrength, 1.0, vEmission.w > 0.5 ? visible : 1.0);
#endif
    vec3 light = (front ? vAmbientFront : vAmbientBack) + sun;
#if LAMPS > 0
    light += lampLight(front ? vNormal : -vNormal);
#endif
    color = base.rgb * light;
#endif
    color += vEmission.rgb;
#if FOG == 1
    float f = clamp((length(vWorld - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
#endif
    fragColor = vec4(color, base.a);
}
)";

// The instance matrix sits at the same locations as in the surface shader, so the same instance
// data can feed both. The surface shader finds this depth again only if uViewProjection here is
// the matrix it gets as uShadowMatrix; it then maps clip space to the map itself, -1 to 0 and 1 to
// 1.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The colour is a constant because the surface shader reads the map through a sampler2DShadow,
// which compares depths. Nothing is discarded and no texture is read, so a surface with
// see-through parts casts the shadow of its whole triangles.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky is compiled per look too: SUN (0 or 1) and SKY_TEXTURE (0 none, 1 stars added, 2 clouds
// laid over) are defined in front of the body.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The far plane's points are an affine function of the screen position, so the way from the eye
    // to them can be worked out at the corners and interpolated.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uEye;
    // On the far plane: drawn after the opaque scene, only where nothing else is.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated direction varies in length, so it is normalised per pixel. Below the horizon
// the colour darkens to 0.82 at dir.y = -0.25; above it the square root quickens the blend, so up
// = 0.25 is already halfway to the zenith. uSunDirection is the way the light travels, hence the
// minus sign; the disc fades out between about 1.4 and 2 degrees from its centre. The texture's u
// runs from 0 to 1 once around, with +Z at 0.5, so a repeating texture meets itself behind only at
// a whole-number horizontal scale. Its fade reaches zero at the horizon, below which v stays at 0.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform sampler2D uTexture;
uniform vec4 uUv;
layout(location = 0) out vec4 fragColor;

void main() {
    vec3 dir = normalize(vDirection);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = dir.y < 0.0 ? mix(uHorizon, uHorizon * 0.82, clamp(-dir.y * 4.0, 0.0, 1.0))
                             : mix(uHorizon, uZenith, sqrt(up));
#if SUN == 1
    float d = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (smoothstep(0.9994, 0.9997, d) * 0.8 + pow(d, 300.0) * 0.25);
#endif
#if SKY_TEXTURE != 0
    vec2 uv = vec2(atan(dir.x, dir.z) / 6.2831853 + 0.5, up) * uUv.zw + uUv.xy;
    vec4 t = texture(uTexture, uv);
#if SKY_TEXTURE == 1
    color += t.rgb * t.a * smoothstep(0.0, 0.25, dir.y);
#else
    color = mix(color, t.rgb, t.a * smoothstep(0.0, 0.2, dir.y));
#endif
#endif
    fragColor = vec4(color, 1.0);
}
)";

// There is no model matrix: positions have to arrive in world space. Unlike the surface shader's,
// the colour is not flat, so it blends between corners. uUv holds the offset in xy and the scale
// in zw: a coordinate of 0.5 with scale 2 and offset 0.25 becomes 1.25.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec4 uUv;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUv = aUv * uUv.zw + uUv.xy;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The texture is multiplied in on every draw, so a plain colour comes through unchanged only with
// a white texture bound. Fog is a uniform here, not a define, and rises linearly: a quarter of the
// way through the range it is 0.25, where the surface shader's curve gives about 0.16. With fog
// on, the two ends of uFogRange have to differ, as their difference is the divisor. Alpha is left
// out of the fog, so a blended edge stays as transparent as it was.
const char* const kDynamicFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor * texture(uTexture, vUv);
    if (uFog == 1) {
        float f = clamp((length(vWorld - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

} // namespace engine::gl::shaders
