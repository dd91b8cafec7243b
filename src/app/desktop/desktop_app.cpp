#include "app/desktop/desktop_app.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL.h>
#include <imgui.h>

#include "app/desktop/draw_util.h"
#include "app/desktop/escape_router.h"
#include "app/desktop/key_map.h"
#include "app/desktop/overlay_painter.h"
#include "app/replay/frontend_events.h"
#include "frontend/menus_script_handler.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace app::desktop {
namespace {

// A hitch (a dragged window, a breakpoint) advances the game by this much at most.
constexpr double kLongestFrame = 0.25;
constexpr ui::Color kLetterbox{0, 0, 0, 1};
constexpr ui::Color kCanvasBackdrop{0.09f, 0.10f, 0.12f, 1};

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The engine numbers pointer buttons as phones and Unity do: 0 left (the finger), 1 right, 2 middle.
int PointerButton(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Notches away from the player are positive, whichever way the system's scrolling is set.
float WheelNotches(const SDL_Event& e) {
  const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  return flip * static_cast<float>(e.wheel.y);
}

}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::Open(const DesktopConfig& config, std::string& error) {
  auto window = DesktopWindow::Open(config.window, error);
  if (!window) return nullptr;
  return std::unique_ptr<DesktopApp>(new DesktopApp(config, std::move(window)));
}

DesktopApp::DesktopApp(const DesktopConfig& config, std::unique_ptr<DesktopWindow> window)
    : config_(config),
      window_(std::move(window)),
      video_(
          *window_, [this] { closed_ = true; }, config.brandCardSeconds),
      painter_(*window_),
      hud_painter_(*window_),
      world_(WorldPainter::Create(world_problem_)),
      clock_origin_(Now()) {}

DesktopApp::~DesktopApp() = default;

void DesktopApp::Attach(GameLink game) {
  game_ = std::move(game);
  router_.emplace(*game_.engine);
  router_->SetLayout(&layout_);
  if (game_.ads) {
    ads_.emplace(*game_.ads, game_.engine);
    ads_->SetAnswering(!config_.watchOnly);
  }
  if (!audio_.problem().empty()) game_.engine->log().Write(audio_.problem());
  if (!world_problem_.empty()) game_.engine->log().Write(world_problem_);
}

void DesktopApp::ShowMessage(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_->sdl());
}

bool DesktopApp::quitRequested() const {
  if (closed_) return true;
  const engine::AppLifetime* app = game_.engine ? game_.engine->device().app : nullptr;
  return app && app->quitRequested();
}

bool DesktopApp::PumpOnce() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    window_->ProcessEvent(event);
    Handle(event);
    // The player acted or the window changed (exposed, resized): the next picture is drawn whatever it shows.
    redraw_.Invalidate();
  }
  if (router_) router_->Flush();
  ApplyCapture();
  return !closed_;
}

void DesktopApp::ApplyCapture() {
  if (!game_.engine) return;
  const bool was_held = capture_.held();
  const bool covered = ads_ && ads_->covering();
  capture_.Apply(game_.engine->input().pointerCaptureWanted() && !alt_held_ && !config_.watchOnly,
                 focused_ && !minimised_, covered);
  // A press the interface was following ends where the pointer disappears.
  if (capture_.held() && !was_held && router_) router_->Cancel();
}

void DesktopApp::Handle(const SDL_Event& e) {
  if (config_.watchOnly && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) return;
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e, e.type == SDL_KEYDOWN);
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      // The mouse takes over from the pad's focus.
      if (e.type != SDL_MOUSEMOTION || e.motion.xrel != 0 || e.motion.yrel != 0) focus_.Hide();
      if (game_.engine) HandlePointer(e);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandlePad(e);
      return;
    default:
      return;
  }
}

void DesktopApp::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      minimised_ = false;  // a window with the focus is in front
      break;
    default:
      return;
  }
  // A minimised window, or one behind another, is the game sent to the background, as a phone app is: one
  // pause when it goes, one resume when it is back in front. The mouse goes back at once.
  const bool background = minimised_ || !focused_;
  if (background) {
    capture_.Release();
    alt_held_ = false;  // its release may never reach a window in the background
  }
  if (background == background_) return;
  background_ = background;
  if (!game_.engine || config_.watchOnly) return;
  SendToBackground(*game_.engine, background);
}

void DesktopApp::PauseMission() {
  // A mission left in the background waits behind its pause dialog; the controller keeps a pause, an end
  // or its dialog as they are.
  if (game_.engine) PauseMissionInPlay(*game_.engine);
}

void DesktopApp::HandlePointer(const SDL_Event& e) {
  const bool covered = ads_ && ads_->covering();
  engine::Input& input = game_.engine->input();
  const CanvasMapping m = mapping();
  if (capture_.held() && !covered) {
    // Looking around: raw motion turns the view, the buttons fire, and nothing reaches the interface (no
    // clicking a button through the crosshair).
    switch (e.type) {
      case SDL_MOUSEMOTION:
        input.QueuePointerMotion({static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (const int b = PointerButton(e.button.button); b >= 0)
          input.QueuePointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL:
        input.QueueWheel(WheelNotches(e));
        break;
      default:
        break;
    }
    return;
  }
  switch (e.type) {
    // A full-screen ad takes the pointer as it takes a finger; only releases still reach the game, so that
    // no button stays held under it.
    case SDL_MOUSEMOTION: {
      const glm::vec2 p = m.ToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      pointer_ = p;
      if (covered) break;
      input.QueuePointer(p);
      router_->Move(p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 p = m.ToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      pointer_ = p;
      // With Alt freeing the pointer over the play, a click is for the on-screen controls, not the trigger.
      const bool for_controls = alt_held_ && input.pointerCaptureWanted();
      if (!(covered && down) && !for_controls) {
        input.QueuePointer(p);
        if (const int b = PointerButton(e.button.button); b >= 0) input.QueuePointerButton(b, down);
      }
      if (e.button.button != SDL_BUTTON_LEFT) break;
      if (covered) {
        if (down) ads_->ClickCovering(p);
      } else if (down) {
        // Banners lie over the game's interface.
        if (!(ads_ && ads_->ClickBanner(p))) router_->Press(p);
      } else {
        router_->Release(p);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (covered) break;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      router_->Wheel(pointer_, flip * static_cast<float>(e.wheel.x - e.wheel.y));
      input.QueueWheel(WheelNotches(e));
      break;
    }
    default:
      break;
  }
}

void DesktopApp::HandleKey(const SDL_Event& e, bool down) {
  const SDL_Keycode code = e.key.keysym.sym;
  if (down && e.key.repeat) return;  // a held key is one press
  if (!down && swallowed_keys_.erase(code)) return;
  if (down && code == SDLK_F3) {
    // The overlay's own key: the game never sees it.
    stats_visible_ = !stats_visible_;
    swallowed_keys_.insert(code);
    return;
  }
  if (down && code == SDLK_F8) {
    // The recording so far, saved for a bug report; the game never sees the key.
    if (game_.saveRecording) game_.saveRecording();
    swallowed_keys_.insert(code);
    return;
  }
  if (down && code == SDLK_F11) {
    // F11 changes the game's setting, which the window follows (ApplyFullScreen) and the settings show.
    if (game_.engine)
      ToggleFullScreenSetting(*game_.engine);
    else
      window_->ToggleFullscreen();
  }
  if (code == SDLK_LALT || code == SDLK_RALT) {
    // Held, the pointer is free over the play for the on-screen controls; the game never sees the key.
    alt_held_ = down;
    ApplyCapture();
    return;
  }
  if (down && code == SDLK_ESCAPE && ads_ && ads_->covering()) {
    ads_->Back();
    swallowed_keys_.insert(code);
    return;
  }
  if (!game_.engine) return;
  const auto key = KeyFromScancode(e.key.keysym.scancode);
  if (down && key == engine::Key::Escape && TakeMenuEscape()) {
    swallowed_keys_.insert(code);
    return;
  }
  if (key) {
    if (down)
      game_.engine->input().QueueKeyDown(*key);
    else
      game_.engine->input().QueueKeyUp(*key);
  }
}

bool DesktopApp::TakeMenuEscape() {
  // Only the main menu: a mission keeps Escape for its pause, and the splash has nothing to close.
  const engine::Ref<Menus_Script_Handler>& menu = Menus_Script_Handler::msh;
  if (!menu || &menu->engine() != game_.engine) return false;
  const EscapeRoute route = RouteMenuEscape(layout_, menu->main_menu_screen.get());
  switch (route.kind) {
    case EscapeRoute::Kind::Click:
      PostClick(*game_.engine, route.button);
      return true;
    case EscapeRoute::Kind::PassToGame:
      return false;
    case EscapeRoute::Kind::Nothing:
      return true;
  }
  return true;
}

void DesktopApp::ApplyVSync() {
  const int wanted = game_.engine->quality().vSyncCount > 0 ? 1 : 0;
  if (applied_vsync_ == wanted) return;
  applied_vsync_ = wanted;
  window_->SetVSync(wanted == 1);
}

void DesktopApp::ApplyFullScreen() {
  bool& wanted = game_.engine->quality().fullScreen;
  // A window opened full screen (--fullscreen) tells the game so before its first frame.
  if (!applied_fullscreen_) wanted = wanted || window_->fullscreen();
  if (applied_fullscreen_ == wanted) return;
  applied_fullscreen_ = wanted;
  window_->SetFullscreen(wanted);
}

bool DesktopApp::Step(std::optional<double> seconds) {
  return Iterate(seconds, nullptr);
}

Screenshot DesktopApp::StepAndCapture(std::optional<double> seconds) {
  Screenshot shot;
  Iterate(seconds, &shot);
  return shot;
}

Screenshot DesktopApp::Redraw() {
  Screenshot shot;
  Draw(&shot);
  return shot;
}

void DesktopApp::Run() {
  while (Step()) {
  }
}

bool DesktopApp::Iterate(std::optional<double> seconds, Screenshot* capture) {
  const double start = Now();
  const double measured = last_frame_start_ < 0 ? 1.0 / 60.0 : start - last_frame_start_;
  last_frame_start_ = start;

  if (!PumpOnce() || !game_.engine) return false;
  if (config_.holdInBackground && background_) {
    // Unseen, nothing moves: no enemy shoots a player who cannot see. The first frame back is an ordinary
    // one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    last_frame_start_ = -1;
    return !quitRequested();
  }
  FollowPads(seconds.value_or(measured));
  ApplyVSync();
  ApplyFullScreen();
  // Pulses and other looks that move by themselves follow the frames' own times when a caller steps them
  // (tests, recordings), so the same steps draw the same pictures; a live window follows the wall clock.
  paint_seconds_ = seconds ? paint_seconds_ + *seconds : Now() - clock_origin_;
  const double logic_start = Now();
  double draw = 0;
  bool drawn = false;
  game_.frame(seconds.value_or(std::min(measured, kLongestFrame)), [&] {
    if (closed_) return;  // closed while a video played
    if (ads_) {
      ads_->Update();
      if (ads_->covering()) router_->Cancel();
    }
    const double draw_start = Now();
    drawn = Draw(capture);
    draw = Now() - draw_start;
  });
  if (closed_) return false;
  // What the frame did to the game's wish (a dialog opened, play resumed) holds the mouse or frees it now,
  // not one frame late.
  ApplyCapture();
  const double logic = Now() - logic_start - draw;
  stats_.Add({measured, logic, draw});

  if (config_.pace) {
    // With vertical sync a drawn frame's swap has waited for the display; this only stops a loop whose swaps
    // do not wait (a virtual display, sync switched off by the quality settings, a frame not drawn) from
    // spinning.
    const double period = window_->vsync() ? (drawn ? 0.9 : 1.0) / window_->refreshRate() : 1.0 / 60.0;
    const double left = start + period - Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
  return !quitRequested();
}

bool DesktopApp::Draw(Screenshot* capture) {
  if (game_.engine) layout_ = ScreenLayout::Build(*game_.engine);
  focus_.Follow(layout_);
  if (game_.engine)
    ReadHud(*game_.engine, layout_, hud_);
  else
    hud_ = HudView{};
  const bool world = world_ && game_.engine && render::Camera::Active(*game_.engine);
  const double seconds = paint_seconds_;
  window_->BeginFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const CanvasMapping m = mapping();
  if (!world) {
    const ui::Rect area = m.canvasArea();
    list.AddRectFilled(Min(area), Max(area), ToImU32(kCanvasBackdrop));
  }
  hud_painter_.Paint(list, hud_, m, glm::vec2(window_->size()), seconds);
  if (router_) painter_.Paint(list, layout_, m, *router_, seconds);
  if (const auto focused = focus_.focusedRect()) PaintFocusRing(list, *focused, m);
  hud_painter_.PaintMinimap(list, hud_.minimap, m);
  if (ads_) PaintAds(list, *window_, m, *ads_);
  if (stats_visible_) {
    const char* pacing = window_->vsync() ? "vsync on"
                         : vsyncWanted()  ? "no vsync here: 60 fps cap"
                                          : "vsync off";
    PaintFrameStats(stats_, pacing, audio_.audible());
  }
  const double now = Now();
  const std::uint64_t picture = window_->ComposeFrame();
  // A video drew over the window since the last picture: it is not on screen any more.
  if (window_->swapCount() != swaps_seen_) redraw_.Invalidate();
  // The world moves under the camera by itself: it is always drawn.
  if (!world && !capture && !redraw_.Due(now, picture)) return false;
  if (world)
    window_->Render(kLetterbox,
                    [&] { world_->Paint(*game_.engine, window_->drawableSize(), hud_, seconds); });
  else
    window_->Render(kLetterbox);
  if (capture) *capture = window_->ReadBack();
  window_->Swap();
  swaps_seen_ = window_->swapCount();
  redraw_.Drawn(now, picture);
  if (world) redraw_.Invalidate();  // the picture's fingerprint leaves the world out
  return true;
}

}  // namespace app::desktop
