/*
 * Makes a GL context without a visible window by trying backends in turn: create opens EGL first,
 * then SDL up to twice, and keeps the first that succeeds. A backend owns its context and the
 * display or window behind it and frees them in its destructor, so an open that stops halfway
 * needs no clean-up of its own. The reasons for failed attempts are joined and reported only if no
 * backend opens. From then on makeCurrent is passed to the backend that was kept.
 */
#include "platform/render/gl/OffscreenContext.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/render/gl/SdlGl.h"

namespace rh::render {

// The owner deletes the chosen backend through this base, so the destructor has to be virtual.
struct OffscreenContext::Backend {
    virtual ~Backend() = default;
    virtual void makeCurrent() = 0;
};

namespace {

class EglBackend : public OffscreenContext::Backend {
public:
    // The context is released from the thread first, because EGL only marks a context that is
    // still current for deletion. Terminating the display comes last, since the other calls need
    // it.
    ~EglBackend() override {
        if (display_ != EGL_NO_DISPLAY) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
            eglTerminate(display_);
        }
    }

    bool open(GlApi api, std::string& error) {
        // Asking without a display returns the client extensions, or null where EGL cannot answer
        // that, which then counts as having none.
        const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        const std::string exts = clientExts ? clientExts : "";
        if (exts.find("EGL_MESA_platform_surfaceless") == std::string::npos) {
            error = "EGL has no surfaceless platform";
            return false;
        }
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            // Resetting the handle tells the destructor that there is no initialised display to
            // terminate.
            display_ = EGL_NO_DISPLAY;
            error = "eglInitialize failed on the surfaceless platform";
            return false;
        }
        const bool es = api == GlApi::Es30;
        // The bound API decides which kind of context eglCreateContext makes, so this has to come
        // before it.
        if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
            error = "EGL cannot bind the requested API";
            return false;
        }
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        eglChooseConfig(display_, configAttribs, &config, 1, &count);
        EGLint desktopAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                   3,
                                   EGL_CONTEXT_MINOR_VERSION,
                                   3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                   EGL_NONE};
        EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        // No surface is ever created, so a matching config is optional: with a count of 0 the
        // context is made without one.
        context_ = eglCreateContext(display_, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                    es ? esAttribs : desktopAttribs);
        if (context_ == EGL_NO_CONTEXT) {
            error = "eglCreateContext failed";
            return false;
        }
        makeCurrent();
        return true;
    }

    void makeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

class SdlBackend : public OffscreenContext::Backend {
public:
    // Undoes open in reverse order. Each test covers an open that stopped early, and the video
    // subsystem is only given back if this object started it.
    ~SdlBackend() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // With `offscreenDriver` SDL is asked for its display-less driver; that
    // only works if nothing else has started SDL's video yet.
    bool open(GlApi api, bool offscreenDriver, std::string& error) {
        // SDL reads the driver hint when its video starts, so the hint must be set before the init
        // call; once video is running it would change nothing for this attempt.
        if (offscreenDriver && SDL_WasInit(SDL_INIT_VIDEO) == 0)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        initialised_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        if (!initialised_) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        // SDL picks the window's pixel format from these attributes, so they must be set before
        // the window is created.
        setSdlGlAttributes(api, 0);
        window_ =
            SDL_CreateWindow("roundhouse-offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error = std::string("SDL window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("SDL GL context: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    void makeCurrent() override { SDL_GL_MakeCurrent(window_, context_); }

private:
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(GlApi api, std::string* error) {
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->api_ = api;
    std::string why, all;

    auto egl = std::make_unique<EglBackend>();
    if (egl->open(api, why)) {
        ctx->backend_ = std::move(egl);
        ctx->description_ = "egl-surfaceless";
    } else {
        all += why;
        egl.reset();
        // A failed SDL attempt is destroyed at the end of its round, which drops its hold on SDL's
        // video before the next round starts with the other driver choice.
        for (bool offscreenDriver : {true, false}) {
            auto sdl = std::make_unique<SdlBackend>();
            if (sdl->open(api, offscreenDriver, why)) {
                ctx->backend_ = std::move(sdl);
                ctx->description_ = offscreenDriver ? "sdl-offscreen" : "sdl-hidden-window";
                break;
            }
            all += "; " + why;
        }
    }
    if (!ctx->backend_) {
        if (error) *error = all;
        return nullptr;
    }
    // glGetString needs a current context, whichever backend was kept.
    ctx->makeCurrent();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ctx->description_ += std::string(", ") + (renderer ? renderer : "unknown renderer");
    return ctx;
}

// Defined here because Backend is a complete type only in this file, and unique_ptr needs that to
// delete it.
OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::makeCurrent() { backend_->makeCurrent(); }

}  // namespace rh::render
