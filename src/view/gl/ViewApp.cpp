// `storygame view`: the running game in a desktop window (SDL2, OpenGL 3.3 core, Dear ImGui).
//
// The game keeps its fixed step whatever drawing costs: real time accumulates and is spent in
// whole steps of --dt; when a frame falls far behind, the backlog is dropped, so the game runs
// slower than real time but each step is the same step `play` takes. The keyboard and mouse feed
// the engine's input as the script's commands do; nothing else touches the world unless the
// panels are used to.
#include "view/gl/ViewApp.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "app/ScriptRunner.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"
#include "view/FixedStepper.h"
#include "view/Picture.h"
#include "view/SceneDrawables.h"
#include "view/UiLayout.h"
#include "view/ViewOptions.h"
#include "view/gl/GameRenderer.h"
#include "view/gl/Gl.h"
#include "view/gl/Panels.h"
#include "view/gl/UiDraw.h"

namespace sg::view {

namespace {

constexpr float kColumn = 440;  // the panels' column on the right, in window pixels
constexpr float kStrip = 230;   // the console strip under the game view
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kScrollPerNotch = 0.1f;
constexpr double kMaxBacklogSeconds = 0.25;

KeyCode KeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// The buttons the content uses, on the keys a desktop player expects.
const char* ButtonOf(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_E:
            return "e";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return "Submit";
        case SDL_SCANCODE_SPACE:
            return "Jump";
        case SDL_SCANCODE_G:
            return "Ghost";
        case SDL_SCANCODE_LSHIFT:
            return "Run";
        case SDL_SCANCODE_ESCAPE:
            return "Cancel";
        default:
            return nullptr;
    }
}

const char* MouseButtonOf(int index) {
    return index == 0 ? "Fire1" : index == 1 ? "Fire2" : "Fire3";
}

// The game view: the largest 16:9 (the reference screen's shape) rectangle in the area left of
// the panels and above the console, centred.
struct ViewRect {
    float x = 0, y = 0, w = 1, h = 1;  // window pixels, origin top left
    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
};

ViewRect GameRect(float windowW, float windowH, bool panels, Vector2 screen) {
    float areaW = windowW - (panels ? kColumn : 0), areaH = windowH - (panels ? kStrip : 0);
    areaW = std::max(areaW, 16.0f), areaH = std::max(areaH, 16.0f);
    float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    ViewRect r;
    r.w = areaW;
    r.h = areaW / aspect;
    if (r.h > areaH) {
        r.h = areaH;
        r.w = areaH * aspect;
    }
    r.x = (areaW - r.w) * 0.5f;
    r.y = (areaH - r.h) * 0.5f;
    return r;
}

// The back buffer as a picture, before it is shown.
void SaveWindow(const std::string& path, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    Picture flipped = p;
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(p.rgba.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    flipped.rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < flipped.rgba.size(); i += 4) flipped.rgba[i] = 255;
    std::string error;
    if (!WritePng(flipped, path, error))
        std::fprintf(stderr, "storygame view: cannot write '%s': %s\n", path.c_str(),
                     error.c_str());
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

struct ViewApp::Impl {
    explicit Impl(ViewOptions o) : options(std::move(o)) {}

    ViewOptions options;
    std::vector<ScriptCommand> script;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool imgui = false;
    ImFont* gameFont = nullptr;

    Panels panels;
    std::unique_ptr<GameSession> session;
    GameRenderer renderer;
    std::unique_ptr<ScriptPlayer> player;
    SceneCollector collector;
    UiCollector uiCollector;
    SceneFrame scene;
    UiFrame ui;
    TimeControls time;
    std::unique_ptr<FixedStepper> stepper;
    bool showPanels = true;
    ViewRect lastView;
    bool scriptFailureShown = false;  // a failed wait is said once; the window stays
    bool running = true;
    float mouseX = 0, mouseY = 0, scroll = 0;  // motion since the last step

    // What the events said, not SDL's own state: events put on the queue by a test are read
    // exactly as a real keyboard's and mouse's.
    std::array<bool, SDL_NUM_SCANCODES> gameKeys{};  // held keys whose press reached the game
    bool ctrl = false;
    bool pointerInside = false;
    float pointerX = 0, pointerY = 0;
    std::array<bool, 3> buttonHeld{}, buttonPressed{};

    void HandleEvent(const SDL_Event& e, const ViewRect& view);
    void FeedImGuiMouse();
};

ViewApp::ViewApp(ViewOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

ViewApp::~ViewApp() {
    Impl& m = *impl_;
    if (m.gl) m.renderer.Shutdown();  // what a failed Init made too
    m.player.reset();
    m.session.reset();
    if (m.imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (m.gl) SDL_GL_DeleteContext(m.gl);
    // Neither SDL_DestroyWindow nor SDL_Quit: destroying the last GL window unloads the GL
    // driver, and what the driver keeps would then show as leaks of an unknown library under the
    // leak checker. The window is hidden; the system closes it with the program.
    if (m.window) SDL_HideWindow(m.window);
}

GameSession& ViewApp::session() { return *impl_->session; }
World& ViewApp::world() { return impl_->session->world(); }
Panels& ViewApp::panels() { return impl_->panels; }
TimeControls& ViewApp::time() { return impl_->time; }

ItemRect ViewApp::gameView() const {
    const ViewRect& v = impl_->lastView;
    return ItemRect{v.x, v.y, v.x + v.w, v.y + v.h};
}

const SceneFrame& ViewApp::sceneFrame() const { return impl_->scene; }

int ViewApp::Open() {
    Impl& m = *impl_;
    const ViewOptions& o = m.options;
    SessionOptions so;
    if (int code = PrepareSession(o, "view", so, m.script)) return code;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr,
                     "storygame view: no display (%s); `storygame shot` takes pictures without "
                     "one\n",
                     SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    m.window =
        SDL_CreateWindow("storygame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         o.width + static_cast<int>(kColumn), o.height + static_cast<int>(kStrip),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    m.gl = m.window ? SDL_GL_CreateContext(m.window) : nullptr;
    if (!m.gl) {
        std::fprintf(stderr, "storygame view: no OpenGL 3.3 window (%s)\n", SDL_GetError());
        if (m.window) SDL_DestroyWindow(m.window);
        m.window = nullptr;
        return 1;
    }
    SDL_GL_MakeCurrent(m.window, m.gl);
    SDL_GL_SetSwapInterval(1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    m.imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout is fixed; nothing to keep beside the content
    // A click on a number (without dragging it) types into it, as an inspector's fields do.
    io.ConfigDragClickToInputText = true;
    io.Fonts->AddFontDefault();
    m.gameFont = AddGameFont(io);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(m.window, m.gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    // Lines reach the console as they are written; printed too, as `play` prints them.
    bool quiet = o.quiet;
    Panels* panels = &m.panels;
    so.onTranscriptLine = [panels, quiet](const TranscriptLine& l) {
        panels->AddLine(l);
        if (!quiet)
            std::printf("[%10.3f] %s: %s\n", l.time, EscapeControl(l.kind).c_str(),
                        EscapeControl(l.text).c_str());
    };
    m.session = std::make_unique<GameSession>(std::move(so));
    std::string error;
    if (!m.session->Open()) {
        if (!m.session->error().empty())
            std::fprintf(stderr, "storygame view: %s\n", m.session->error().c_str());
        return 1;
    }
    if (!m.renderer.Init(error)) {
        std::fprintf(stderr, "storygame view: %s\n", error.c_str());
        return 1;
    }
    World& world = m.session->world();
    m.player = std::make_unique<ScriptPlayer>(world, m.script);
    if (!o.select.empty()) {
        GameObject* chosen = world.FindByPath(o.select, true);
        if (!chosen)
            std::fprintf(stderr, "storygame view: no object '%s' to select\n", o.select.c_str());
        m.panels.Select(chosen);
    }
    m.time.paused = o.paused;
    m.stepper = std::make_unique<FixedStepper>(m.session->dt(), kMaxBacklogSeconds);
    return 0;
}

void ViewApp::Impl::HandleEvent(const SDL_Event& e, const ViewRect& view) {
    ImGuiIO& io = ImGui::GetIO();
    World& world = session->world();
    InputState& in = world.input();
    // Window pixels to the reference screen (pixels, origin bottom left).
    auto toScreen = [&](float px, float py) {
        return Vector2((px - view.x) / view.w * world.screenSize.x,
                       (1 - (py - view.y) / view.h) * world.screenSize.y);
    };
    bool keyboardFree = !io.WantCaptureKeyboard;
    switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointerInside = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // No key stays held for the game while the window is away.
                for (size_t k = 0; k < gameKeys.size(); ++k)
                    if (gameKeys[k]) {
                        auto sc = static_cast<SDL_Scancode>(k);
                        if (KeyCode code = KeyOf(sc); code != KeyCode::None) in.ReleaseKey(code);
                        if (const char* b = ButtonOf(sc)) in.ReleaseButton(b);
                    }
                gameKeys.fill(false);
                ctrl = false;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            bool down = e.type == SDL_KEYDOWN;
            SDL_Scancode sc = e.key.keysym.scancode;
            if (sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL) ctrl = down;
            if (sc == SDL_SCANCODE_F1) {
                if (down) showPanels = !showPanels;
                break;
            }
            // Releases always reach the game, so no key stays held.
            if (down && !keyboardFree) break;
            if (sc >= 0 && sc < SDL_NUM_SCANCODES) gameKeys[static_cast<size_t>(sc)] = down;
            if (KeyCode k = KeyOf(sc); k != KeyCode::None) down ? in.PressKey(k) : in.ReleaseKey(k);
            if (const char* b = ButtonOf(sc)) down ? in.PressButton(b) : in.ReleaseButton(b);
            break;
        }
        case SDL_MOUSEMOTION:
            pointerInside = true;
            pointerX = static_cast<float>(e.motion.x);
            pointerY = static_cast<float>(e.motion.y);
            if (!io.WantCaptureMouse && view.Contains(pointerX, pointerY)) {
                mouseX += static_cast<float>(e.motion.xrel) * kMouseAxisPerPixel;
                mouseY -= static_cast<float>(e.motion.yrel) * kMouseAxisPerPixel;
                in.SetPointer(toScreen(pointerX, pointerY));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (!io.WantCaptureMouse) scroll += static_cast<float>(e.wheel.y) * kScrollPerNotch;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int index = e.button.button == SDL_BUTTON_LEFT     ? 0
                        : e.button.button == SDL_BUTTON_RIGHT  ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
            if (index < 0) break;
            auto slot = static_cast<size_t>(index);
            float px = static_cast<float>(e.button.x);
            float py = static_cast<float>(e.button.y);
            pointerInside = true;
            pointerX = px, pointerY = py;
            auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + index);
            if (e.type == SDL_MOUSEBUTTONUP) {
                buttonHeld[slot] = false;
                in.ReleasePointer(index);
                in.ReleaseKey(key);
                in.ReleaseButton(MouseButtonOf(index));
                break;
            }
            buttonHeld[slot] = buttonPressed[slot] = true;
            if (io.WantCaptureMouse || !view.Contains(px, py)) break;
            Vector2 at = toScreen(px, py);
            if (index == 0 && ctrl) {
                // Ctrl+click picks what is under the pointer for the panels.
                if (Camera* cam = Camera::main()) {
                    Ray ray = cam->ScreenPointToRay(Vector3(at.x, at.y, 0));
                    int hit = PickItem(scene, ray.origin(), ray.direction());
                    if (hit >= 0) panels.Select(scene.items[static_cast<size_t>(hit)].object);
                }
                break;
            }
            in.SetPointer(at);
            // A UI button is pressed, as the script's click does; else the pointer goes down in
            // the world.
            if (index == 0)
                if (Button* b = ButtonAt(ui, at)) {
                    world.CallOperation(*b, "Press", Value::None(), true);
                    break;
                }
            in.PressPointer(index);
            in.PressKey(key);
            in.PressButton(MouseButtonOf(index));
            break;
        }
        default:
            break;
    }
}

// Dear ImGui's mouse from the events as well: a press seen this frame counts as held for it, so
// a click shorter than a frame is not lost.
void ViewApp::Impl::FeedImGuiMouse() {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = pointerInside ? ImVec2(pointerX, pointerY) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (size_t i = 0; i < buttonHeld.size(); ++i) {
        io.MouseDown[i] = buttonHeld[i] || buttonPressed[i];
        buttonPressed[i] = false;
    }
}

bool ViewApp::Frame(double real) {
    Impl& m = *impl_;
    const ViewOptions& o = m.options;
    World& world = m.session->world();
    ImGuiIO& io = ImGui::GetIO();
    // A window dragged or hidden for a while does not make the game race to catch up.
    real = std::min(real, 1.0);

    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(m.window, &ww, &wh);
    SDL_GL_GetDrawableSize(m.window, &dw, &dh);
    ViewRect view =
        GameRect(static_cast<float>(ww), static_cast<float>(wh), m.showPanels, world.screenSize);
    InputState& in = world.input();

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        m.HandleEvent(e, view);
    }

    // ---- the movement axes from the keys held ----
    if (!io.WantCaptureKeyboard) {
        auto held = [&m](SDL_Scancode a, SDL_Scancode b) {
            return m.gameKeys[static_cast<size_t>(a)] || m.gameKeys[static_cast<size_t>(b)] ? 1.0f
                                                                                            : 0.0f;
        };
        in.SetAxis("Horizontal", held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) -
                                     held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
        in.SetAxis("Vertical",
                   held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
    } else {
        in.SetAxis("Horizontal", 0);
        in.SetAxis("Vertical", 0);
    }

    // ---- fixed steps for the real time that passed ----
    TimeControls& time = m.time;
    if (time.restart) {
        time.restart = false;
        world.scenes().LoadScene(world.scenes().GetActiveScene().name);
        if (time.paused) time.stepOnce = true;
    }
    int steps = 0;
    int due = m.stepper->Advance(real, time.speed, time.paused, time.stepOnce);
    time.stepOnce = false;
    time.behind = m.stepper->behind();
    auto stepStart = std::chrono::steady_clock::now();
    for (; steps < due && m.running; ++steps) {
        // Motion and scroll belong to the first step; the rest see none.
        in.SetAxis("Mouse X", steps == 0 ? m.mouseX : 0);
        in.SetAxis("Mouse Y", steps == 0 ? m.mouseY : 0);
        in.SetAxis("Mouse ScrollWheel", steps == 0 ? m.scroll : 0);
        m.session->Step();
        if (m.player->failed() && !m.scriptFailureShown) {
            m.scriptFailureShown = true;
            std::fprintf(stderr, "storygame view: %s:%d: %s\n", o.script.c_str(),
                         m.player->failedLine(), EscapeControl(m.player->failure()).c_str());
        }
        if (world.quitRequested()) m.running = false;
        if (o.seconds >= 0 && world.time().unscaledTime + 1e-6 >= o.seconds) m.running = false;
    }
    if (steps > 0) {
        m.mouseX = m.mouseY = m.scroll = 0;
        in.SetAxis("Mouse X", 0);
        in.SetAxis("Mouse Y", 0);
        in.SetAxis("Mouse ScrollWheel", 0);
    }
    time.stepsLastFrame = steps;
    if (steps > 0)
        time.stepMilliseconds = Milliseconds(std::chrono::steady_clock::now() - stepStart) / steps;

    // ---- draw ----
    auto drawStart = std::chrono::steady_clock::now();
    m.collector.Collect(world, m.scene);
    m.uiCollector.Collect(world, m.ui);
    float sx = static_cast<float>(dw) / static_cast<float>(ww);
    float sy = static_cast<float>(dh) / static_cast<float>(wh);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(0.08f, 0.08f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    int gx = static_cast<int>(view.x * sx), gw = static_cast<int>(view.w * sx);
    int gh = static_cast<int>(view.h * sy);
    int gy = dh - static_cast<int>(view.y * sy) - gh;
    m.renderer.Draw(m.scene, gx, gy, gw, gh, m.panels.selected());
    m.lastView = view;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    m.FeedImGuiMouse();
    ImGui::NewFrame();
    DrawUi(*ImGui::GetBackgroundDrawList(), m.gameFont, m.ui, ImVec2(view.x, view.y),
           ImVec2(view.w, view.h));
    if (m.showPanels)
        m.panels.Draw(*m.session, time, ImVec2(static_cast<float>(ww), static_cast<float>(wh)),
                      kColumn, kStrip);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (!m.running && !o.saveWindow.empty()) SaveWindow(o.saveWindow, dw, dh);
    SDL_GL_SwapWindow(m.window);
    time.drawMilliseconds = Milliseconds(std::chrono::steady_clock::now() - drawStart);
    return m.running;
}

int ViewApp::Close() {
    Impl& m = *impl_;
    std::fflush(stdout);
    bool saved = m.session->Save();
    World& world = m.session->world();
    const PrefsStore& store = m.session->store();
    std::string where = store.file().empty() ? "nowhere (in memory)" : store.file().string();
    std::fprintf(stderr, "storygame view: closed in scene '%s' at frame %lld; store %s %s\n",
                 world.scenes().GetActiveScene().name.c_str(), world.time().frameCount,
                 saved ? "saved to" : "not saved to", where.c_str());
    return saved ? 0 : 1;
}

int RunView(const ViewOptions& o) {
    ViewApp app(o);
    if (int code = app.Open()) return code;
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        auto now = std::chrono::steady_clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        if (!app.Frame(real)) break;
        // Without vertical sync (a virtual display) the loop would spin: a short rest.
        if (real < 0.004) SDL_Delay(2);
    }
    return app.Close();
}

}  // namespace sg::view
