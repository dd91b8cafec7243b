#pragma once

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/desktop_app.h"
#include "app/game_runtime.h"

namespace desktop_testing {

using app::desktop::DesktopApp;
using app::desktop::LaidOutWidget;
using app::desktop::Screenshot;

// Called once a window is open (see sanitizer_setup.cpp).
void KeepGlDriverLoaded();

inline bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// A real window (on the display, or on Xvfb in CI) driven by the mouse and keyboard events a player's would
// be, pushed into SDL's event queue. Sound goes to SDL's silent "dummy" device, which runs its callback
// thread.
struct WindowFixture : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30.0;

  void SetUp() override {
    if (!HaveDisplay())
      GTEST_SKIP() << "no display: the window tests run under xvfb-run -a -s \"-screen 0 1280x720x24\"";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string error;
    window = DesktopApp::Open(Config(), error);
    ASSERT_TRUE(window) << error;
    KeepGlDriverLoaded();
  }
  void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }

  // Tests step as fast as they go and keep the game running whatever the window manager does with focus.
  virtual app::desktop::DesktopConfig Config() const {
    app::desktop::DesktopConfig config;
    config.pace = false;
    config.holdInBackground = false;
    config.brandCardSeconds = 0.3;
    return config;
  }

  // --- what the player does, at points of the canvas
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // The window told of a change of its state, as the system tells it (focus, minimise, restore).
  void WindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->window().id();
    e.window.event = static_cast<Uint8>(what);
    Push(e);
  }
  void MoveTo(glm::vec2 canvas) {
    const glm::vec2 p = window->CanvasToWindow(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window->window().id();
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    Push(e);
  }
  void Button(glm::vec2 canvas, bool down) {
    const glm::vec2 p = window->CanvasToWindow(canvas);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window->window().id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    Push(e);
  }
  void Click(glm::vec2 canvas) {
    MoveTo(canvas);
    Button(canvas, true);
    Button(canvas, false);
  }
  void Key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window->window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);  // the key's place on this keyboard's layout
    Push(e);
  }
  void Tap(SDL_Keycode code) {
    Key(code, true);
    Key(code, false);
  }

  // --- what the player sees
  // The widget of that object name as last drawn, or nullptr when it is not visible.
  const LaidOutWidget* Find(const std::string& name) const {
    for (const LaidOutWidget& w : window->layout().widgets())
      if (w.object && w.object->name() == name) return &w;
    return nullptr;
  }
  glm::vec2 CentreOf(const std::string& name) const {
    const LaidOutWidget* w = Find(name);
    EXPECT_TRUE(w) << name << " is not on the screen";
    return w ? w->rect.center() : glm::vec2{-1, -1};
  }
  void ClickOn(const std::string& name) { Click(CentreOf(name)); }

  bool Step(double seconds = kFrame) { return window->Step(seconds); }
  // Steps frames of `seconds` until `done` (false when it never was within `frames`).
  bool StepUntil(const std::function<bool()>& done, int frames = 600, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (!Step(seconds)) return false;
    }
    return done();
  }
  // A few frames to settle, then the last one as drawn.
  Screenshot Shot() {
    for (int i = 0; i < 2; ++i) Step();
    return window->StepAndCapture(kFrame);
  }

  std::unique_ptr<DesktopApp> window;
};

// The real game in the window, started (its first scene loads in the next frame) and settled after every
// frame as a scripted run is, so that the ad network and analytics answer in step.
inline std::unique_ptr<app::GameRuntime> StartGame(DesktopApp& window, const app::AppOptions& options) {
  auto runtime = std::make_unique<app::GameRuntime>(options, window.audio(), &window.video());
  window.Attach({.engine = &runtime->engine(),
                 .ads = &runtime->ads(),
                 .frame = [game = runtime.get()](double seconds, const std::function<void()>& draw) {
                   game->Frame(seconds, true, draw);
                 }});
  runtime->Start();
  return runtime;
}

// --- reading screenshots
inline bool Differ(std::array<std::uint8_t, 4> a, std::array<std::uint8_t, 4> b, int by = 24) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > by) return true;
  return false;
}

// The colour most pixels have: the backdrop.
inline std::array<std::uint8_t, 4> Backdrop(const Screenshot& shot) {
  std::map<std::array<std::uint8_t, 4>, int> count;
  for (int y = 0; y < shot.height; y += 4)
    for (int x = 0; x < shot.width; x += 4) ++count[shot.At(x, y)];
  return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

// Share of the pixels in a rect of the canvas that differ from `colour`.
inline double ShareDiffering(const Screenshot& shot, const DesktopApp& window, const ui::Rect& canvas_rect,
                             std::array<std::uint8_t, 4> colour) {
  const ui::Rect r = window.mapping().ToWindow(canvas_rect);
  int differing = 0, all = 0;
  for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.h) - 1; ++y)
    for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.w) - 1; ++x) {
      if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
      ++all;
      differing += Differ(shot.At(x, y), colour);
    }
  return all ? static_cast<double>(differing) / all : 0;
}

// Share of the pixels in a rect of the canvas that differ between two frames of the same window size.
inline double ShareChanged(const Screenshot& a, const Screenshot& b, const DesktopApp& window,
                           const ui::Rect& canvas_rect) {
  const ui::Rect r = window.mapping().ToWindow(canvas_rect);
  int changed = 0, all = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height || x >= b.width || y >= b.height) continue;
      ++all;
      changed += Differ(a.At(x, y), b.At(x, y), 8);
    }
  return all ? static_cast<double>(changed) / all : 0;
}

// Not a blank frame: many colours, and the backdrop not nearly everywhere.
inline void ExpectNotBlank(const Screenshot& shot) {
  ASSERT_FALSE(shot.empty());
  std::map<std::array<std::uint8_t, 4>, int> count;
  for (int y = 0; y < shot.height; y += 2)
    for (int x = 0; x < shot.width; x += 2) ++count[shot.At(x, y)];
  EXPECT_GT(count.size(), 16u);
  const auto backdrop = Backdrop(shot);
  int differing = 0, all = 0;
  for (int y = 0; y < shot.height; y += 2)
    for (int x = 0; x < shot.width; x += 2, ++all) differing += Differ(shot.At(x, y), backdrop, 8);
  EXPECT_GT(static_cast<double>(differing) / all, 0.05);
}

}  // namespace desktop_testing
