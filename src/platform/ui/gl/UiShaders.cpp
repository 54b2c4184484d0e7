/*
 * Supplies the vertex and fragment source that draw boxes, letters and icons with one program. The
 * vertex stage places a corner and passes its attributes on; the fragment stage picks the shape by
 * v_params.x, turns a signed distance into soft-edged coverage, mixes outline and fill, and cuts
 * the result with fillMask. The bodies become complete shaders only once uiShaderSources puts the
 * API's header in front.
 */
#include "platform/ui/gl/UiShaders.h"

#include "platform/render/gl/ShaderSource.h"

namespace rh::ui {

namespace {

// With u_screen.x at 1280, x 0 goes to -1, 640 to 0 and 1280 to 1. Y is not flipped, so 0 is the
// viewport's lower edge. The flat outputs come from one vertex of a triangle, so a quad's corners
// must agree on them.
const char* kVertex = R"GLSL(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_outline;
layout(location = 5) in vec4 a_shape;
layout(location = 6) in vec4 a_params;

uniform vec2 u_screen;

out vec2 v_local;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_outline;
flat out vec4 v_shape;
flat out vec4 v_params;

void main() {
    v_local = a_local;
    v_uv = a_uv;
    v_color = a_color;
    v_outline = a_outline;
    v_shape = a_shape;
    v_params = a_params;
    gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Distances are negative inside a shape. fillMask unpacks spec as method + 4 * origin + 16 *
// clockwise: 22 gives method 2, origin 1, clockwise. Its last clamp softens the seam where a
// radial fill starts. The colour goes out premultiplied, so blending must not multiply it by alpha
// again.
const char* kFragment = R"GLSL(
uniform sampler2D u_glyphs;
uniform sampler2D u_icons;

in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_outline;
flat in vec4 v_shape;
flat in vec4 v_params;

out vec4 o_color;

const float kTau = 6.2831853;

float roundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

// Coverage of the fill-amount clip: 1 inside the shown part.
float fillMask(vec2 p, vec2 halfSize, float amount, int spec) {
    int method = spec - (spec / 4) * 4;
    if (method == 0 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    int origin = (spec / 4) - (spec / 16) * 4;
    bool clockwise = spec >= 16;
    if (method == 1) {
        float x = origin == 1 ? halfSize.x - p.x : p.x + halfSize.x;
        return clamp(amount * 2.0 * halfSize.x - x + 0.5, 0.0, 1.0);
    }
    if (method == 2) {
        float y = origin == 1 ? halfSize.y - p.y : p.y + halfSize.y;
        return clamp(amount * 2.0 * halfSize.y - y + 0.5, 0.0, 1.0);
    }
    vec2 dir = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    float a = atan(dir.x * p.y - dir.y * p.x, dot(dir, p));
    if (clockwise) a = -a;
    if (a < 0.0) a += kTau;
    float frac = a / kTau;
    float arcLen = kTau * max(length(p), 1.0);
    float cover = min(clamp((amount - frac) * arcLen + 0.5, 0.0, 1.0), clamp(frac * arcLen + 0.5, 0.0, 1.0));
    return max(cover, clamp(0.5 - (1.0 - frac) * arcLen, 0.0, 1.0));
}

void main() {
    int mode = int(v_params.x + 0.5);
    float soft = max(v_params.y, 0.0);
    float outlineWidth = v_shape.w;
    float dOuter;
    float dFill;
    if (mode == 0) {
        float d = roundBox(v_local, v_shape.xy, v_shape.z);
        dOuter = d;
        dFill = d + outlineWidth;  // a shape's outline lies inside its edge
    } else {
        float t = mode == 1 ? texture(u_glyphs, v_uv).r : texture(u_icons, v_uv).r;
        float sd = (0.50196 - t) * v_shape.z;
        dOuter = sd - outlineWidth;  // a letter's outline lies outside it
        dFill = sd;
    }
    float edge = 1.0 + soft;
    float outer = smoothstep(0.0, 1.0, 0.5 - dOuter / edge);
    float inner = outlineWidth > 0.0 ? clamp(0.5 - dFill, 0.0, 1.0) : 1.0;
    vec4 c = mix(v_outline, v_color, inner);
    float cover = outer * fillMask(v_local, v_shape.xy, v_params.z, int(v_params.w + 0.5));
    o_color = vec4(c.rgb * c.a, c.a) * cover;
}
)GLSL";

}  // namespace

UiShaderSources uiShaderSources(render::GlApi api) {
    // Neither body has a #version line, which GLSL wants first, so the header has to lead.
    std::string header = render::shaderHeader(api);
    return {header + kVertex, header + kFragment};
}

}  // namespace rh::ui
