/*
 * Opens an SDL window with an OpenGL context and a Dear ImGui context, draws frames into it and
 * reads them back. Open builds these layers in order and the destructor takes them down in
 * reverse, also when Open stops halfway. A frame runs BeginFrame, optionally ComposeFrame, then
 * Render, optionally ReadBack, then Swap. The composed_ flag tells Render whether the ImGui lists
 * are already closed. ComposeFrame's fingerprint lets a caller compare a frame with an earlier one
 * before spending any OpenGL work on it.
 */
#include "app/desktop/desktop_window.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/desktop/window_icon.h"

namespace app::desktop {
namespace {

// A clear sans-serif when the system has it; ImGui's own small font otherwise.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// Ascending order matters: FontFor takes the first size that is large enough, and the first font
// loaded becomes ImGui's default.
constexpr float kFontSizes[] = {16, 28, 48, 80};

// Mixes the running value into each step, so the same blocks in another order give another result.
// std::hash is only sure to repeat within one run, so fingerprints are not for storing.
std::uint64_t Fold(std::uint64_t fingerprint, const void* data, std::size_t bytes) {
  const std::uint64_t part =
      std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), bytes));
  return fingerprint ^ (part + 0x9e3779b97f4a7c15ull + (fingerprint << 6) + (fingerprint >> 2));
}

// Hashes the value's raw bytes, so T should have no padding: stray padding bytes could make equal
// values differ.
template <class T>
std::uint64_t Fold(std::uint64_t fingerprint, const T& value) {
  return Fold(fingerprint, &value, sizeof value);
}

// Everything the lists hand to the renderer: vertices, indices, and each command's clip, texture and range.
std::uint64_t Fingerprint(const ImDrawData& data) {
  std::uint64_t f = 0;
  f = Fold(f, data.DisplayPos);
  f = Fold(f, data.DisplaySize);
  f = Fold(f, data.FramebufferScale);
  for (int i = 0; i < data.CmdListsCount; ++i) {
    const ImDrawList& list = *data.CmdLists[i];
    f = Fold(f, list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    f = Fold(f, list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      f = Fold(f, cmd.ClipRect);
      // A texture counts by its handle, not its pixels: new contents under the same handle leave
      // the fingerprint unchanged.
      f = Fold(f, cmd.TextureId);
      f = Fold(f, cmd.VtxOffset);
      f = Fold(f, cmd.IdxOffset);
      f = Fold(f, cmd.ElemCount);
      f = Fold(f, cmd.UserCallback);
    }
  }
  return f;
}

}  // namespace

// The caller keeps x and y inside the picture; nothing is checked here. In a picture 1280 wide,
// (2, 1) starts at byte (1 * 1280 + 2) * 4 = 5128.
std::array<std::uint8_t, 4> Screenshot::At(int x, int y) const {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowConfig& config, std::string& error) {
  // A display that cannot be reached (a stale DISPLAY in a remote shell, an X server that turns a connection
  // away while busy) makes SDL fall back to a driver with no screen, where the game would run unseen: only a
  // real screen opens the window, unless SDL_VIDEODRIVER names the driver on purpose. A busy server gets a
  // few more tries.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  // Attempts 0 to 3 make four tries with three waits of 100 ms, so giving up takes at least 300
  // ms. Each rejected try quits the subsystems it started, which makes the next one choose a
  // driver afresh.
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("the video system did not start: ") + SDL_GetError();
      return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // An SDL_VIDEODRIVER that is set but empty counts as not set.
    if (driver == "x11" || driver == "wayland" || (chosen && *chosen)) break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (attempt == 3) {
      error = "no screen to show it on (the video driver is '" + driver + "')";
      return nullptr;
    }
    SDL_Delay(100);
  }
  // Created only once video is up, because the destructor quits the video subsystem. From here on
  // each early return lets it release whatever exists so far.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the 3D world
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.width, config.height, flags);
  if (!w->window_) {
    error = std::string("the window did not open: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  w->icon_size_ = SetWindowIcon(w->window_) ? kIconSize : 0;
  w->gl_context_ = SDL_GL_CreateContext(w->window_);
  if (!w->gl_context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->gl_context_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent. A
  // refusal does not stop the window from opening.
  w->SetVSync(true);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  w->imgui_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the overlay is kept between runs
  io.LogFilename = nullptr;
  // The first file that exists is the only one tried, at each of the sizes.
  for (const char* file : kFontFiles) {
    if (!std::filesystem::exists(file)) continue;
    for (float size : kFontSizes)
      if (ImFont* font = io.Fonts->AddFontFromFileTTF(file, size)) w->fonts_.emplace_back(size, font);
    break;
  }
  // Keeps fonts_ from being empty, which front() below and back() in FontFor rely on.
  if (w->fonts_.empty()) w->fonts_.emplace_back(13.0f, io.Fonts->AddFontDefault());
  io.FontDefault = w->fonts_.front().second;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(w->window_, w->gl_context_) || !ImGui_ImplOpenGL3_Init("#version 330")) {
    error = "the interface renderer did not start";
    return nullptr;
  }
  return w;
}

DesktopWindow::~DesktopWindow() {
  if (imgui_) {
    // The backend pointers are null for a backend that never started, as when Open failed between
    // the two. Both backends must go before the ImGui context, and the renderer while its OpenGL
    // context still lives.
    if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
    if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (gl_context_) SDL_GL_DeleteContext(gl_context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the last user also frees SDL's own state
}

std::uint32_t DesktopWindow::id() const {
  return SDL_GetWindowID(window_);
}

glm::ivec2 DesktopWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 DesktopWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

CanvasMapping DesktopWindow::mapping() const {
  // Worked out from the current size at each call, so a resize needs no update here.
  const glm::ivec2 s = size();
  return CanvasMapping::Fit(static_cast<float>(s.x), static_cast<float>(s.y));
}

void DesktopWindow::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool DesktopWindow::SetVSync(bool on) {
  // Returns whether the request was accepted, while vsync_ holds whether swaps wait: switching off
  // successfully returns true and leaves vsync_ false.
  const bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  vsync_ = on && ok;
  return ok;
}

int DesktopWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a rate of 0 when the display does not state one.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void DesktopWindow::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void DesktopWindow::BeginFrame() {
  composed_ = false;
  // The backends go first: they supply the display size, time and input that ImGui::NewFrame works
  // from.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

std::uint64_t DesktopWindow::ComposeFrame() {
  // Closes the lists without touching OpenGL. The draw data stays valid until the next
  // ImGui::NewFrame, so Render can still use it later.
  ImGui::Render();
  composed_ = true;
  return Fingerprint(*ImGui::GetDrawData());
}

void DesktopWindow::Render(ui::Color backdrop, const std::function<void()>& beneath) {
  if (!composed_) ImGui::Render();
  composed_ = false;
  const glm::ivec2 drawable = drawableSize();
  // The viewport is in pixels, not window coordinates; on a high-density display size() would
  // cover only part of the picture.
  glViewport(0, 0, drawable.x, drawable.y);
  glClearColor(backdrop.r, backdrop.g, backdrop.b, backdrop.a);
  // Clears colour only; the depth buffer is left to `beneath`.
  glClear(GL_COLOR_BUFFER_BIT);
  if (beneath) beneath();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

Screenshot DesktopWindow::ReadBack() const {
  Screenshot shot;
  SDL_GL_GetDrawableSize(window_, &shot.width, &shot.height);
  const std::size_t row = static_cast<std::size_t>(shot.width) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(shot.height));
  // Has to happen before Swap, after which the back buffer's contents are undefined.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  // OpenGL's rows start at the bottom.
  shot.rgba.resize(bottom_up.size());
  // Turns the rows over: with a height of 720, row 0 of the result comes from row 719 as read.
  for (int y = 0; y < shot.height; ++y)
    std::copy_n(
        bottom_up.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(shot.height - 1 - y)),
        row, shot.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  return shot;
}

void DesktopWindow::Swap() {
  SDL_GL_SwapWindow(window_);
  ++swaps_;
}

ImFont* DesktopWindow::FontFor(float pixels) const {
  // Accepts a font up to a tenth smaller than asked. With sizes 16, 28, 48 and 80, text of 30
  // needs at least 27 and gets 28, while 32 needs 28.8 and gets 48. Above the largest size, the
  // last font serves.
  for (const auto& [size, font] : fonts_)
    if (size >= pixels * 0.9f) return font;
  return fonts_.back().second;
}

}  // namespace app::desktop
