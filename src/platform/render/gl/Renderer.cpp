/*
 * Draws each frame in two passes over one packed draw list: first depth from the key light into
 * the shadow map, then the scene into a multisampled target that is resolved to a plain one.
 * render packs the frame, uploads uniforms, instances and bone palettes, and runs drawAll for each
 * pass; present and readPixels then take the resolved image. Mesh and texture ids are indices into
 * tables in Impl whose freed slots are used again, and the table of mesh kinds tells the packer
 * which meshes exist.
 */
#include "platform/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/RenderTargets.h"
#include "platform/render/gl/ShaderSource.h"

namespace rh::render {

namespace {

// One uploaded mesh. All zeros marks an empty slot, which is how destroyMesh leaves it.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool skinned = false;
};

struct Program {
    GLuint id = 0;
};

constexpr int kTextureShadow = 0;
constexpr int kTextureBones = 1;
constexpr int kTextureAlbedo = 2;
// Locations 0 to 4 carry the mesh's own vertex data; 5 to 12 carry one instance: four model
// columns, then tint, extra, texU and texV. bindInstances writes these numbers out, so the two
// must change together.
constexpr GLuint kInstanceAttribFirst = 5;
constexpr GLuint kInstanceAttribLast = 12;
constexpr GLuint kFrameBinding = 0;

// Interleaved vertex: position, normal, colour, then bones for skinned meshes.
constexpr int kStaticFloats = 3 + 3 + 4;
// A static vertex is 10 floats (40 bytes), a skinned one 18 (72 bytes). The attribute offsets 10
// and 14 in createMesh rest on this order.
constexpr int kSkinnedFloats = kStaticFloats + 4 + 4;

// With a buffer bound, glVertexAttribPointer takes a byte offset in its pointer argument; this
// makes the cast.
void* offsetPtr(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

std::string hex(GLenum code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", unsigned(code));
    return buf;
}

// The same curve as the shader's, for the clear colour.
glm::vec3 displayColor(glm::vec3 c) {
    // Worked per channel: 0.18 maps to about 0.267 here and to about 0.549 after the power below.
    // For large inputs the fraction tends to 2.51 / 2.43, just over 1, hence the clamp.
    c = glm::clamp((c * (2.51f * c + 0.03f)) / (c * (2.43f * c + 0.59f) + 0.14f), 0.0f, 1.0f);
    return glm::pow(c, glm::vec3(1.0f / 2.2f));
}

}  // namespace

struct Renderer::Impl {
    RendererConfig config;
    RenderTargets targets;
    Program main[2], shadow[2];  // [skinned]
    GLuint frameUbo = 0;
    GLuint instanceVbo = 0;
    // Counted in records, not bytes.
    std::size_t instanceCapacity = 0;
    GLuint boneTex = 0;
    int boneTexRows = 0;
    std::vector<GpuMesh> meshes{GpuMesh{}};  // slot 0 is kNoMesh
    // Runs parallel to meshes: createMesh grows both together, and Missing marks a free slot.
    // hasMesh and the packer go by this table, not by the GL names.
    std::vector<MeshKind> kinds{MeshKind::Missing};
    // Slots given up by destroyMesh, taken again last in, first out. An id must therefore be
    // dropped once destroyed, since it may later name another mesh.
    std::vector<MeshId> freeIds;
    std::vector<GLuint> textures{0};  // slot 0: the white stand-in
    std::vector<TextureId> freeTextures;
    FramePacker packer;
    PackedFrame packed;

    bool buildProgram(ShaderPass pass, bool skinned, Program& out, std::string* error) {
        const ShaderPair src = shaderSources(config.api, pass, skinned);
        out.id = compileProgram(src.vertex, src.fragment, error);
        if (!out.id) return false;
        // The block and the samplers are looked up by name after linking. A program that does not
        // use one reports GL_INVALID_INDEX or -1, which is normal and skipped, so the same code
        // serves both passes.
        const GLuint block = glGetUniformBlockIndex(out.id, "Frame");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(out.id, block, kFrameBinding);
        // glUniform1i writes to the program in use, so it has to be current while its sampler
        // units are set. The units stay with the program, and drawAll need not set them again.
        glUseProgram(out.id);
        const std::pair<const char*, int> samplers[] = {
            {"u_shadowMap", kTextureShadow}, {"u_bones", kTextureBones}, {"u_albedo", kTextureAlbedo}};
        for (auto [name, unit] : samplers) {
            const GLint loc = glGetUniformLocation(out.id, name);
            if (loc >= 0) glUniform1i(loc, unit);
        }
        glUseProgram(0);
        return true;
    }

    void uploadBones() {
        const int rows = packed.paletteRows();
        // With no skinned items the texture keeps what it had; no draw in this frame reads it.
        if (rows == 0) return;
        if (rows > boneTexRows) {
            // Grows by doubling from at least 16 rows and never shrinks: 40 rows asked of the
            // initial one-row texture give 16, 32, then 64. The old contents are lost, which does
            // no harm because the frame's rows are uploaded just below.
            int cap = std::max(boneTexRows, 16);
            while (cap < rows) cap *= 2;
            glBindTexture(GL_TEXTURE_2D, boneTex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kMaxBones * 4, cap, 0, GL_RGBA, GL_FLOAT, nullptr);
            boneTexRows = cap;
        }
        glBindTexture(GL_TEXTURE_2D, boneTex);
        // One row per palette, four RGBA texels per bone matrix, one for each column. The packer
        // must fill every row to kMaxBones matrices, or later rows would shift.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kMaxBones * 4, rows, GL_RGBA, GL_FLOAT,
                        packed.palettes.data());
    }

    void uploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const std::size_t bytes = packed.instances.size() * sizeof(InstanceRecord);
        // Room for twice the need, at least 256 records: 10 instances reserve 256, and a later 300
        // reserve 600. Smaller frames reuse the buffer and overwrite its start.
        if (packed.instances.size() > instanceCapacity) {
            instanceCapacity = std::max<std::size_t>(packed.instances.size() * 2, 256);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(InstanceRecord)), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), packed.instances.data());
    }

    // Points the instance attributes at record `first`. GL 3.3 and ES 3.0 have no base-instance
    // draw call, so the offset goes into the pointers instead, before every draw. The pointers are
    // stored in the bound vertex array, so the mesh's must be bound first.
    void bindInstances(std::uint32_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const std::size_t base = first * sizeof(InstanceRecord);
        const GLsizei stride = sizeof(InstanceRecord);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(GLuint(5 + c), 4, GL_FLOAT, GL_FALSE, stride,
                                  offsetPtr(base + offsetof(InstanceRecord, model) + sizeof(glm::vec4) * c));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPtr(base + offsetof(InstanceRecord, tint)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPtr(base + offsetof(InstanceRecord, extra)));
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPtr(base + offsetof(InstanceRecord, texU)));
        glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetPtr(base + offsetof(InstanceRecord, texV)));
    }

    // Falls back to the white texture for kNoTexture, an id out of range or a destroyed one, so an
    // untextured item is multiplied by nothing but white and needs no shader of its own.
    GLuint textureFor(TextureId id) const {
        return id < textures.size() && textures[id] ? textures[id] : textures[0];
    }

    // Returns the number of triangles drawn.
    long long drawAll(const Program (&programs)[2], bool shadowPass, int& calls) {
        long long tris = 0;
        // Neither 0 nor 1, so the first draw always selects a program. boundTexture likewise
        // starts at 0, which is no real texture, so the first scene draw binds its own.
        int current = -1;
        GLuint boundTexture = 0;
        glActiveTexture(GL_TEXTURE0 + kTextureAlbedo);
        for (const PackedDraw& d : packed.draws) {
            if (shadowPass && !d.castShadow) continue;
            // Unchecked index: it holds because the packer was given kinds from this same table,
            // and no mesh may be destroyed between packing and drawing.
            const GpuMesh& m = meshes[d.mesh];
            // The shadow pass writes depth without albedo, so it leaves the textures alone.
            if (!shadowPass && textureFor(d.texture) != boundTexture) {
                boundTexture = textureFor(d.texture);
                glBindTexture(GL_TEXTURE_2D, boundTexture);
            }
            const int want = d.skinned ? 1 : 0;
            if (want != current) {
                glUseProgram(programs[want].id);
                current = want;
            }
            glBindVertexArray(m.vao);
            bindInstances(d.firstInstance);
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                    GLsizei(d.instanceCount));
            // For example, a 36-index mesh drawn 10 times adds 12 * 10 = 120. The cast comes first
            // so that the product is taken in 64 bits.
            tris += (long long)(m.indexCount / 3) * d.instanceCount;
            ++calls;
        }
        glBindVertexArray(0);
        return tris;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// The context must still be current here. When create gives up half way, the names not yet made
// are 0 and are skipped.
Renderer::~Renderer() {
    for (GpuMesh& m : impl_->meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    for (int s = 0; s < 2; ++s) {
        if (impl_->main[s].id) glDeleteProgram(impl_->main[s].id);
        if (impl_->shadow[s].id) glDeleteProgram(impl_->shadow[s].id);
    }
    if (impl_->frameUbo) glDeleteBuffers(1, &impl_->frameUbo);
    if (impl_->instanceVbo) glDeleteBuffers(1, &impl_->instanceVbo);
    if (impl_->boneTex) glDeleteTextures(1, &impl_->boneTex);
    for (GLuint t : impl_->textures)
        if (t) glDeleteTextures(1, &t);
}

std::unique_ptr<Renderer> Renderer::create(const RendererConfig& config, std::string* error) {
    // The constructor is private, so std::make_unique cannot reach it. On an early return below,
    // the destructor frees what was made so far.
    std::unique_ptr<Renderer> r(new Renderer());
    Impl& im = *r->impl_;
    im.config = config;
    for (int s = 0; s < 2; ++s) {
        if (!im.buildProgram(ShaderPass::Main, s == 1, im.main[s], error)) return nullptr;
        if (!im.buildProgram(ShaderPass::Shadow, s == 1, im.shadow[s], error)) return nullptr;
    }
    if (!im.targets.init(kShadowMapSize, config.msaaSamples)) {
        if (error) *error = "shadow framebuffer incomplete";
        return nullptr;
    }
    glGenBuffers(1, &im.frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, im.frameUbo);
    // Storage only; render fills it each frame. FrameUniforms must match the shaders' Frame block
    // byte for byte.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glGenBuffers(1, &im.instanceVbo);

    glGenTextures(1, &im.boneTex);
    glBindTexture(GL_TEXTURE_2D, im.boneTex);
    // Matrices must be read exactly, never blended with a neighbour, and ES 3.0 does not filter
    // 32-bit float textures. The default minifying filter would also expect mipmaps, which this
    // texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A one-row identity palette so skinned programs always sample something valid.
    std::vector<glm::mat4> identity(kMaxBones, glm::mat4(1.0f));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kMaxBones * 4, 1, 0, GL_RGBA, GL_FLOAT, identity.data());
    // Matches the single row just allocated, so the first frame needing two or more palettes makes
    // uploadBones grow the texture.
    im.boneTexRows = 1;

    glGenTextures(1, &im.textures[0]);
    glBindTexture(GL_TEXTURE_2D, im.textures[0]);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default filter wants mipmaps; without this line the one-pixel texture would be
    // incomplete and sample as black, not white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Only logged: the renderer is returned all the same.
    if (glGetError() != GL_NO_ERROR) logWarning("renderer: GL error during set-up");
    return r;
}

int Renderer::msaaSamples() const { return impl_->targets.samples(); }

const std::vector<MeshKind>& Renderer::meshKinds() const { return impl_->kinds; }

MeshId Renderer::createMesh(const MeshData& mesh) {
    if (!meshLooksValid(mesh)) return kNoMesh;
    const std::size_t n = mesh.vertexCount();
    const bool skinned = mesh.skinned();

    const int floats = skinned ? kSkinnedFloats : kStaticFloats;
    std::vector<float> v(n * floats);
    for (std::size_t i = 0; i < n; ++i) {
        float* o = &v[i * floats];
        const glm::vec3 p = mesh.positions[i];
        // Optional streams get defaults, an upward normal and opaque white, so each mesh has the
        // same first ten floats and the shaders need no variants for missing data.
        const glm::vec3 nn = mesh.normals.empty() ? glm::vec3(0, 1, 0) : mesh.normals[i];
        const glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
        const float vals[] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.r, c.g, c.b, c.a};
        std::copy(std::begin(vals), std::end(vals), o);
        if (skinned) {
            for (int k = 0; k < 4; ++k) {
                // Indices are stored as floats to keep one element type in the buffer; whole
                // numbers this small convert exactly.
                o[10 + k] = float(mesh.boneIndices[i][k]);
                o[14 + k] = mesh.boneWeights[i][k];
            }
        }
    }

    GpuMesh g;
    g.skinned = skinned;
    g.indexCount = GLsizei(mesh.indices.size());
    glGenVertexArrays(1, &g.vao);
    // From here to the unbinding, attribute set-up and the index buffer are recorded in this
    // vertex array, so drawAll only has to bind it.
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const GLsizei stride = GLsizei(floats * sizeof(float));
    auto attrib = [&](GLuint loc, int size, int offsetFloats) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                              offsetPtr(std::size_t(offsetFloats) * sizeof(float)));
    };
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 4, 6);
    if (skinned) {
        attrib(3, 4, 10);
        attrib(4, 4, 14);
    }
    // Divisor 1 moves these on once per instance instead of once per vertex. Their pointers are
    // left to bindInstances, as the offset differs from draw to draw.
    for (GLuint loc = kInstanceAttribFirst; loc <= kInstanceAttribLast; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glGenBuffers(1, &g.ibo);
    // The index buffer binding belongs to the vertex array, so this must come before the array is
    // unbound; otherwise the draw would have no indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    Impl& im = *impl_;
    MeshId id;
    if (!im.freeIds.empty()) {
        id = im.freeIds.back();
        im.freeIds.pop_back();
        im.meshes[id] = g;
    } else {
        id = MeshId(im.meshes.size());
        im.meshes.push_back(g);
        im.kinds.push_back(MeshKind::Missing);
    }
    im.kinds[id] = skinned ? MeshKind::Skinned : MeshKind::Static;
    return id;
}

void Renderer::destroyMesh(MeshId id) {
    Impl& im = *impl_;
    // Makes kNoMesh, unknown ids and a second destroy do nothing. Without it, a slot could enter
    // freeIds twice and be handed to two meshes.
    if (!hasMesh(id)) return;
    GpuMesh& m = im.meshes[id];
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
    im.kinds[id] = MeshKind::Missing;
    im.freeIds.push_back(id);
}

TextureId Renderer::createTexture(const Image& img) {
    // The first factor is widened so that the product is not taken in int. A 2 by 3 image must
    // hold exactly 24 bytes; with fewer, the upload would read past the end.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() != std::size_t(img.width) * img.height * 4) {
        logError("renderer: refusing an empty or inconsistent texture");
        return kNoTexture;
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glActiveTexture(GL_TEXTURE0 + kTextureAlbedo);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows run top first; v = 0 is the first row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    // The minifying filter below reads the smaller levels, so they have to exist before the
    // texture is sampled.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    Impl& im = *impl_;
    if (!im.freeTextures.empty()) {
        const TextureId id = im.freeTextures.back();
        im.freeTextures.pop_back();
        im.textures[id] = t;
        return id;
    }
    im.textures.push_back(t);
    return TextureId(im.textures.size() - 1);
}

void Renderer::destroyTexture(TextureId id) {
    Impl& im = *impl_;
    // Slot 0 is refused because textureFor falls back to it for every other miss.
    if (id == kNoTexture || id >= im.textures.size() || !im.textures[id]) return;
    glDeleteTextures(1, &im.textures[id]);
    im.textures[id] = 0;
    im.freeTextures.push_back(id);
}

bool Renderer::hasMesh(MeshId id) const {
    return id < impl_->kinds.size() && impl_->kinds[id] != MeshKind::Missing;
}

void Renderer::render(const FrameView& view, const DrawList& list) {
    Impl& im = *impl_;
    // Packing comes first, since the statistics, uploads and both passes all read im.packed.
    im.packer.pack(view, list, im.kinds, im.packed);
    stats_ = {};
    stats_.instances = int(im.packed.instances.size());
    stats_.paletteRows = im.packed.paletteRows();
    stats_.skippedItems = im.packed.skippedItems;

    // May replace the scene targets, so it has to come before sceneFbo and size are asked for.
    im.targets.ensureSize(view.viewport);
    glBindBuffer(GL_UNIFORM_BUFFER, im.frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &im.packed.uniforms);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, im.frameUbo);
    im.uploadInstances();
    im.uploadBones();
    glActiveTexture(GL_TEXTURE0 + kTextureBones);
    glBindTexture(GL_TEXTURE_2D, im.boneTex);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The mask governs glClear as well: if a caller left it off, neither depth buffer would be
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Shadow map of the key light. Both faces, offset against acne.
    const bool shadows = view.key.castShadows && view.key.intensity > 0.0f;
    int shadowCalls = 0;
    glActiveTexture(GL_TEXTURE0 + kTextureShadow);
    // The previous frame left the shadow map bound to this unit. Having a texture bound for
    // sampling while drawing into it is undefined in GL, so it is taken off first.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, im.targets.shadowFbo());
    glViewport(0, 0, im.targets.shadowSize(), im.targets.shadowSize());
    // Cleared even when shadows are off, so that no casters from an earlier frame remain in the
    // map the scene pass binds.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (shadows) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        im.drawAll(im.shadow, true, shadowCalls);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Scene.
    glBindFramebuffer(GL_FRAMEBUFFER, im.targets.sceneFbo());
    glViewport(0, 0, im.targets.size().x, im.targets.size().y);
    // A clear bypasses the shaders, so exposure and the display curve are applied here to keep the
    // background in step with shaded pixels.
    const glm::vec3 clear = displayColor(view.backgroundColor * view.exposure);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind counter-clockwise; a mesh wound the other way vanishes here, though it
    // still casts a shadow, as that pass does not cull.
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0 + kTextureShadow);
    glBindTexture(GL_TEXTURE_2D, im.targets.shadowTexture());
    stats_.triangles = im.drawAll(im.main, false, stats_.drawCalls);
    // drawAll left the albedo unit active, so this releases the last albedo texture and not the
    // shadow map.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_CULL_FACE);

    im.targets.resolve();
}

// Drawing after this call lands on the resolved image, the one present and readPixels use. It
// belongs after render, whose resolve would replace it.
void Renderer::bindOutput() {
    const glm::ivec2 size = impl_->targets.size();
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->targets.resolveFbo());
    glViewport(0, 0, size.x, size.y);
}

void Renderer::present(glm::ivec2 drawableSize) {
    const glm::ivec2 src = impl_->targets.size();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->targets.resolveFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // The whole frame covers the whole window, each axis scaled on its own. At equal sizes
    // GL_NEAREST copies pixel for pixel.
    glBlitFramebuffer(0, 0, src.x, src.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT,
                      src == drawableSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::readPixels(Image& out) {
    const glm::ivec2 size = impl_->targets.size();
    if (size.x <= 0 || size.y <= 0) {
        logError("readPixels: no frame drawn yet");
        return false;
    }
    // An error left by an earlier call is not this read's: name it and go on.
    for (GLenum stale = glGetError(); stale != GL_NO_ERROR; stale = glGetError())
        logWarning("readPixels: an earlier GL call left error 0x" + hex(stale));
    out.width = size.x;
    out.height = size.y;
    out.rgba.resize(std::size_t(size.x) * size.y * 4);
    std::vector<std::uint8_t> raw(out.rgba.size());
    // glReadPixels cannot read a multisampled framebuffer, hence the resolved copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->targets.resolveFbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = std::size_t(size.x) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: at height 720, output row 0
    // comes from raw row 719.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&raw[std::size_t(size.y - 1 - y) * row], row, &out.rgba[std::size_t(y) * row]);
    // The loop above emptied the error queue, so an error found here arose during this read. `out`
    // has already been resized and filled by then, so the caller must go by the return value.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        logError("readPixels: GL error 0x" + hex(e));
        return false;
    }
    return true;
}

}  // namespace rh::render
