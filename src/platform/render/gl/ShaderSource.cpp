/*
 * Joins shared pieces of GLSL into the sources for the renderer's main and shadow passes. A vertex
 * source is the header, the frame block, the common inputs and skinning helpers, then the pass's
 * own main(); fragment sources leave out the vertex part. Later pieces use names declared in
 * earlier ones, so the order of joining matters. On the GPU the vertex stage skins and places the
 * mesh, and the main fragment stage lights, fogs and tone maps what it is handed.
 */
#include "platform/render/gl/ShaderSource.h"

namespace rh::render {

namespace {

// The per-frame block, identical in every stage that reads it.
const char* kFrameBlock = R"GLSL(
layout(std140) uniform Frame {
    mat4 u_viewProj;
    mat4 u_lightViewProj;
    vec4 u_cameraPos;
    vec4 u_keyToLight;
    vec4 u_keyColor;
    vec4 u_keyCenter;
    vec4 u_skyColor;
    vec4 u_groundColor;
    vec4 u_fogColor;
    vec4 u_spotPos[4];
    vec4 u_spotDir[4];
    vec4 u_spotColor[4];
    vec4 u_counts;
};
)GLSL";

// Shared by both passes: vertex inputs and skinning.
const char* kCommonVertex = R"GLSL(

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 5) in vec4 i_model0;
layout(location = 6) in vec4 i_model1;
layout(location = 7) in vec4 i_model2;
layout(location = 8) in vec4 i_model3;
layout(location = 9) in vec4 i_tint;
layout(location = 10) in vec4 i_extra;
layout(location = 11) in vec4 i_texU;
layout(location = 12) in vec4 i_texV;

#ifdef SKINNED
layout(location = 3) in vec4 a_boneIndices;
layout(location = 4) in vec4 a_boneWeights;
// Row = palette, four texels per matrix column-major.
uniform sampler2D u_bones;

mat4 boneMatrix(int row, float bone) {
    int x = int(bone + 0.5) * 4;
    return mat4(texelFetch(u_bones, ivec2(x, row), 0), texelFetch(u_bones, ivec2(x + 1, row), 0),
                texelFetch(u_bones, ivec2(x + 2, row), 0), texelFetch(u_bones, ivec2(x + 3, row), 0));
}

// Share of the vertex moved by the bones whose bits are set in i_extra.z;
// no bits: the whole mesh.
float tintedShare() {
    uint bones = uint(i_extra.z + 0.5);
    if (bones == 0u) return 1.0;
    float w = 0.0;
    for (int i = 0; i < 4; ++i)
        if (((bones >> uint(a_boneIndices[i] + 0.5)) & 1u) != 0u) w += a_boneWeights[i];
    return w;
}

mat4 skinMatrix() {
    int row = int(i_extra.x + 0.5);
    return boneMatrix(row, a_boneIndices.x) * a_boneWeights.x +
           boneMatrix(row, a_boneIndices.y) * a_boneWeights.y +
           boneMatrix(row, a_boneIndices.z) * a_boneWeights.z +
           boneMatrix(row, a_boneIndices.w) * a_boneWeights.w;
}
#endif

mat4 instanceModel() { return mat4(i_model0, i_model1, i_model2, i_model3); }
)GLSL";

// Skinning runs before the instance transform, and texture coordinates are projected from the
// position between the two, so a texture stays put on the model when the instance moves. With
// i_texU = (0.5, 0, 0, 0.25), a vertex at x = 2 gets u = 1.25. Tint and glow scale with the bone
// weight picked by the mask in i_extra.z: mask 5 picks bones 0 and 2, and a share of 0.25 with a
// tint channel of 0.6 multiplies the vertex colour by 0.9.
const char* kMainVertex = R"GLSL(
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out float v_emissive;
out vec2 v_uv;

void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 n = a_normal;
#ifdef SKINNED
    mat4 skin = skinMatrix();
    p = skin * p;
    n = mat3(skin) * n;
#endif
    v_uv = vec2(dot(i_texU.xyz, p.xyz) + i_texU.w, dot(i_texV.xyz, p.xyz) + i_texV.w);
    mat4 model = instanceModel();
    vec4 world = model * p;
    v_world = world.xyz;
    v_normal = mat3(model) * n;
    float tinted = 1.0;
#ifdef SKINNED
    tinted = tintedShare();
#endif
    v_color = a_color * mix(vec4(1.0), i_tint, tinted);
    v_emissive = i_extra.y * tinted;
    gl_Position = u_viewProj * world;
}
)GLSL";

// The nine shadow taps are spaced for a map 2048 texels wide, and points outside the map count as
// lit. A spot's light falls to nothing at the range in u_spotPos.w: halfway along a range of 10,
// inside the full cone, the factor is 0.5 * 0.5 / 25 = 0.01. The floor of 0.25 under the squared
// distance keeps light near the lamp finite. Fog is mixed in while colours are still linear,
// before exposure and tone mapping; density times distance of 1 leaves about 37% of the surface
// colour.
const char* kMainFragment = R"GLSL(

uniform sampler2DShadow u_shadowMap;
uniform sampler2D u_albedo;  // sRGB texture, read as linear; white when untextured

in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in float v_emissive;
in vec2 v_uv;

layout(location = 0) out vec4 o_color;

float keyShadow(vec3 world, vec3 n) {
    if (u_keyToLight.w < 0.5) return 1.0;
    // Push the lookup off the surface along the normal, more at grazing light.
    float texel = u_keyCenter.w;
    float ndl = max(dot(n, u_keyToLight.xyz), 0.0);
    vec3 offset = n * texel * (1.5 + 2.0 * (1.0 - ndl));
    vec4 lp = u_lightViewProj * vec4(world + offset, 1.0);
    vec3 s = lp.xyz / lp.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float d = 1.0 / 2048.0;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(u_shadowMap, vec3(s.xy + vec2(float(x), float(y)) * d * 1.5, s.z - 0.0008));
    return sum / 9.0;
}

// Blinn-Phong lobe with a soft satin look; skin, canvas and vinyl alike.
vec3 lightTerm(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance) {
    float ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), 24.0) * 0.18;
    return radiance * (albedo * ndl + vec3(spec) * ndl);
}

vec3 toneMap(vec3 c) {
    // Filmic curve (Narkowicz's fit of ACES), then sRGB encoding.
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    return pow(c, vec3(1.0 / 2.2));
}

void main() {
    vec3 albedo = v_color.rgb * texture(u_albedo, v_uv).rgb;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = u_cameraPos.xyz - v_world;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);

    vec3 color = albedo * mix(u_groundColor.rgb, u_skyColor.rgb, n.y * 0.5 + 0.5);

    vec3 keyRadiance = u_keyColor.rgb;
    if (u_keyColor.w > 0.0) {
        float r = length(v_world.xz - u_keyCenter.xz);
        keyRadiance *= 1.0 - smoothstep(u_keyColor.w * 0.8, u_keyColor.w, r);
    }
    if (dot(keyRadiance, keyRadiance) > 0.0)
        color += lightTerm(albedo, n, v, u_keyToLight.xyz, keyRadiance * keyShadow(v_world, n));

    int spots = int(u_counts.x + 0.5);
    for (int i = 0; i < 4; ++i) {
        if (i >= spots) break;
        vec3 d = u_spotPos[i].xyz - v_world;
        float len = length(d);
        vec3 l = d / max(len, 1e-4);
        float cone = smoothstep(u_spotDir[i].w, u_spotColor[i].w, dot(-l, u_spotDir[i].xyz));
        float fade = clamp(1.0 - len / u_spotPos[i].w, 0.0, 1.0);
        float atten = cone * fade * fade / max(len * len, 0.25);
        color += lightTerm(albedo, n, v, l, u_spotColor[i].rgb * atten);
    }

    // Rim: a thin edge of sky light so figures separate from the dark crowd.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    color += albedo * u_skyColor.rgb * rim * 1.5;

    color += albedo * v_emissive;

    float fd = u_fogColor.w * dist;
    color = mix(u_fogColor.rgb, color, exp(-fd * fd));
    o_color = vec4(toneMap(color * u_cameraPos.w), 1.0);
}
)GLSL";

// Keeps the main pass's order of skin, then instance, then projection, so that the shadow matches
// the drawn shape; a change to how kMainVertex moves vertices has to be made here too.
const char* kShadowVertex = R"GLSL(
void main() {
    vec4 p = vec4(a_position, 1.0);
#ifdef SKINNED
    p = skinMatrix() * p;
#endif
    gl_Position = u_lightViewProj * (instanceModel() * p);
}
)GLSL";

// The colour carries nothing: the main pass looks shadows up through a depth-comparing sampler, so
// what counts here is the depth written for each fragment.
const char* kShadowFragment = R"GLSL(
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(1.0); }
)GLSL";

}  // namespace

// GLSL wants #version ahead of everything but comments and blank space, so this text has to open
// every source. ES gives fragment shaders no default float precision and shadow samplers none at
// all, hence the explicit lines.
std::string shaderHeader(GlApi api) {
    if (api == GlApi::Es30)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

ShaderPair shaderSources(GlApi api, ShaderPass pass, bool skinned) {
    std::string head = shaderHeader(api);
    // The define goes after #version and before the bodies, whose #ifdef blocks test it. Fragment
    // sources receive it too, but test nothing.
    if (skinned) head += "#define SKINNED 1\n";
    ShaderPair p;
    if (pass == ShaderPass::Main) {
        p.vertex = head + kFrameBlock + kCommonVertex + kMainVertex;
        p.fragment = head + kFrameBlock + kMainFragment;
    } else {
        p.vertex = head + kFrameBlock + kCommonVertex + kShadowVertex;
        // This body reads no uniforms, so the frame block is left out.
        p.fragment = head + kShadowFragment;
    }
    return p;
}

}  // namespace rh::render
