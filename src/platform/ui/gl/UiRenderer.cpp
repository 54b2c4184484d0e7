/*
 * Draws a UiDrawList with OpenGL in a single draw call. The draw method runs layout, painting and
 * drawList in that order, since painting reads the laid-out rectangles and drawList uploads atlas
 * changes before using them. A list made elsewhere can go straight to drawList. The GL objects
 * made in create live in Gl, and SavedState puts the caller's bindings and switches back when
 * drawList returns. A current GL context is needed throughout, including at destruction.
 */
#include "platform/ui/gl/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/Layout.h"
#include "platform/ui/gl/UiShaders.h"

namespace rh::ui {

// Owns the GL objects. Zero means not created, so the destructor also works on a renderer whose
// setup stopped halfway. vboBytes and indexQuads are the capacities of the two buffers, not the
// amount in use.
struct UiRenderer::Gl {
    GLuint program = 0;
    GLint screenLoc = -1;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint glyphTex = 0, iconTex = 0;
    std::size_t vboBytes = 0;
    std::size_t indexQuads = 0;

    ~Gl() {
        if (program) glDeleteProgram(program);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (glyphTex) glDeleteTextures(1, &glyphTex);
        if (iconTex) glDeleteTextures(1, &iconTex);
    }
};

namespace {

GLuint makeR8Texture(int size, const std::uint8_t* pixels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are one byte per texel with no padding, which the default alignment of 4 would misread
    // for sizes not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// The GL state the renderer touches, put back afterwards.
struct SavedState {
    GLint program = 0, vao = 0, arrayBuffer = 0, activeTexture = 0, tex0 = 0, tex1 = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcA = 0, blendDstA = 0;
    GLboolean blend = GL_FALSE, depth = GL_FALSE, cull = GL_FALSE, scissor = GL_FALSE;

    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        // The active unit is read before the next lines switch it; the texture bindings can only
        // be queried for the unit that is active.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex0);
        glActiveTexture(GL_TEXTURE1);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex1);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcA);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstA);
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedState() {
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend);
        set(GL_DEPTH_TEST, depth);
        set(GL_CULL_FACE, cull);
        set(GL_SCISSOR_TEST, scissor);
        glBlendFuncSeparate(GLenum(blendSrcRgb), GLenum(blendDstRgb), GLenum(blendSrcA), GLenum(blendDstA));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        // Both units get their textures back first and the caller's active unit comes last,
        // because each bind acts on the active unit.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, GLuint(tex1));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GLuint(tex0));
        glActiveTexture(GLenum(activeTexture));
        glBindVertexArray(GLuint(vao));
        // The array buffer binding is not part of the vertex array, so it needs restoring
        // separately.
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        glUseProgram(GLuint(program));
    }
};

}  // namespace

// The painter keeps a reference to resources_, so both have to stay in the same renderer object.
UiRenderer::UiRenderer() : painter_(resources_), gl_(std::make_unique<Gl>()) {}

// Defined here because destroying the unique_ptr needs the complete Gl type.
UiRenderer::~UiRenderer() = default;

std::unique_ptr<UiRenderer> UiRenderer::create(render::GlApi api, const std::string& assetDir,
                                               std::string* error) {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    std::string fontError;
    // Missing fonts are logged and do not stop creation, whereas a shader failure or a GL error
    // below returns null.
    if (!r->resources_.load(assetDir, &fontError)) logError("UI text disabled: " + fontError);

    UiShaderSources src = uiShaderSources(api);
    Gl& g = *r->gl_;
    g.program = render::compileProgram(src.vertex, src.fragment, error);
    if (!g.program) return nullptr;
    g.screenLoc = glGetUniformLocation(g.program, "u_screen");
    // glUniform1i acts on the program in use, so it must be bound first. The units 0 and 1 set
    // here have to match the textures bound in drawList.
    glUseProgram(g.program);
    glUniform1i(glGetUniformLocation(g.program, "u_glyphs"), 0);
    glUniform1i(glGetUniformLocation(g.program, "u_icons"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const GLsizei stride = sizeof(UiVertex);
    // Records one vertex field in the bound vertex array, reading from the bound array buffer.
    // Locations and component counts must agree with the shader inputs and with UiVertex. The two
    // colours are normalised bytes, so 255 arrives as 1.0.
    auto attrib = [&](GLuint loc, GLint n, GLenum type, GLboolean norm, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, type, norm, stride, reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, pos));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    attrib(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    attrib(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    attrib(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, outline));
    attrib(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
    attrib(6, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, params));
    // The index buffer binding is stored in the vertex array, so it is made while that is bound
    // and needs no rebinding when drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBindVertexArray(0);

    g.glyphTex = makeR8Texture(GlyphAtlas::kSize, r->resources_.fonts.atlas().pixels().data());
    // The whole atlas has just been uploaded, so the first frame need not send it again.
    r->resources_.fonts.atlas().markClean();
    g.iconTex = makeR8Texture(IconAtlas::kSize, r->resources_.icons.pixels().data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // glGetError also returns an error left pending by earlier GL calls, which would make creation
    // fail here.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(e) + " while setting up the UI renderer";
        return nullptr;
    }
    return r;
}

// Sends only the changed rows of the glyph atlas, at full width: dirty rows 10 to 14 mean 4 rows,
// read from 10 * size bytes into the pixels. It rebinds unit 0, so drawList calls it after saving
// the state. Icons are uploaded once, in create.
void UiRenderer::uploadAtlases() {
    GlyphAtlas& atlas = resources_.fonts.atlas();
    if (!atlas.dirty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_->glyphTex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int rows = atlas.dirtyEnd() - atlas.dirtyBegin();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyBegin(), atlas.size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + std::size_t(atlas.dirtyBegin()) * std::size_t(atlas.size()));
    atlas.markClean();
}

void UiRenderer::draw(Engine& engine, int screenW, int screenH) {
    // Layout and painting get at least 1 by 1, while drawList receives the real size and draws
    // nothing if either side is zero or negative.
    glm::vec2 screen(float(std::max(screenW, 1)), float(std::max(screenH, 1)));
    layoutAll(engine, screen);
    list_.clear();
    painter_.paint(engine, screen, list_);
    drawList(list_, screenW, screenH);
}

void UiRenderer::drawList(const UiDrawList& list, int screenW, int screenH) {
    // Reset before the early return, so an empty frame reports zero quads and draw calls.
    stats_ = {};
    const std::size_t quads = list.quadCount();
    if (quads == 0 || screenW <= 0 || screenH <= 0) return;
    SavedState saved;
    Gl& g = *gl_;
    uploadAtlases();

    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const std::size_t bytes = list.vertices().size() * sizeof(UiVertex);
    // Grows to twice the need, so a UI that gains a few quads per frame does not reallocate each
    // time: 1000 bytes reserve 2000. The buffer never shrinks.
    if (bytes > g.vboBytes) {
        g.vboBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), list.vertices().data());
    if (quads > g.indexQuads) {
        g.indexQuads = quads * 2;
        std::vector<std::uint32_t> idx;
        idx.reserve(g.indexQuads * 6);
        // Two triangles per quad, sharing the corners b and b + 2: quad 1 gives 4, 5, 6 and 4, 6,
        // 7. The pattern depends only on the quad's number, so the indices stay valid for any list
        // up to the capacity.
        for (std::uint32_t q = 0; q < g.indexQuads; ++q) {
            std::uint32_t b = q * 4;
            for (std::uint32_t k : {b, b + 1, b + 2, b, b + 2, b + 3}) idx.push_back(k);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }

    glViewport(0, 0, screenW, screenH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Source colours are expected to be premultiplied, hence GL_ONE; multiplying by alpha again
    // would darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.program);
    glUniform2f(g.screenLoc, float(screenW), float(screenH));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.iconTex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.glyphTex);
    // Both atlases are bound at once, so shapes, icons and text can mix in one call and still
    // overlap in list order.
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    stats_.quads = int(quads);
    stats_.drawCalls = 1;
}

}  // namespace rh::ui
