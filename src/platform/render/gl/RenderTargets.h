#pragma once
// The renderer's own framebuffers: a multisampled colour+depth target the
// scene is drawn into, a single-sampled copy it resolves to (read back for
// screenshots, blitted to the window), and the key light's shadow map.
#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace rh::render {

class RenderTargets {
public:
    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Creates the shadow map; false if the driver refuses the framebuffer.
    bool init(int shadowSize, int msaaSamples);
    // (Re)creates the scene targets when the size changes.
    bool ensureSize(glm::ivec2 size);
    void resolve();

    GLuint sceneFbo() const { return sceneFbo_; }
    GLuint resolveFbo() const { return resolveFbo_; }
    GLuint shadowFbo() const { return shadowFbo_; }
    GLuint shadowTexture() const { return shadowTex_; }
    int shadowSize() const { return shadowSize_; }
    int samples() const { return samples_; }
    glm::ivec2 size() const { return size_; }

private:
    void releaseScene();

    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    int samples_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace rh::render
