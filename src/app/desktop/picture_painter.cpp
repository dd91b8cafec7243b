/*
 * Turns a sprite's look into drawing commands inside a given rectangle, and decides whether a tile
 * needs a written caption. PaintPicture works out the tint and picks a painter by shape. Simple
 * interface shapes go straight to the ImGui draw list in window pixels with the tint already
 * multiplied in, while pictures go through a pen that carries the tint, so they get their colours
 * untinted. PaintCaption paints separately, over the tile, and CarriesLabel searches the scene and
 * its layout for a text that already names the picture.
 */
#include "app/desktop/picture_painter.h"

#include <algorithm>
#include <numbers>

#include <imgui.h>

#include "app/desktop/draw_util.h"
#include "app/desktop/picture_backdrop.h"
#include "app/desktop/picture_figure.h"
#include "app/desktop/picture_icons.h"
#include "app/desktop/picture_pen.h"
#include "app/desktop/picture_weapon.h"
#include "platform/engine/game_object.h"

namespace app::desktop {
namespace {

using ui::Enabled;

// A raised face: the colour, a lighter top half and a darker rim.
void Face(ImDrawList& list, const ui::Rect& r, ui::Color color, float round, float rim) {
  list.AddRectFilled(Min(r), Max(r), ToImU32(color), round);
  // The gloss is scaled by the face's own alpha, so it fades along with it: at alpha 0.5 it is
  // 0.05.
  list.AddRectFilled(Min(r), ImVec2(r.x + r.w, r.y + r.h * 0.5f), ToImU32({1, 1, 1, 0.10f * color.a}), round,
                     ImDrawFlags_RoundCornersTop);
  list.AddRect(Min(r), Max(r), ToImU32(Shade(color, -0.45f)), round, 0, rim);
}

// A dark tile with a padlock; on a wide tile (a locked button with its label) the padlock sits at the left.
// Over a picture the tile only dims it.
void Padlock(ImDrawList& list, const ui::Rect& r, ui::Color tile, bool overlay) {
  const float s = std::min(r.w, r.h);
  // A tile more than 1.8 times as wide as high counts as wide. At 100 x 40 the limit is 72, so the
  // padlock's centre moves to 24 from the left edge and leaves the rest to the label.
  const ImVec2 c(r.w > 1.8f * r.h ? r.x + r.h * 0.6f : r.x + r.w / 2, r.y + r.h / 2);
  list.AddRectFilled(Min(r), Max(r), ToImU32(Shade(tile, -0.55f), tile.a * (overlay ? 0.6f : 1.0f)),
                     s * 0.16f);
  const ui::Color metal = Multiply({0.86f, 0.87f, 0.89f, 1}, {1, 1, 1, tile.a});
  const float body_w = s * 0.50f, body_h = s * 0.36f;
  // Most of the body lies below the centre to leave room for the shackle. For s = 100 the body
  // runs from 5.4 above the centre to 30.6 below it, and the shackle's arc rises another 16.
  const ImVec2 body_min(c.x - body_w / 2, c.y - body_h * 0.15f);
  list.AddRectFilled(body_min, ImVec2(body_min.x + body_w, body_min.y + body_h), ToImU32(metal), s * 0.06f);
  // From pi to 2 pi is the upper half circle, as y grows downwards. PathStroke then draws the
  // collected points as an open line and clears the path for the next user of the list.
  list.PathArcTo(ImVec2(c.x, body_min.y), s * 0.16f, std::numbers::pi_v<float>, 2 * std::numbers::pi_v<float>,
                 16);
  list.PathStroke(ToImU32(metal), 0, std::max(1.5f, s * 0.07f));
  list.AddCircleFilled(ImVec2(c.x, body_min.y + body_h * 0.45f), s * 0.045f,
                       ToImU32(Shade(tile, -0.7f), tile.a));
}

// A ribbon: a raised band with folded ends, shaded from top to bottom only, so that its label reads on it.
void Badge(const PicturePen& pen, glm::vec2 size, ui::Color color, float rim) {
  // The folded ends follow the height but take at most 15 % of the width each: 14 on a ribbon of
  // 200 x 40, yet only 9 on one of 60 x 40.
  const float h = size.y, tail = std::min(h * 0.35f, size.x * 0.15f);
  for (float side : {0.0f, 1.0f}) {
    const float x = side == 0 ? 0 : size.x, in = side == 0 ? tail : size.x - tail;
    // The point at (x + in) / 2 cuts the swallowtail notch. The ends hang down to h while the band
    // stops at 0.86 of it, so they show below as folds behind it.
    pen.Fill({{in, h * 0.22f}, {x, h * 0.22f}, {(x + in) / 2, h * 0.6f}, {x, h}, {in, h}},
             Shade(color, -0.45f));
  }
  const float round = h * 0.18f;
  // The band starts at 0.6 of the tail and so overlaps the ends' inner part, hiding where they
  // stop.
  pen.Box({tail * 0.6f, 0}, {size.x - tail * 0.6f, h * 0.86f}, round, Shade(color, -0.4f));
  pen.Box({tail * 0.6f + rim, rim}, {size.x - tail * 0.6f - rim, h * 0.86f - rim}, round, Shade(color, 0.18f),
          Shade(color, -0.12f));
}

// A lit frame along the rect's edge, glowing inwards.
void Glow(ImDrawList& list, const ui::Rect& r, ui::Color color, float width) {
  const float round = std::min(r.h * 0.25f, 14.0f);
  list.AddRectFilled(Min(r), Max(r), ToImU32(color, 0.2f), round);
  // ImGui centres an outline on its rectangle's edge, so the rectangle is drawn in by half the
  // width to keep the whole stroke inside r.
  list.AddRect(Min(Inset(r, width / 2)), Max(Inset(r, width / 2)), ToImU32(color), round, 0, width);
}

void Bar(ImDrawList& list, const ui::Rect& r, ui::Color color, float s) {
  // Low bars get fully round ends and taller ones a fixed corner: at scale 1 a height of 20 gives
  // 10, a height of 40 gives 12.
  list.AddRectFilled(Min(r), Max(r), ToImU32(color), std::min(r.h / 2, 12 * s));
  list.AddRectFilled(Min(r), ImVec2(r.x + r.w, r.y + r.h * 0.45f), ToImU32({1, 1, 1, 0.18f * color.a}),
                     std::min(r.h / 2, 12 * s));
}

void Tile(ImDrawList& list, const SpriteLook& look, const PictureSpot& spot, ui::Color color) {
  const ui::Rect& r = spot.rect;
  const float s = spot.scale, round = std::min(r.w, r.h) * 0.18f;
  Face(list, r, color, round, std::max(1.0f, 2 * s));
  if (look.state == SpriteState::On)
    list.AddRect(Min(Inset(r, 2 * s)), Max(Inset(r, 2 * s)), ToImU32({1, 0.9f, 0.5f, 0.9f}), round, 0, 3 * s);
}

// The Off state works on the tint rather than on a single colour, so it reaches pictures with
// fixed colours too, and the caption picks up the same change.
ui::Color TintOf(const SpriteLook& look, const PictureSpot& spot) {
  return look.state == SpriteState::Off ? Shade(spot.tint, -0.5f) : spot.tint;
}

// A pen for a picture of `frame` units fitted into the spot.
PicturePen PenFor(ImDrawList& list, const PictureSpot& spot, glm::vec2 frame, ui::Color tint) {
  return PicturePen(list, spot.rect, frame, tint);
}

}  // namespace

void PaintPicture(ImDrawList& list, const SpriteLook& look, const PictureSpot& spot) {
  const ui::Color tint = TintOf(look, spot);
  const ui::Color color = Multiply(look.color, tint);
  // The test applies before the shape is known. A look whose own colour has no alpha therefore
  // draws nothing, even for shapes such as Gift or Crate that use fixed colours.
  if (color.a <= 0.001f) return;
  const ui::Rect& r = spot.rect;
  const glm::vec2 size{r.w, r.h};
  // Every case returns, and there is no default, so a shape without a case would paint nothing.
  switch (look.shape) {
    case SpriteShape::Plain:
      list.AddRectFilled(Min(r), Max(r), ToImU32(color));
      return;
    case SpriteShape::Rounded:
      return Tile(list, look, spot, color);
    case SpriteShape::Bar:
      return Bar(list, r, color, spot.scale);
    case SpriteShape::Padlock:
      return Padlock(list, r, color, look.overlay);
    case SpriteShape::Backdrop:
      return DrawBackdrop(list, r, tint);
    case SpriteShape::Badge:
      // The frame equals the spot's own size, which makes one pen unit one window pixel; the rim
      // can thus be given in pixels. look.color is passed without the tint because the pen holds
      // it, and `color` would apply it twice.
      return Badge(PenFor(list, spot, size, tint), size, look.color, std::max(1.0f, 2 * spot.scale));
    case SpriteShape::Glow:
      return Glow(list, r, color, std::max(2.0f, 3 * spot.scale));
    case SpriteShape::Figure:
      return DrawFigurePicture(list, r, look.figure, tint);
    case SpriteShape::Weapon: {
      const WeaponShape shape = ShapeOf(look.weapon);
      // A small margin so that the muzzle and the stock do not touch the stand's edges.
      return DrawWeapon(PenFor(list, spot, shape.frame * 1.06f, tint).Within(shape.frame * 0.03f, 1),
                        look.weapon);
    }
    case SpriteShape::Coin:
      return DrawCoin(PenFor(list, spot, kIconFrame, tint), look.color);
    case SpriteShape::CoinStack:
      // The look's count chooses the number of stacks, while the gold is fixed, so look.color
      // affects only the visibility test above.
      return DrawCoinStacks(PenFor(list, spot, {96, 96}, tint), look.count, {0.96f, 0.76f, 0.22f, 1});
    case SpriteShape::CoinBurst: {
      // The paid amount is written over the lower third.
      const ui::Rect top{r.x, r.y, r.w, r.h * 0.7f};
      return DrawCoinBurst(PicturePen(list, top, kBurstFrame, tint), {0.96f, 0.76f, 0.22f, 1});
    }
    case SpriteShape::Cash:
      return DrawBankNotes(PenFor(list, spot, kIconFrame, tint), look.color);
    case SpriteShape::Energy:
      return DrawBolt(PenFor(list, spot, kIconFrame, tint), look.color);
    case SpriteShape::Star:
      return DrawStar(PenFor(list, spot, kIconFrame, tint), look.color);
    case SpriteShape::Gift:
      return DrawGift(PenFor(list, spot, kIconFrame, tint));
    case SpriteShape::Video:
      return DrawPlayBadge(PenFor(list, spot, kIconFrame, tint));
    case SpriteShape::Check:
      return DrawClaimedTick(PenFor(list, spot, {96, 96}, tint));
    case SpriteShape::Crate:
      return DrawCrate(PenFor(list, spot, kIconFrame, tint));
    case SpriteShape::Bone:
      return DrawBone(PenFor(list, spot, kIconFrame, tint));
    case SpriteShape::Skull:
      return DrawSkull(PenFor(list, spot, kIconFrame, tint));
  }
}

void PaintCaption(ImDrawList& list, const DesktopWindow& window, const SpriteLook& look,
                  const PictureSpot& spot) {
  const ui::Rect& r = spot.rect;
  // Besides limiting captions to unlabelled tiles of a readable height, this rules out the empty
  // text that would make the division below one by zero.
  if (look.shape != SpriteShape::Rounded || look.caption.empty() || spot.labelled || r.h < 18) return;
  const ui::Color color = Multiply(look.color, TintOf(look, spot));
  // The width limit takes a character to be about 1 / 1.6 of the text size wide. On a 100 x 50
  // tile four characters are bound by the height at 21, ten by the width at 12.8.
  const float px = std::min(r.h * 0.42f, r.w * 0.8f / static_cast<float>(look.caption.size()) * 1.6f);
  ui::Color ink = ContrastOn(color);
  ink.a = 0.75f * color.a;
  DrawTextIn(list, window, r, look.caption, ink, std::min(px, 40 * spot.scale), ui::TextAlign::Centre);
}

// `rect` has to be in the same canvas coordinates as the layout's widgets, since the two are
// intersected; a spot's rectangle in window pixels would not match.
bool CarriesLabel(const engine::GameObject& image, const ScreenLayout& layout, const ui::Rect& rect) {
  const auto shows_text = [](const engine::GameObject& o) {
    // A text counts only if it and its ancestors are active, its component is enabled and it has
    // something to show.
    const auto* text = o.activeInHierarchy() ? Enabled<ui::Text>(o) : nullptr;
    return text && !text->text.empty();
  };
  // Direct children count wherever they are laid out; only siblings have to pass the overlap test.
  for (const auto& child : image.children())
    if (shows_text(*child)) return true;
  const engine::GameObject* parent = image.parent();
  if (!parent) return false;
  for (const auto& sibling : parent->children()) {
    if (sibling.get() == &image || !shows_text(*sibling)) continue;
    // Both extents must be positive, so a text that merely touches the picture's edge is no label:
    // a picture from 0 to 100 and a text starting at 100 share no width. A sibling missing from
    // the layout never matches.
    for (const LaidOutWidget& w : layout.widgets())
      if (w.object.get() == sibling.get() && Intersect(w.rect, rect).w > 0 && Intersect(w.rect, rect).h > 0)
        return true;
  }
  return false;
}

}  // namespace app::desktop
