#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/desktop/canvas_mapping.h"
#include "platform/ui/color.h"

struct SDL_Window;
union SDL_Event;
struct ImFont;

namespace app::desktop {

struct WindowConfig {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Steel Drop";
};

// A frame as read back from the window, top row first, 4 bytes (RGBA) a pixel.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::array<std::uint8_t, 4> At(int x, int y) const;
  bool empty() const { return rgba.empty(); }
};

// The game's window: an SDL window with an OpenGL 3.3 core context and a Dear ImGui context drawing into it.
// One per process (SDL's video system and ImGui's context are process-wide).
class DesktopWindow {
 public:
  // Opens the window; nullptr with the reason in `error` when there is no display or no OpenGL 3.3.
  static std::unique_ptr<DesktopWindow> Open(const WindowConfig& config, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  std::uint32_t id() const;
  // Size in window coordinates (the coordinates of mouse events and of the drawing).
  glm::ivec2 size() const;
  // Size in pixels of the picture (larger than size() on a high-density display).
  glm::ivec2 drawableSize() const;
  CanvasMapping mapping() const;

  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  bool fullscreen() const;
  // Swaps wait for the display's refresh while on. False when the driver refused.
  bool SetVSync(bool on);
  bool vsync() const { return vsync_; }
  // Refresh rate of the window's display, 60 when unknown.
  int refreshRate() const;
  // The side in pixels of the emblem handed to the window manager as the window's icon; 0 when it refused.
  int iconSize() const { return icon_size_; }

  // Hands an event to ImGui (its overlay keeps its state).
  void ProcessEvent(const SDL_Event& event);
  // Starts a frame: everything drawn with ImGui until Render belongs to it.
  void BeginFrame();
  // Ends the frame's ImGui lists and returns a fingerprint of everything they draw (equal for two frames
  // that would show the same picture). A composed frame may be left undrawn: the next BeginFrame drops it.
  std::uint64_t ComposeFrame();
  // Clears the window to `backdrop`, runs `beneath` (the 3D world draws there), then draws the frame's ImGui
  // lists into the back buffer (composing them first when ComposeFrame was not called).
  void Render(ui::Color backdrop, const std::function<void()>& beneath = nullptr);
  // The back buffer as drawn by Render, before Swap shows it.
  Screenshot ReadBack() const;
  void Swap();
  // Frames shown so far (by the game's loop and by a video alike).
  std::uint64_t swapCount() const { return swaps_; }

  // The loaded font whose size suits text drawn `pixels` high (the ImGui default font when none loaded).
  ImFont* FontFor(float pixels) const;

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  void* gl_context_ = nullptr;
  bool imgui_ = false;
  bool vsync_ = false;
  bool composed_ = false;
  int icon_size_ = 0;
  std::uint64_t swaps_ = 0;
  std::vector<std::pair<float, ImFont*>> fonts_;  // by size, smallest first
};

}  // namespace app::desktop
