#include "app/desktop/window_icon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

namespace app::desktop {
namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kRim{0.13f, 0.15f, 0.18f, 1};
constexpr Rgba kSteelTop{0.66f, 0.71f, 0.77f, 1};
constexpr Rgba kSteelBottom{0.30f, 0.34f, 0.40f, 1};
constexpr Rgba kDropEdge{0.45f, 0.25f, 0.04f, 1};
constexpr Rgba kDrop{0.98f, 0.68f, 0.17f, 1};
constexpr Rgba kGleam{1.0f, 0.93f, 0.70f, 1};

constexpr float kBadge = 0.96f, kRimWidth = 0.12f;
// The drop: a round bottom and a point above it, joined by the two tangents from the point to the circle.
constexpr float kDropY = 0.22f, kDropRadius = 0.36f, kTipY = -0.64f;

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Whether (x, y) lies in the drop grown by `grow` (x right, y down, the badge's radius is 1).
bool InDrop(float x, float y, float grow) {
  const float radius = kDropRadius + grow, tip = kTipY - grow * 1.6f;
  const float dy = y - kDropY;
  if (x * x + dy * dy <= radius * radius) return true;
  const float d = kDropY - tip;  // from the point to the circle's centre
  if (y < tip || d <= radius) return false;
  const float sin_a = radius / d, cos_a = std::sqrt(1 - sin_a * sin_a);
  const float tangent_y = tip + std::sqrt(d * d - radius * radius) * cos_a;
  return y <= tangent_y && std::abs(x) <= (y - tip) * sin_a / cos_a;
}

// The emblem's colour at (x, y).
Rgba At(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > kBadge) return {};
  if (InDrop(x, y, 0)) {
    const float gx = x + 0.13f, gy = y - 0.12f;  // a gleam at the upper left of the round part
    return gx * gx + gy * gy < 0.011f ? kGleam : kDrop;
  }
  if (InDrop(x, y, 0.07f)) return kDropEdge;
  if (r > kBadge - kRimWidth) return kRim;
  return Mix(kSteelTop, kSteelBottom, (y + 1) / 2);
}

}  // namespace

std::vector<std::uint8_t> DrawEmblem(int size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  constexpr int kSamples = 4;  // a side: 16 samples a pixel smooth the edges
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Rgba sum;  // colours weighted by their cover
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x =
              ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / size) * 2 - 1;
          const float y =
              ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / size) * 2 - 1;
          const Rgba c = At(x, y);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(px)) *
                                4];
      const float cover = sum.a / (kSamples * kSamples);
      const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      if (sum.a > 0) {
        p[0] = byte(sum.r / sum.a);
        p[1] = byte(sum.g / sum.a);
        p[2] = byte(sum.b / sum.a);
      }
      p[3] = byte(cover);
    }
  return pixels;
}

bool SetWindowIcon(SDL_Window* window) {
  const std::vector<std::uint8_t> pixels = DrawEmblem(kIconSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return false;
  SDL_LockSurface(icon);
  for (int y = 0; y < kIconSize; ++y)
    std::memcpy(static_cast<std::uint8_t*>(icon->pixels) + static_cast<std::ptrdiff_t>(y) * icon->pitch,
                &pixels[static_cast<std::size_t>(y) * kIconSize * 4], kIconSize * 4);
  SDL_UnlockSurface(icon);
  SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace app::desktop
