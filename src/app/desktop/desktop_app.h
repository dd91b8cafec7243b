#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <glm/vec2.hpp>

#include "app/app_options.h"
#include "app/desktop/ad_overlay.h"
#include "app/desktop/brand_card_player.h"
#include "app/desktop/desktop_window.h"
#include "app/desktop/frame_stats.h"
#include "app/desktop/gamepad_input.h"
#include "app/desktop/hud_painter.h"
#include "app/desktop/hud_view.h"
#include "app/desktop/menu_focus.h"
#include "app/desktop/pointer_capture.h"
#include "app/desktop/pointer_router.h"
#include "app/desktop/redraw_policy.h"
#include "app/desktop/screen_layout.h"
#include "app/desktop/sdl_audio_output.h"
#include "app/desktop/widget_painter.h"
#include "app/desktop/world_painter.h"

namespace adsdk {
class SimulatedAdNetwork;
}
namespace engine {
class Engine;
}
union SDL_Event;

namespace app {

// The window frontend: opens the window and plays the game in it until the player closes it or the game
// quits. Falls back to the console when no window opens. Returns the process exit code.
int RunDesktop(const AppOptions& options);
// --replay FILE --window: plays the recording back in the window (the player only watches).
int RunDesktopReplay(const AppOptions& options);

namespace desktop {

struct DesktopConfig {
  WindowConfig window;
  // Sleep so that the loop runs about 60 frames a second when swaps do not wait for the display (vertical
  // sync off, or a virtual display). Off for tests and benchmarks, which step as fast as they can.
  bool pace = true;
  // While the window is minimised or behind another, the game does not run at all (a phone suspends an app
  // sent to the background); the window waits for the player to come back. Off for scripts and tests, which
  // step the game whatever the window manager does.
  bool holdInBackground = true;
  double brandCardSeconds = 2.5;
  // Playing a recording back: the game takes no input from the window (keys, mouse, pads, the window going
  // to the background, ad answers); the recording brings its own.
  bool watchOnly = false;
};

// The game as the window drives it.
struct GameLink {
  engine::Engine* engine = nullptr;
  adsdk::SimulatedAdNetwork* ads = nullptr;  // optional: its shown ads and banners are drawn
  // One frame of the game; it calls `draw` after the simulation and before the end of the frame.
  std::function<void(double seconds, const std::function<void()>& draw)> frame;
  // F8: saves the recording of the run so far (for a bug report).
  std::function<void()> saveRecording = nullptr;
};

// The window, its sound and its video player, and the loop that plays the game in it. Each Step:
// window events -> the game's input -> one game frame of the measured frame time -> draw -> swap.
// Drawing: the world through the active camera (when there is one), the HUD over it, the interface, then the
// minimap inside its panel. Over an interface that does not change (a menu waiting for the player) the same
// picture is not drawn again but a few times a second (RedrawPolicy); the game still steps every iteration.
// Escape over the main menu closes what is on top, as its own close or back button would (EscapeRoute).
// Game controllers play a mission and, over the menus, move a focus that presses buttons as a click does
// (desktop_app_pad.cpp); a pad pulled out during a mission pauses it.
// The window losing the focus or being minimised is the game sent to the background (paused once, resumed
// once it is back in front; a mission opens its pause dialog), and gives the mouse back.
class DesktopApp {
 public:
  // Opens the window and the sound; nullptr with the reason in `error` when no window opens.
  static std::unique_ptr<DesktopApp> Open(const DesktopConfig& config, std::string& error);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // For the game's services, before it is attached.
  engine::AudioOutput& audio() { return audio_; }
  BrandCardPlayer& video() { return video_; }
  const SdlAudioOutput& sound() const { return audio_; }

  void Attach(GameLink game);
  // A message box over the window that waits for the player's OK (a reason the game cannot start).
  void ShowMessage(const std::string& title, const std::string& message);

  // Reads the window's events and hands them to the game's input (or to the ad on screen). False once the
  // window has been closed.
  bool PumpOnce();
  // One iteration of the loop. `seconds` replaces the measured frame time (tests). False once the window
  // has been closed or the game has quit.
  bool Step(std::optional<double> seconds = std::nullopt);
  // Step, reading the frame back before it is shown.
  Screenshot StepAndCapture(std::optional<double> seconds = std::nullopt);
  // Draws the game as it is, without a game frame, and reads it back (the picture when leaving).
  Screenshot Redraw();
  // Steps until the window is closed or the game quits.
  void Run();

  bool windowClosed() const { return closed_; }
  bool quitRequested() const;
  DesktopWindow& window() { return *window_; }
  CanvasMapping mapping() const { return window_->mapping(); }
  glm::vec2 CanvasToWindow(glm::vec2 canvas_point) const { return mapping().ToWindow(canvas_point); }
  const ScreenLayout& layout() const { return layout_; }
  const FrameStats& stats() const { return stats_; }
  bool statsVisible() const { return stats_visible_; }
  // Whether the game's quality settings ask for vertical sync (the display may not offer it: then the loop
  // keeps to about 60 frames a second by itself).
  bool vsyncWanted() const { return applied_vsync_ == 1; }
  const AdOverlay* ads() const { return ads_ ? &*ads_ : nullptr; }
  // Whether the mouse is held for looking around now (see PointerCapture).
  bool pointerCaptured() const { return capture_.held(); }
  // The world's painter, nullptr when the driver cannot draw it (the reason is in the game's log).
  const WorldPainter* world() const { return world_.get(); }
  // The HUD as last drawn.
  const HudView& hud() const { return hud_; }
  // The game controllers attached, and the focus they move over the menus.
  const GamepadInput& pads() const { return pads_; }
  const MenuFocus& menuFocus() const { return focus_; }

 private:
  DesktopApp(const DesktopConfig& config, std::unique_ptr<DesktopWindow> window);
  void Handle(const SDL_Event& event);
  void HandleKey(const SDL_Event& event, bool down);
  void HandleWindowEvent(const SDL_Event& event);
  // The mission in play, if any, opens its pause dialog (the window went to the background).
  void PauseMission();
  void HandlePointer(const SDL_Event& event);
  // Takes or gives back the mouse as the game, the focus and the ads say now.
  void ApplyCapture();
  // Escape over the main menu: true when the window took it (a close button was clicked for it, or nothing
  // on top has a way out), false when the game gets the key.
  bool TakeMenuEscape();
  // Game controllers (desktop_app_pad.cpp): their events, the keys the window takes from them over the menus
  // (the focus, its press, Escape's part), and once a frame the sticks into the game and the menu focus.
  void HandlePad(const SDL_Event& event);
  void HandlePadKey(engine::Key key, bool down);
  bool TakePadKey(engine::Key key);
  void FollowPads(double seconds);
  bool Iterate(std::optional<double> seconds, Screenshot* capture);
  // Composes the frame and draws it when it is due (always with `capture`); false when it was not drawn.
  bool Draw(Screenshot* capture);
  void ApplyVSync();
  // The window follows the game's full-screen setting (F11 changes the setting, not the window).
  void ApplyFullScreen();

  DesktopConfig config_;
  std::unique_ptr<DesktopWindow> window_;
  SdlAudioOutput audio_;
  BrandCardPlayer video_;
  WidgetPainter painter_;
  HudPainter hud_painter_;
  std::unique_ptr<WorldPainter> world_;
  std::string world_problem_;
  PointerCapture capture_;
  HudView hud_;
  GameLink game_;
  std::optional<PointerRouter> router_;
  std::optional<AdOverlay> ads_;
  ScreenLayout layout_;
  FrameStats stats_;
  RedrawPolicy redraw_;
  std::uint64_t swaps_seen_ = 0;  // the window's swaps as of the loop's last picture
  bool stats_visible_ = false;
  bool closed_ = false;
  bool minimised_ = false;
  bool focused_ = true;      // the window opens in front
  bool background_ = false;  // minimised or without the focus: the game was told it is paused
  bool alt_held_ = false;    // Alt frees the pointer over a mission, for its on-screen controls
  std::optional<int> applied_vsync_;
  std::optional<bool> applied_fullscreen_;
  glm::vec2 pointer_{0, 0};       // on the canvas
  std::set<int> swallowed_keys_;  // keys whose press the window took; their release is not passed on either
  GamepadInput pads_;
  MenuFocus focus_;
  std::set<engine::Key> swallowed_pad_keys_;
  std::optional<glm::vec2> pad_press_;  // where the pad's A holds the focused button down
  double last_frame_start_ = -1;
  double clock_origin_ = 0;
  double paint_seconds_ = 0;  // the clock of pulses and other self-moving looks
};

}  // namespace desktop
}  // namespace app
