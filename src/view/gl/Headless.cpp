/*
 * Creates an OpenGL 3.3 core context through EGL with no window and no surface, for code that
 * draws into its own framebuffer object. Open picks a display, surfaceless Mesa first and then
 * EGL's default one, binds the desktop OpenGL API, creates the context and makes it current on the
 * calling thread. A step that fails leaves the object closed, with a message in `error`. The
 * display and context handles are the shared state: MakeCurrent refuses to run without both, and
 * Close resets both.
 */
#include "view/gl/Headless.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace sg::view {

namespace {

// eglGetError also resets the stored code, so this must run straight after the failing call,
// before Close makes further EGL calls.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Matches whole names in a space-separated list. Looking for "EGL_foo" in "EGL_foo_bar EGL_foo"
// rejects the first hit, which is followed by '_', and accepts the second.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace

HeadlessContext::~HeadlessContext() { Close(); }

bool HeadlessContext::Open(std::string& error) {
    Close();
    EGLDisplay display = EGL_NO_DISPLAY;
    // Asking without a display yields the client extensions; EGL versions that lack this return
    // null, which HasExtension takes as not found.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    EGLint major = 0, minor = 0;
    // The fallback covers both a missing surfaceless platform and one that does not initialise.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            error = EglError("opening an EGL display");
            return false;
        }
    }
    // Stored before the remaining steps so that Close can clean up after a failure in them.
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglError("choosing desktop OpenGL");
        Close();
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configs);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // Drawing goes to a framebuffer object, so the context needs no surface (and, where the
    // driver allows, no config).
    EGLContext context = eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("creating an OpenGL 3.3 core context");
        Close();
        return false;
    }
    context_ = context;
    if (!MakeCurrent()) {
        error = EglError("making the context current");
        Close();
        return false;
    }
    return true;
}

bool HeadlessContext::MakeCurrent() {
    if (!display_ || !context_) return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void HeadlessContext::Close() {
    if (display_) {
        EGLDisplay display = static_cast<EGLDisplay>(display_);
        // Released first because EGL puts off destroying a context for as long as it is current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
        // The display stays initialised: it is shared by the process, and terminating it would
        // unload the driver while the next picture may need it again.
    }
    display_ = nullptr;
    context_ = nullptr;
}

}  // namespace sg::view
