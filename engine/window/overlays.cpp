/*
 * Draws the ad card and the purchase card over the game and turns presses on them into calls on
 * the ad and store services. Drawing and pressing compute their rectangles with the same layout
 * functions, so a press matches what is on screen only when both get the same width and height.
 * Nothing is kept between calls: each asks the services afresh what is up. Inside a card, lengths
 * are in units of a hundredth of its height.
 */
#include "engine/window/overlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/store.h"
#include "engine/window/text.h"

namespace engine::window {

namespace {

bool inside(const RectF& r, Vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h;
}

// Rich text is off for every text on the cards, including the titles and body that come from the
// ad or the product.
TextLayout label(float size, Color c, HAlign h = HAlign::Center, VAlign v = VAlign::Middle) {
  TextLayout t;
  t.size = size;
  t.color = c;
  t.horizontal = h;
  t.vertical = v;
  t.richText = false;
  return t;
}

void drawAd(Painter& p, TextRenderer& text, const sdk::AdOverlay& ad, int width, int height) {
  OverlayLayout l = overlayLayout(width, height);
  float u = l.card.h / 100.0f;  // type sizes follow the card
  p.fillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 0, 0.78f});
  p.fillRoundedRect({l.card.x + u, l.card.y + 1.5f * u, l.card.w, l.card.h}, 4 * u, {0, 0, 0, 0.5f});
  p.fillRoundedRect(l.card, 4 * u, {0.16f, 0.12f, 0.32f, 1});
  p.fillRoundedRect({l.card.x, l.card.y, l.card.w, l.card.h * 0.55f}, 4 * u, {0.33f, 0.20f, 0.58f, 1});
  // The header band above has four round corners; this flat fill from 10 units down squares off
  // the lower two. It is rounded to whole pixels because fillRoundedRect rounds its own edges.
  p.fillRect({std::round(l.card.x), std::round(l.card.y + 10 * u), std::round(l.card.w),
              std::round(l.card.h * 0.55f - 10 * u)},
             {0.33f, 0.20f, 0.58f, 1});
  // A burst behind the title, so a house ad looks like an ad and not like a game screen.
  Vec2 c{l.card.x + l.card.w * 0.5f, l.card.y + l.card.h * 0.3f};
  // Twelve wedges start 30 degrees apart and each spans about 13 (kPi / 14), which leaves gaps of
  // about 17 between the rays.
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * kPi / 6.0f;
    p.fillPie(c, l.card.h * 0.26f, a, kPi / 14.0f, {1, 0.85f, 0.3f, 0.16f});
  }
  p.fillRoundedRect({l.card.x + 2 * u, l.card.y + 2 * u, 9 * u, 5 * u}, u, {1, 0.8f, 0.2f, 1});
  text.draw(p, "AD", {l.card.x + 2 * u, l.card.y + 2 * u, 9 * u, 5 * u},
            label(3.6f * u, {0.1f, 0.08f, 0.2f, 1}));
  text.draw(p, ad.title, {l.card.x + 4 * u, l.card.y + 12 * u, l.card.w - 8 * u, 20 * u},
            label(9 * u, Color::white()));
  TextLayout body = label(5 * u, {0.9f, 0.88f, 1, 1});
  text.draw(p, ad.body, {l.card.x + 6 * u, l.card.y + 58 * u, l.card.w - 12 * u, 18 * u}, body);

  p.fillRoundedRect(l.action, l.action.h * 0.5f, {1, 0.75f, 0.15f, 1});
  text.draw(p, "Learn more", l.action, label(5 * u, {0.15f, 0.1f, 0.25f, 1}));

  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out; a
  // negative rest also shows 0.
  int left = static_cast<int>(std::ceil(std::max(0.0, ad.secondsLeft)));
  std::string note = ad.format == sdk::AdFormat::Rewarded ? "Reward in " + std::to_string(left) + " s"
                                                          : "Closes in " + std::to_string(left) + " s";
  text.draw(p, note, {l.card.x + 3 * u, l.card.y + l.card.h - 9 * u, l.card.w * 0.4f, 7 * u},
            label(4 * u, {0.8f, 0.78f, 0.9f, 1}, HAlign::Left));
  // The countdown ring around the close button.
  Vec2 cc{l.close.x + l.close.w / 2, l.close.y + l.close.h / 2};
  float r = l.close.w / 2;
  p.fillCircle(cc, r, {0, 0, 0, 0.55f});
  // A duration of zero or less would make the division below meaningless, so it counts as one
  // second.
  double total = ad.durationSeconds > 0 ? ad.durationSeconds : 1;
  float done = clamp01(static_cast<float>(1.0 - ad.secondsLeft / total));
  // Starts at twelve o'clock and grows clockwise, since y points down. With 7.5 of 30 seconds
  // left, done is 0.75 and the pie covers three quarters of the circle; the smaller disc drawn
  // next hides its middle and leaves a ring.
  p.fillPie(cc, r, -kPi / 2, 2 * kPi * done, {1, 1, 1, 0.35f});
  p.fillCircle(cc, r * 0.78f, {0.1f, 0.08f, 0.2f, 1});
  float k = r * 0.35f;
  p.line({cc.x - k, cc.y - k}, {cc.x + k, cc.y + k}, r * 0.16f, Color::white());
  p.line({cc.x - k, cc.y + k}, {cc.x + k, cc.y - k}, r * 0.16f, Color::white());
}

// The purchase card: smaller than an ad, with the price and two answers.
struct PurchaseLayout {
  RectF card, cancel, buy;
};
// The card is 1.5 times as wide as high and takes at most half of either side. At 1280 x 720 the
// height is min(360, 426.7) = 360, the width 540 and a unit 3.6 pixels. The card is therefore 150
// units wide: cancel spans 8 to 68 and buy 82 to 142, so one press cannot hit both.
PurchaseLayout purchaseLayout(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float cardH = std::min(h * 0.5f, w * 0.5f / 1.5f), cardW = cardH * 1.5f;
  PurchaseLayout l;
  l.card = {(w - cardW) / 2, (h - cardH) / 2, cardW, cardH};
  float u = cardH / 100.0f;
  l.cancel = {l.card.x + 8 * u, l.card.y + 72 * u, 60 * u, 18 * u};
  l.buy = {l.card.x + cardW - 68 * u, l.card.y + 72 * u, 60 * u, 18 * u};
  return l;
}

void drawPurchase(Painter& p, TextRenderer& text, const sdk::PurchaseConfirmation& c, int width, int height) {
  PurchaseLayout l = purchaseLayout(width, height);
  float u = l.card.h / 100.0f;
  p.fillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 0, 0.6f});
  p.fillRoundedRect({l.card.x + u, l.card.y + 1.5f * u, l.card.w, l.card.h}, 5 * u, {0, 0, 0, 0.5f});
  p.fillRoundedRect(l.card, 5 * u, {0.96f, 0.95f, 0.92f, 1});
  text.draw(p, "Confirm purchase", {l.card.x, l.card.y + 6 * u, l.card.w, 14 * u},
            label(8 * u, {0.2f, 0.2f, 0.3f, 1}));
  text.draw(p, c.title.empty() ? c.productId : c.title,
            {l.card.x + 6 * u, l.card.y + 24 * u, l.card.w - 12 * u, 18 * u},
            label(9 * u, {0.1f, 0.1f, 0.15f, 1}));
  text.draw(p, c.priceText, {l.card.x, l.card.y + 42 * u, l.card.w, 14 * u},
            label(10 * u, {0.1f, 0.45f, 0.2f, 1}));
  text.draw(p, "Nothing is charged: this store is a stand-in.",
            {l.card.x, l.card.y + 57 * u, l.card.w, 10 * u}, label(4.5f * u, {0.45f, 0.45f, 0.5f, 1}));
  p.fillRoundedRect(l.cancel, l.cancel.h * 0.5f, {0.78f, 0.78f, 0.8f, 1});
  text.draw(p, "Cancel", l.cancel, label(7 * u, {0.15f, 0.15f, 0.2f, 1}));
  p.fillRoundedRect(l.buy, l.buy.h * 0.5f, {0.2f, 0.7f, 0.35f, 1});
  int left = static_cast<int>(std::ceil(std::max(0.0, c.secondsLeft)));
  text.draw(p, "Buy (" + std::to_string(left) + ")", l.buy, label(7 * u, Color::white()));
}

}  // namespace

OverlayLayout overlayLayout(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // A landscape card that keeps its shape on any screen.
  float cardH = std::min(h * 0.7f, w * 0.7f / 1.6f);
  // At 1280 x 720 the height is min(504, 560) = 504 and the width 806.4; at 720 x 1280 the width
  // is the limit and the card is 504 by 315.
  float cardW = cardH * 1.6f;
  OverlayLayout l;
  l.card = {(w - cardW) / 2, (h - cardH) / 2, cardW, cardH};
  float u = cardH / 100.0f;
  // The close button lies within the card, 2 units from its top and right edges, so overlayPress
  // has to test it before the card.
  l.close = {l.card.x + cardW - 12 * u, l.card.y + 2 * u, 10 * u, 10 * u};
  l.action = {l.card.x + cardW / 2 - 22 * u, l.card.y + 80 * u, 44 * u, 10 * u};
  l.cancel = {l.card.x + cardW / 2 - 46 * u, l.card.y + 78 * u, 40 * u, 12 * u};
  return l;
}

bool overlayUp(Engine& engine) {
  auto* ads = engine.service<sdk::AdMediation>();
  if (auto* store = engine.service<sdk::Store>(); store && store->confirmation()) return true;
  return ads && ads->overlay();
}

bool drawOverlays(Engine& engine, Painter& painter, TextRenderer& text, int width, int height) {
  bool any = false;
  if (auto* ads = engine.service<sdk::AdMediation>())
    if (auto ad = ads->overlay()) {
      drawAd(painter, text, *ad, width, height);
      any = true;
    }
  if (auto* store = engine.service<sdk::Store>())
    if (auto c = store->confirmation()) {
      drawPurchase(painter, text, *c, width, height);
      any = true;
    }
  return any;
}

bool overlayPress(Engine& engine, Vec2 point, int width, int height) {
  OverlayLayout l = overlayLayout(width, height);
  if (auto* ads = engine.service<sdk::AdMediation>(); ads && ads->overlay()) {
    if (inside(l.close, point)) {
      ads->closeOverlay();
    } else if (inside(l.card, point)) {
      // The whole card is the ad's click target, not just the action button.
      ads->clickOverlay();
    }
    // Outside the card the press does nothing but is still reported as taken.
    return true;
  }
  if (auto* store = engine.service<sdk::Store>(); store && store->confirmation()) {
    PurchaseLayout pl = purchaseLayout(width, height);
    if (inside(pl.buy, point)) store->answerConfirmation(true);
    if (inside(pl.cancel, point)) store->answerConfirmation(false);
    return true;
  }
  return false;
}

}  // namespace engine::window
