#include "tools/mkdata/art_painter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "tools/mkdata/art_palette.h"

namespace hm {

namespace {

// The style's colours.
namespace colour {
constexpr Rgb24 kTurfTop = 0x10351c;
constexpr Rgb24 kTurfBottom = 0x07190d;
constexpr Rgb24 kSteelTop = 0x3a4654;
constexpr Rgb24 kSteelBottom = 0x161c23;
constexpr Rgb24 kDialogTop = 0x2d3743;
constexpr Rgb24 kDialogBottom = 0x141a20;
constexpr Rgb24 kEdgeLight = 0x8492a3;
constexpr Rgb24 kEdgeDark = 0x0b0e12;
constexpr Rgb24 kOutline = 0x040506;
constexpr Rgb24 kShadow = 0x000000;
constexpr Rgb24 kCaption = 0xf8f8f3;
constexpr Rgb24 kGold = 0xffc83a;
constexpr Rgb24 kGoldLight = 0xffe58a;
constexpr Rgb24 kGoldDeep = 0xd08f12;
constexpr Rgb24 kRed = 0xd8382c;
constexpr Rgb24 kTitleTop = 0x2a6fc2;
constexpr Rgb24 kTitleBottom = 0x113c75;
constexpr Rgb24 kInset = 0x090e13;
constexpr Rgb24 kInsetStripe = 0x0f171f;
constexpr Rgb24 kLabel = 0xaebccb;
constexpr Rgb24 kHint = 0x8e9cad;
// A form's printed labels: a warm grey that reads on light paper and stands
// apart from the darker ink written on the form.
constexpr Rgb24 kPrint = 0x736b63;
constexpr Rgb24 kButtonTop = 0x52647a;
constexpr Rgb24 kButtonBottom = 0x232d39;
constexpr Rgb24 kPressedTop = 0x10151b;
constexpr Rgb24 kPressedBottom = 0x2a3440;
constexpr Rgb24 kBarTop = 0x2d69b4;
constexpr Rgb24 kBarBottom = 0x17437f;
constexpr Rgb24 kRule = 0x3a5a80;
}  // namespace colour

constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kSerifBold = "DejaVuSerif-Bold.ttf";

struct TextStyle {
  const char* face = kBold;
  int size = 12;
  Rgb24 top = colour::kCaption;
  Rgb24 bottom = colour::kCaption;
  bool shadow = true;
  int outline = 0;  // pixels of dark rim around the glyphs
  int tracking = 0;
};

enum class Align { kLeft, kCentre };

class Painter {
 public:
  Painter(const ArtEntry& entry, ArtFonts& fonts, ArtCanvas& canvas)
      : entry_(entry), fonts_(fonts), canvas_(canvas) {}

  bool Run(std::string* error) {
    error_ = error;
    const std::string& backdrop = entry_.backdrop;
    if (backdrop == "title") Turf({0, 0, canvas_.Width(), canvas_.Height()}, true);
    if (backdrop == "dialog") Dialog();
    if (backdrop == "bar") Bar();
    for (const ArtElement& e : entry_.elements) {
      if (!Element(e)) return false;
    }
    return true;
  }

 private:
  // Screen coordinates to the canvas's.
  ArtRect Local(const ArtRect& r) const { return {r.x - entry_.x, r.y - entry_.y, r.w, r.h}; }
  int LocalX(int x) const { return x - entry_.x; }
  int LocalY(int y) const { return y - entry_.y; }

  // Renders text with its capitals' top at y (canvas coordinates), starting
  // at x or centred on it.
  bool Text(std::string_view text, const TextStyle& style, int x, int cap_top, Align align) {
    const int margin = style.outline + 2;
    TextLine line;
    if (!RenderTracked(text, style, margin, line)) return false;
    const int left = (align == Align::kCentre ? x - line.width / 2 : x) - margin;
    const int top = cap_top - line.cap_top;
    if (style.outline > 0) {
      canvas_.DrawMask(Dilate(line.mask, style.outline), left, top, colour::kOutline);
    }
    if (style.shadow) {
      ArtMask soft = line.mask;
      for (uint8_t& a : soft.a) a = uint8_t(a * 3 / 4);
      canvas_.DrawMask(soft, left + 1, top + 1, colour::kShadow);
    }
    // The gradient runs over the capitals, not the whole cell.
    const int cap = std::max(line.CapHeight(), 1);
    for (int my = 0; my < line.mask.h; ++my) {
      const int t = std::clamp((my - line.cap_top) * 255 / cap, 0, 255);
      const Rgb24 c = MixRgb(style.top, style.bottom, t);
      for (int mx = 0; mx < line.mask.w; ++mx) {
        canvas_.Blend(left + mx, top + my, c, line.mask.At(mx, my));
      }
    }
    return true;
  }

  // Letter spacing: glyph by glyph when tracked.
  bool RenderTracked(std::string_view text, const TextStyle& style, int margin, TextLine& out) {
    if (style.tracking == 0) {
      return fonts_.Render(style.face, style.size, text, margin, out, error_);
    }
    std::vector<TextLine> parts;
    int width = 0;
    for (char c : text) {
      TextLine part;
      if (!fonts_.Render(style.face, style.size, std::string_view(&c, 1), margin, part, error_)) {
        return false;
      }
      width += part.width + style.tracking;
      parts.push_back(std::move(part));
    }
    if (parts.empty()) return fonts_.Render(style.face, style.size, text, margin, out, error_);
    width -= style.tracking;
    out = TextLine{};
    out.baseline = parts[0].baseline;
    out.cap_top = parts[0].cap_top;
    out.width = width;
    out.mask.w = width + 2 * margin + style.size;
    out.mask.h = parts[0].mask.h;
    out.mask.a.assign(size_t(out.mask.w) * out.mask.h, 0);
    int pen = 0;
    for (const TextLine& p : parts) {
      for (int y = 0; y < std::min(p.mask.h, out.mask.h); ++y) {
        for (int x = 0; x < p.mask.w; ++x) {
          const int tx = pen + x;
          if (tx >= out.mask.w) break;
          uint8_t& cell = out.mask.a[size_t(y) * out.mask.w + tx];
          cell = std::max(cell, p.mask.At(x, y));
        }
      }
      pen += p.width + style.tracking;
    }
    return true;
  }

  // The largest size up to style.size whose text fits `width`.
  bool Fit(std::string_view text, TextStyle& style, int width) {
    for (; style.size > 7; --style.size) {
      TextLine line;
      if (!RenderTracked(text, style, 0, line)) return false;
      if (line.width <= width) return true;
    }
    return true;
  }

  int CapHeight(const TextStyle& style) {
    TextLine line;
    if (!fonts_.Render(style.face, style.size, "H", 0, line, error_)) return 0;
    return line.CapHeight();
  }

  // Text centred in a rectangle (canvas coordinates).
  bool CentredText(std::string_view text, TextStyle style, const ArtRect& r, int dx = 0,
                   int dy = 0) {
    if (!Fit(text, style, r.w - 6)) return false;
    const int cap = CapHeight(style);
    return Text(text, style, r.x + r.w / 2 + dx, r.y + (r.h - cap + 1) / 2 + dy, Align::kCentre);
  }

  // The caption of one of a row's controls (a bar's buttons or signs): with
  // a size, every caption of the row is written in it, its letters set one
  // pixel closer when it is too wide for `r` less `margin`; fitting each
  // caption alone would shrink only the long ones. Without, it is fitted.
  bool RowCaption(std::string_view text, TextStyle style, const ArtRect& r, int size, int margin, int dx = 0,
                  int dy = 0) {
    if (size == 0) return CentredText(text, style, r, dx, dy);
    style.size = size;
    for (; style.tracking >= -1; --style.tracking) {
      TextLine line;
      if (!RenderTracked(text, style, 0, line)) return false;
      if (line.width > r.w - margin) continue;
      const int cap = CapHeight(style);
      return Text(text, style, r.x + r.w / 2 + dx, r.y + (r.h - cap + 1) / 2 + dy, Align::kCentre);
    }
    if (error_ != nullptr) *error_ = "\"" + std::string(text) + "\" is too wide for its place at size " + std::to_string(size);
    return false;
  }

  // --- backdrops -----------------------------------------------------------

  // Mown turf: stripes across the field, darker toward the edges.
  void Turf(const ArtRect& r, bool vignette) {
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h * 0.4;
    const double reach = std::sqrt(r.w * r.w / 4.0 + r.h * r.h / 4.0);
    for (int y = r.y; y < r.y + r.h; ++y) {
      const Rgb24 base = MixRgb(colour::kTurfTop, colour::kTurfBottom, (y - r.y) * 255 / std::max(r.h - 1, 1));
      for (int x = r.x; x < r.x + r.w; ++x) {
        Rgb24 c = ((x - r.x) / 48) % 2 ? MixRgb(base, 0x000000, 28) : base;
        if (vignette) {
          const double d = std::hypot(x - cx, y - cy) / reach;
          c = MixRgb(c, 0x000000, std::clamp(int((d - 0.45) * 220), 0, 150));
        }
        canvas_.Blend(x, y, c, 255);
      }
    }
  }

  void Dialog() {
    const ArtRect all{0, 0, canvas_.Width(), canvas_.Height()};
    canvas_.FillRounded(all, 5, colour::kOutline, colour::kOutline);
    canvas_.FillRounded({1, 1, all.w - 2, all.h - 2}, 4, colour::kDialogTop, colour::kDialogBottom);
    canvas_.Line(5, 1.5, all.w - 6, 1.5, 1, colour::kEdgeLight);
  }

  // The selection bar of a list: blue, a gold marker and a chevron.
  void Bar() {
    const int w = canvas_.Width(), h = canvas_.Height();
    canvas_.FillGradient({0, 0, w, h}, colour::kBarTop, colour::kBarBottom);
    canvas_.FillRect({0, 0, w, 1}, 0x79aee8);
    canvas_.FillRect({0, h - 1, w, 1}, 0x0b2546);
    canvas_.FillRect({0, 0, 4, h}, colour::kGold);
    const double mid = h / 2.0;
    canvas_.FillPolygon({{14, mid - 4.5}, {20, mid}, {14, mid + 4.5}}, colour::kGold);
  }

  // --- elements --------------------------------------------------------------

  bool Element(const ArtElement& e) {
    const ArtRect r = Local(e.rect);
    if (e.kind == "choice") return Choice(r, e.text, e.word);
    if (e.kind == "button") return Button(r, e.text, false, e.number);
    if (e.kind == "pressed") return Button(r, e.text, true, e.number);
    if (e.kind == "arrow") return Arrow(r, e.word == "up", false);
    if (e.kind == "pressed-arrow") return Arrow(r, e.word == "up", true);
    if (e.kind == "field") {
      Inset(e.has_box ? Local(e.box) : r, 1);
      return true;
    }
    if (e.kind == "rows") {
      Inset(r, e.number);
      return true;
    }
    if (e.kind == "title") return Title(e.text, e.number > 0 ? e.number : 22);
    if (e.kind == "ink") {
      TextStyle s{kBold, 11, 0x1b2550, 0x1b2550, false};
      return Text(e.text, s, r.x, r.y, Align::kCentre);
    }
    if (e.kind == "label") {
      TextStyle s{kBold, 9, colour::kLabel, colour::kLabel, false};
      return Text(e.text, s, r.x, r.y, Align::kLeft);
    }
    if (e.kind == "hint") {
      TextStyle s{kRegular, 9, colour::kHint, colour::kHint, false};
      return Text(e.text, s, r.x, r.y, Align::kLeft);
    }
    if (e.kind == "print") {
      TextStyle s{kRegular, 9, colour::kPrint, colour::kPrint, false};
      return Text(e.text, s, r.x, r.y, Align::kLeft);
    }
    if (e.kind == "line") {
      TextStyle s{kBold, 11};
      return Text(e.text, s, r.x, r.y, Align::kCentre);
    }
    if (e.kind == "logo") return Logo(r, e.text, e.word);
    if (e.kind == "emblem") {
      Goalpost(r);
      return true;
    }
    if (e.kind == "figure") return Figure(r, e.word, e.number);
    if (e.kind == "band") {
      Band(r);
      return true;
    }
    if (e.kind == "helmet") {
      Helmet(r, ToRgb24(e.colours[0]), ToRgb24(e.colours[1]), e.lit);
      return true;
    }
    if (e.kind == "crest") return Crest(r, ToRgb24(e.colours[0]), ToRgb24(e.colours[1]), e.text);
    if (e.kind == "paper") {
      Paper(r, e.word != "plain");
      return true;
    }
    if (e.kind == "panel") {
      SteelPanel(r);
      return true;
    }
    if (e.kind == "lamp") {
      canvas_.FillEllipse(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w / 2.0, r.h / 2.0, 0x3b0a06);
      canvas_.FillEllipse(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w / 2.0 - 1, r.h / 2.0 - 1, 0x3cff5a);
      canvas_.FillEllipse(r.x + r.w / 2.0 - 1, r.y + r.h / 2.0 - 1, r.w / 5.0, r.h / 5.0, 0xd8ffe0);
      return true;
    }
    if (e.kind == "stamp") return Stamp(r, e.text);
    if (e.kind == "club-backdrop") {
      return ClubBackdrop(r, ToRgb24(e.colours[0]), ToRgb24(e.colours[1]), e.text, e.word);
    }
    if (e.kind == "chalkboard") {
      Chalkboard(r);
      return true;
    }
    if (e.kind == "mark") {
      Mark(r);
      return true;
    }
    if (e.kind == "lit-arrow") {
      const Rgb24 key = kEntryKey | Rgb24(e.number);
      const double cy = r.y + r.h / 2.0;
      const double cx = r.x + r.w / 2.0;
      if (e.word == "up") {
        canvas_.FillPolygon({{double(r.x), double(r.y + r.h)}, {cx, double(r.y)}, {double(r.x + r.w), double(r.y + r.h)}}, key);
      } else if (e.word == "down") {
        canvas_.FillPolygon({{double(r.x), double(r.y)}, {cx, double(r.y + r.h)}, {double(r.x + r.w), double(r.y)}}, key);
      } else if (e.word == "left") {
        canvas_.FillPolygon({{double(r.x + r.w), double(r.y)}, {double(r.x), cy}, {double(r.x + r.w), double(r.y + r.h)}}, key);
      } else {
        canvas_.FillPolygon({{double(r.x), double(r.y)}, {double(r.x + r.w), cy}, {double(r.x), double(r.y + r.h)}}, key);
      }
      return true;
    }
    if (e.kind == "lit-frame") {
      canvas_.Frame(r, kEntryKey | Rgb24(e.number));
      return true;
    }
    if (e.kind == "lit-fill") {
      canvas_.FillRect(r, kEntryKey | Rgb24(e.number));
      return true;
    }
    if (e.kind == "shelf") {
      canvas_.FillGradient(r, 0x7a4a22, 0x4a2a10);
      canvas_.FillRect({r.x, r.y, r.w, 2}, 0xa8703c);
      canvas_.FillRect({r.x, r.y + r.h - 2, r.w, 2}, 0x2a1606);
      return true;
    }
    if (e.kind == "trophy" || e.kind == "cup") {
      Trophy(r, e.kind == "trophy" ? colour::kGold : 0xd8dde4, e.kind == "trophy" ? colour::kGoldDeep : 0x8a96a4);
      return true;
    }
    if (e.kind == "dial") {
      canvas_.FillEllipse(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w / 2.0, r.h / 2.0, 0x0b0e12);
      canvas_.FillEllipse(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w / 2.0 - 3, r.h / 2.0 - 3, 0x3a4654);
      canvas_.FillEllipse(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w / 2.0 - 12, r.h / 2.0 - 12, 0x161c23);
      return true;
    }
    if (e.kind == "knob") {
      canvas_.FillEllipse(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w / 2.0, r.h / 2.0, 0x000000);
      canvas_.FillEllipse(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w / 2.0 - 1, r.h / 2.0 - 1, colour::kGold);
      return true;
    }
    if (e.kind == "frame") {
      canvas_.Frame(r, colour::kGold);
      canvas_.Frame({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, colour::kGoldDeep);
      return true;
    }
    if (e.kind == "sign" || e.kind == "lit-sign") return Sign(r, e.text, e.kind == "lit-sign", e.number);
    if (e.kind == "head") return Head(r, e.number);
    if (e.kind == "fill") {
      canvas_.FillRect(r, ToRgb24(e.colours[0]));
      return true;
    }
    if (e.kind == "silhouette") {
      const double cx = r.x + r.w / 2.0;
      canvas_.FillEllipse(cx, r.y + r.h, r.w / 2.0, r.h / 3.0, 0x3b3b3b);
      canvas_.FillRect({int(cx) - 9, r.y + 48, 18, r.h - 48}, 0x4b4b4b);
      canvas_.FillEllipse(cx, r.y + 29, 21, 27, 0x5b5b5b);
      return true;
    }
    if (e.kind == "strips") return Strips(r, e.number / 10, e.number % 10);
    if (e.kind == "newsprint") {
      canvas_.FillGradient(r, 0xefe9d8, 0xe3dcc6);
      return true;
    }
    if (e.kind == "rule") {
      canvas_.FillRect(r, 0x1c1a16);
      return true;
    }
    if (e.kind == "headline") {
      TextStyle s{kSerifBold, std::max(12, r.h * 3 / 4), 0x14120e, 0x14120e, false};
      return CentredText(e.text, s, r);
    }
    if (e.kind == "tab" || e.kind == "lit-tab") return NewsTab(r, e.text, e.kind == "lit-tab");
    return true;  // a text zone paints nothing
  }

  // --- the match's small drawings ---------------------------------------------

  bool Figure(const ArtRect& r, const std::string& name, int n) {
    if (name == "coin") return Coin(r, n);
    if (name == "sock") Sock(r, n);
    if (name == "wind") WindArrow(r, n);
    if (name == "drop") {
      const Rgb24 c = n == 1 ? 0xf0f4fa : 0xa8b4c4;
      canvas_.Line(r.x + r.w - 2.5, r.y + 1.5, r.x + 2.5, r.y + r.h - 2.5, 1.6, c);
    }
    if (name == "flake") Flakes(r, n);
    if (name == "signal") Signal(r, n);
    if (name == "edge") return EdgeMarker(r, n / 2, n % 2 == 0);
    if (name == "meter") MeterMark(r, n);
    if (name == "vcr") VcrButton(r, n);
    return true;
  }

  // A coin turning about its upright axis: frame 0 shows heads face on,
  // frame 5 tails; between them it narrows to its edge.
  bool Coin(const ArtRect& r, int frame) {
    const double turn = frame * 3.14159265 / 5;
    const double c = std::cos(turn);
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0, rad = r.w / 2.0 - 3;
    const double rx = std::max(2.5, rad * std::fabs(c));
    const double thick = 4 * std::sqrt(1 - c * c);
    canvas_.FillEllipse(cx + thick / 2, cy, rx + thick / 2, rad, colour::kGoldDeep);
    canvas_.FillEllipse(cx - thick / 2, cy, rx, rad, colour::kGold);
    if (rx > 6) canvas_.FillEllipse(cx - thick / 2, cy, rx - 4, rad - 4, colour::kGoldLight);
    if (std::fabs(c) < 0.75) return true;
    TextStyle s{kSerifBold, int(rad), colour::kGoldDeep, 0x8a5a08, false};
    const ArtRect face{int(cx - rx), int(cy - rad), int(2 * rx), int(2 * rad)};
    return CentredText(c > 0 ? "H" : "T", s, face);
  }

  // A wind sock on its pole: frame 3 hangs down, the others stream out at
  // their angles as the wind flaps them.
  void Sock(const ArtRect& r, int frame) {
    static constexpr double kDroop[6] = {0.12, 0.30, 0.05, 1.30, 0.20, 0.42};
    const double px = r.x + 3, top = r.y + 3;
    canvas_.Line(px, top - 1, px, r.y + r.h - 1, 2, 0xd8dde4);
    const double a = kDroop[frame % 6];
    const double len = r.w - 7.0;
    const double ux = std::cos(a), uy = std::sin(a);
    const double nx = -uy, ny = ux;
    for (int band = 0; band < 4; ++band) {
      const double t0 = band / 4.0, t1 = (band + 1) / 4.0;
      const double w0 = 5.5 * (1 - 0.55 * t0), w1 = 5.5 * (1 - 0.55 * t1);
      const double x0 = px + 1 + ux * len * t0, y0 = top + 4 + uy * len * t0;
      const double x1 = px + 1 + ux * len * t1, y1 = top + 4 + uy * len * t1;
      canvas_.FillPolygon({{x0 - nx * w0, y0 - ny * w0}, {x1 - nx * w1, y1 - ny * w1},
                           {x1 + nx * w1, y1 + ny * w1}, {x0 + nx * w0, y0 + ny * w0}},
                          band % 2 ? 0xf4f4f4 : 0xd62c28);
    }
  }

  // An arrow the way the wind blows, north up: the wind from direction d
  // (0 west, 1 south, 2 south-west, 3 south-east, 4 north, 5 north-west,
  // 6 north-east, 7 east).
  void WindArrow(const ArtRect& r, int d) {
    static constexpr int kTo[8][2] = {{1, 0}, {0, -1}, {1, -1}, {-1, -1}, {0, 1}, {1, 1}, {-1, 1}, {-1, 0}};
    double dx = kTo[d % 8][0], dy = kTo[d % 8][1];
    const double len = std::hypot(dx, dy);
    dx /= len;
    dy /= len;
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0, half = r.w / 2.0 - 1.5;
    const double tipx = cx + dx * half, tipy = cy + dy * half;
    canvas_.Line(cx - dx * half, cy - dy * half, cx + dx * (half - 4), cy + dy * (half - 4), 2.4, colour::kGold);
    canvas_.FillPolygon({{tipx, tipy}, {tipx - dx * 6 - dy * 4.5, tipy - dy * 6 + dx * 4.5},
                         {tipx - dx * 6 + dy * 4.5, tipy - dy * 6 - dx * 4.5}},
                        colour::kGold);
  }

  // Snow falling over the field: flakes scattered over the picture, moved
  // down a little from one frame to the next.
  void Flakes(const ArtRect& r, int frame) {
    for (int k = 0; k < 18; ++k) {
      const uint32_t h = uint32_t(k) * 2654435761u;
      const double x = r.x + double(h % uint32_t(r.w));
      const double y = r.y + std::fmod(double((h >> 12) % uint32_t(r.h)) + frame * r.h / 6.0, double(r.h));
      const double size = 1.0 + (h >> 24) % 3 * 0.5;
      canvas_.FillEllipse(x, y, size, size, k % 3 ? 0xf4f4f4 : 0xd8dde4);
    }
  }

  // The referee in his striped shirt making a signal (the signal pictures
  // 2 to 8: touchdown or kick good, time-out, safety, offside, first down,
  // delay of game, kick no good).
  void Signal(const ArtRect& r, int pose) {
    const double cx = r.x + r.w / 2.0, sh = r.y + r.h * 0.38;
    const double hip = r.y + r.h * 0.72;
    canvas_.Line(cx - 6, hip, cx - 9, r.y + r.h - 2, 5, 0x1c1c1c);
    canvas_.Line(cx + 6, hip, cx + 9, r.y + r.h - 2, 5, 0x1c1c1c);
    canvas_.FillRect({int(cx) - 11, int(sh), 22, int(hip - sh)}, 0xf4f4f4);
    for (int k = 0; k < 5; ++k) canvas_.FillRect({int(cx) - 11 + k * 5, int(sh), 2, int(hip - sh)}, 0x141414);
    canvas_.FillEllipse(cx, sh - 9, 7, 8, 0xf6cca6);
    canvas_.FillRect({int(cx) - 7, int(sh) - 18, 14, 4}, 0x141414);
    const double lx = cx - 11, rx = cx + 11;
    auto arm = [&](double x0, double x1, double y1, double x2, double y2) {
      canvas_.Line(x0, sh + 2, x1, y1, 4, 0xf4f4f4);
      canvas_.Line(x1, y1, x2, y2, 4, 0xf4f4f4);
      canvas_.FillEllipse(x2, y2, 2.6, 2.6, 0xf6cca6);
    };
    switch (pose) {
      case 2:  // both arms straight up
        arm(lx, lx - 3, sh - 16, lx - 4, sh - 34);
        arm(rx, rx + 3, sh - 16, rx + 4, sh - 34);
        break;
      case 3:  // hands crossed over the head
        arm(lx, lx - 4, sh - 14, cx + 6, sh - 26);
        arm(rx, rx + 4, sh - 14, cx - 6, sh - 26);
        break;
      case 4:  // palms together over the head
        arm(lx, lx - 4, sh - 16, cx - 1, sh - 30);
        arm(rx, rx + 4, sh - 16, cx + 1, sh - 30);
        break;
      case 5:  // hands on the hips
        arm(lx, lx - 9, sh + 12, lx + 1, hip - 2);
        arm(rx, rx + 9, sh + 12, rx - 1, hip - 2);
        break;
      case 6:  // pointing down the field
        arm(lx, lx - 6, sh + 14, lx - 6, hip);
        arm(rx, rx + 14, sh - 2, rx + 28, sh - 4);
        break;
      case 7:  // arms folded
        arm(lx, lx - 3, sh + 12, cx + 8, sh + 10);
        arm(rx, rx + 3, sh + 16, cx - 8, sh + 14);
        break;
      default:  // arms swept across, low
        arm(lx, lx - 5, sh + 10, cx + 14, sh + 18);
        arm(rx, rx + 5, sh + 10, cx - 14, sh + 20);
        break;
    }
  }

  // A receiver out of the view: his number in a round marker, gold when lit.
  bool EdgeMarker(const ArtRect& r, int receiver, bool bright) {
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
    canvas_.FillEllipse(cx, cy, r.w / 2.0, r.h / 2.0, colour::kOutline);
    canvas_.FillEllipse(cx, cy, r.w / 2.0 - 1.5, r.h / 2.0 - 1.5, bright ? colour::kGold : 0x8a96a4);
    TextStyle s{kBold, r.h - 5, colour::kOutline, colour::kOutline, false};
    return CentredText(std::to_string(receiver + 1), s, r);
  }

  // The kick meter's marks: 0 the power bar, 1 the aim pointer, 2 the
  // locked power and aim.
  void MeterMark(const ArtRect& r, int kind) {
    const double cx = r.x + r.w / 2.0;
    if (kind == 1) {
      canvas_.FillPolygon({{double(r.x), double(r.y)}, {double(r.x + r.w), double(r.y)}, {cx, double(r.y + r.h)}},
                          colour::kGold);
      return;
    }
    canvas_.FillRect(r, colour::kOutline);
    canvas_.FillRect({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kind == 0 ? colour::kGold : colour::kRed);
  }

  // A replay button's symbol: 0 pause, 1 back to the start, 2 play
  // backward, 3 play forward, 4 one frame on, 5 end the replay.
  void VcrButton(const ArtRect& r, int kind) {
    canvas_.FillRounded(r, 2, colour::kButtonTop, colour::kButtonBottom);
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
    const Rgb24 c = colour::kCaption;
    auto right = [&](double x) { canvas_.FillPolygon({{x - 3, cy - 4}, {x + 3, cy}, {x - 3, cy + 4}}, c); };
    auto left = [&](double x) { canvas_.FillPolygon({{x + 3, cy - 4}, {x - 3, cy}, {x + 3, cy + 4}}, c); };
    switch (kind) {
      case 0:
        canvas_.FillRect({int(cx) - 4, int(cy) - 4, 3, 9}, c);
        canvas_.FillRect({int(cx) + 1, int(cy) - 4, 3, 9}, c);
        break;
      case 1:
        canvas_.FillRect({int(cx) - 5, int(cy) - 4, 2, 9}, c);
        left(cx + 1);
        break;
      case 2: left(cx); break;
      case 3: right(cx); break;
      case 4:
        right(cx - 1);
        canvas_.FillRect({int(cx) + 3, int(cy) - 4, 2, 9}, c);
        break;
      default: canvas_.FillRect({int(cx) - 4, int(cy) - 4, 8, 8}, colour::kRed); break;
    }
  }

  // --- faces -------------------------------------------------------------------

  // The six skin sets' colours, light to dark, and a shade of each.
  static Rgb24 Skin(int set) {
    static constexpr Rgb24 kSkins[6] = {0xfbebbb, 0xe3d3ab, 0xc3bb9b, 0xab9b83, 0x8b8373, 0x736b63};
    return kSkins[set >= 0 && set < 6 ? set : 0];
  }
  static Rgb24 SkinShade(int set) { return Skin(set + 2 < 6 ? set + 2 : 5); }

  // A head and neck in the set's skin, the face left bare for the strips.
  bool Head(const ArtRect& r, int set) {
    const double cx = r.x + r.w / 2.0;
    canvas_.FillRect({int(cx) - 10, r.y + 52, 20, r.h - 52}, SkinShade(set));
    canvas_.FillEllipse(cx - 22, r.y + 30, 4, 7, SkinShade(set));
    canvas_.FillEllipse(cx + 22, r.y + 30, 4, 7, SkinShade(set));
    canvas_.FillEllipse(cx, r.y + 29, 22, 28, Skin(set));
    canvas_.FillRect({r.x, r.y + r.h - 8, r.w, 8}, 0x006b6b);  // the collar of the shirt
    return true;
  }

  // Eight strips of one sheet side by side on white (see-through): sheet 1
  // hair, 2 eyes and brows, 3 noses, 4 mouths.
  bool Strips(const ArtRect& r, int sheet, int set) {
    static constexpr int kWidth[5] = {0, 51, 40, 24, 24};
    static constexpr Rgb24 kHair[8] = {0x000000, 0x131313, 0x9b0000, 0xfbd300, 0x434343, 0xa3a3a3, 0x7b7b00, 0x2b2b2b};
    const int w = kWidth[sheet >= 1 && sheet <= 4 ? sheet : 1];
    canvas_.FillRect(r, 0xffffff);
    for (int n = 0; n < 8; ++n) {
      const double x = r.x + n * w;
      const double cx = x + w / 2.0;
      switch (sheet) {
        case 1: {  // hair over the head's top: eight cuts
          const double depth = 4 + (n % 4) * 2;
          canvas_.FillEllipse(cx, r.y + 12, 22 + (n % 2), 11, kHair[n]);
          canvas_.FillRect({int(x) + 3, r.y + int(depth), w - 6, 2}, kHair[n]);
          if (n % 4 == 3) canvas_.FillRect({int(cx) - 8, r.y + 2, 16, 6}, Skin(set));  // thinning
          break;
        }
        case 2: {  // brows and eyes, set apart by the variant
          const double gap = 8 + (n % 3);
          for (int side : {-1, 1}) {
            const double ex = cx + side * gap;
            canvas_.FillRect({int(ex) - 5, r.y + 1 + (n % 2), 10, 2}, kHair[n]);
            canvas_.FillEllipse(ex, r.y + 7, 4, 2.5, 0xe3e3e3);
            canvas_.FillEllipse(ex, r.y + 7, 1.6, 1.6, 0x000000);
          }
          break;
        }
        case 3:  // noses: a shaded ridge and nostrils
          canvas_.FillRect({int(cx) - 1, r.y + 1, 2, 7 + n % 3}, SkinShade(set));
          canvas_.FillEllipse(cx - 3 - (n % 2), r.y + 9 + n % 3, 1.5, 1.2, 0x434343);
          canvas_.FillEllipse(cx + 3 + (n % 2), r.y + 9 + n % 3, 1.5, 1.2, 0x434343);
          break;
        default:  // mouths: lips of a width and a line between
          canvas_.FillEllipse(cx, r.y + 4, 6 + n % 4, 2.5, 0x9b0000);
          canvas_.FillRect({int(cx) - 5 - n % 4, r.y + 4, 10 + 2 * (n % 4), 1}, 0x430000);
          break;
      }
    }
    return true;
  }

  bool Choice(const ArtRect& r, const std::string& caption, const std::string& icon) {
    // A drop shadow, the steel body, its rim, and an accent rule.
    canvas_.FillRounded({r.x + 3, r.y + 3, r.w, r.h}, 6, colour::kShadow, colour::kShadow);
    canvas_.FillRounded(r, 6, colour::kOutline, colour::kOutline);
    const ArtRect body{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
    canvas_.FillRounded(body, 5, colour::kSteelTop, colour::kSteelBottom);
    canvas_.Line(r.x + 6, r.y + 1.5, r.x + r.w - 7, r.y + 1.5, 1, colour::kEdgeLight);
    const bool tall = r.h > 80;
    const int header = tall ? 40 : r.h;
    const Rgb24 accent = icon == "exit" ? colour::kRed : colour::kGold;
    canvas_.FillRect({r.x + 6, r.y + header - 5, r.w - 12, 2}, accent);
    if (icon == "field") {
      const ArtRect turf{r.x + 2, r.y + header, r.w - 4, r.h - header - 2};
      Turf(turf, false);
      // Yard lines, faint so that text written over the field stays clear.
      for (int x = turf.x + 40; x < turf.x + turf.w - 10; x += 80) {
        for (int y = turf.y; y < turf.y + turf.h; ++y) canvas_.Blend(x, y, 0x9fc9a8, 36);
      }
    }
    if (icon == "list") ListIcon({r.x + 14, r.y + header + 10, r.w - 28, r.h - header - 24});
    if (icon == "exit") ExitIcon({r.x + 10, r.y + header + 6, r.w - 20, r.h - header - 14});
    TextStyle s{kBold, tall ? 20 : 19};
    s.outline = 1;
    const ArtRect place{r.x, r.y, r.w, header - 4};
    return CentredText(caption, s, place);
  }

  void ListIcon(const ArtRect& r) {
    const int rows = 6;
    const int pitch = r.h / rows;
    for (int i = 0; i < rows; ++i) {
      const int y = r.y + i * pitch;
      const ArtRect row{r.x, y, r.w, pitch - 8};
      canvas_.FillRounded(row, 3, i == 1 ? 0x2f6fbd : 0x0d141b, i == 1 ? 0x1b4c8c : 0x0a1016);
      canvas_.FillEllipse(row.x + 10, row.y + row.h / 2.0, 3.5, 3.5, colour::kGold);
      const int len = (r.w - 36) * (6 + (i * 5) % 4) / 10;
      canvas_.FillRect({row.x + 20, row.y + row.h / 2 - 1, len, 3}, i == 1 ? 0xe8eef5 : 0x6c7a8a);
    }
  }

  void ExitIcon(const ArtRect& r) {
    // A doorway with an arrow leaving it.
    const int dw = r.w * 5 / 11, dh = r.h - 4;
    const ArtRect door{r.x + 4, r.y + 2, dw, dh};
    canvas_.FillRect(door, 0x05080b);
    canvas_.Bevel(door, 0x9aa7b6, 0x5b6776, 2);
    const double y = r.y + 2 + dh / 2.0;
    const double x0 = door.x + dw * 0.45, x1 = r.x + r.w - 4;
    canvas_.Line(x0, y, x1 - 9, y, 5, colour::kRed);
    canvas_.FillPolygon({{x1 - 12, y - 9}, {x1, y}, {x1 - 12, y + 9}}, colour::kRed);
  }

  void ButtonBody(const ArtRect& r, bool pressed) {
    canvas_.FillRounded(r, 3, colour::kOutline, colour::kOutline);
    const ArtRect body{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
    if (pressed) {
      canvas_.FillRounded(body, 2, colour::kPressedTop, colour::kPressedBottom);
      canvas_.FillRect({body.x + 1, body.y, body.w - 2, 1}, 0x000000);
    } else {
      canvas_.FillRounded(body, 2, colour::kButtonTop, colour::kButtonBottom);
      canvas_.FillRect({body.x + 2, body.y, body.w - 4, 1}, 0x9fb0c4);
    }
  }

  bool Button(const ArtRect& r, const std::string& caption, bool pressed, int size) {
    ButtonBody(r, pressed);
    TextStyle s{kBold, r.h <= 15 ? 10 : 11};
    if (pressed) s.top = s.bottom = colour::kGold;
    return RowCaption(caption, s, r, size, 6, pressed ? 1 : 0, pressed ? 1 : 0);
  }

  bool Arrow(const ArtRect& r, bool up, bool pressed) {
    ButtonBody(r, pressed);
    const double cx = r.x + r.w / 2.0 + (pressed ? 1 : 0);
    const double cy = r.y + r.h / 2.0 + (pressed ? 1 : 0);
    const double half = std::min(r.w, r.h) * 0.28;
    const double dir = up ? -1 : 1;
    const Rgb24 c = pressed ? colour::kGold : colour::kCaption;
    canvas_.FillPolygon({{cx - half * 1.2, cy - dir * half * 0.6},
                         {cx, cy + dir * half * 0.8},
                         {cx + half * 1.2, cy - dir * half * 0.6}},
                        c);
    return true;
  }

  // A sunken box for text: `rows` stripes in it.
  void Inset(const ArtRect& r, int rows) {
    canvas_.FillRect(r, colour::kInset);
    if (rows > 1) {
      for (int i = 1; i < rows; i += 2) {
        const int y0 = r.y + r.h * i / rows, y1 = r.y + r.h * (i + 1) / rows;
        canvas_.FillRect({r.x, y0, r.w, y1 - y0}, colour::kInsetStripe);
      }
    }
    canvas_.Bevel(r, 0x020304, 0x5d6a79);
  }

  bool Title(const std::string& text, int height) {
    const int w = canvas_.Width();
    canvas_.FillGradient({2, 2, w - 4, height - 2}, colour::kTitleTop, colour::kTitleBottom);
    canvas_.FillRect({2, 2, w - 4, 1}, 0x6aa2e0);
    canvas_.FillRect({2, height, w - 4, 2}, colour::kGold);
    TextStyle s{kBold, 12};
    const int cap = CapHeight(s);
    return Text(text, s, 10, 2 + (height - 2 - cap + 1) / 2, Align::kLeft);
  }

  bool Logo(const ArtRect& r, const std::string& title, const std::string& subtitle) {
    TextStyle s{kBold, 52, colour::kGoldLight, colour::kGoldDeep};
    s.outline = 2;
    s.tracking = 2;
    if (!Fit(title, s, r.w - 16)) return false;
    const int cap = CapHeight(s);
    TextStyle sub{kBold, 13, 0xc9d4df, 0xc9d4df};
    sub.tracking = 5;
    const int sub_cap = subtitle.empty() ? 0 : CapHeight(sub) + 10;
    const int top = r.y + (r.h - cap - sub_cap) / 2;
    if (!Text(title, s, r.x + r.w / 2, top, Align::kCentre)) return false;
    if (subtitle.empty()) return true;
    const int rule_y = top + cap + 6;
    canvas_.FillRect({r.x + 20, rule_y, r.w - 40, 1}, colour::kGoldDeep);
    return Text(subtitle, sub, r.x + r.w / 2, rule_y + 5, Align::kCentre);
  }

  // Goal posts and a ball on its way through them.
  void Goalpost(const ArtRect& r) {
    const double cx = r.x + r.w / 2.0;
    const double bar_y = r.y + r.h * 0.55;
    const double half = r.w * 0.32;
    const Rgb24 post = 0xf0b52a;
    canvas_.Line(cx, bar_y, cx, r.y + r.h - 2, 6, 0xb27c10);
    canvas_.Line(cx - half, bar_y, cx + half, bar_y, 5, post);
    canvas_.Line(cx - half, bar_y, cx - half, r.y + 4, 4, post);
    canvas_.Line(cx + half, bar_y, cx + half, r.y + 4, 4, post);
    // The ball, tilted by drawing it as overlapping ellipses along its axis.
    const double bx = cx + 6, by = r.y + r.h * 0.3;
    for (int k = -6; k <= 6; ++k) {
      const double t = k / 6.0;
      canvas_.FillEllipse(bx + t * 14, by - t * 6, 9 * std::sqrt(1 - t * t * 0.7) + 1,
                          9 * std::sqrt(1 - t * t * 0.7) + 1, 0x6b3b17);
    }
    canvas_.Line(bx - 7, by + 3, bx + 7, by - 3, 1.6, 0xf4efe6);
    for (int k = -2; k <= 2; ++k) {
      const double lx = bx + k * 3, ly = by - k * 1.3;
      canvas_.Line(lx - 1.2, ly - 2.8, lx + 1.2, ly + 2.8, 1.2, 0xf4efe6);
    }
  }

  // A helmet seen from its left side, in the club's main colour with a trim
  // stripe over its crown and a grey face mask; lit, it stands in a gold
  // glow.
  void Helmet(const ArtRect& r, Rgb24 main, Rgb24 trim, bool lit) {
    if (lit) {
      canvas_.FillRounded(r, 10, 0x6b4a08, 0x6b4a08);
      canvas_.FillRounded({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 8, colour::kGoldLight, colour::kGoldDeep);
      canvas_.FillRounded({r.x + 7, r.y + 7, r.w - 14, r.h - 14}, 6, 0x1a2129, 0x0a0d11);
    }
    const double cx = r.x + r.w * 0.44, cy = r.y + r.h * 0.52;
    const double rx = r.w * 0.30, ry = r.h * 0.36;
    canvas_.FillEllipse(cx + 2, cy + 3, rx, ry, 0x000000);
    canvas_.FillEllipse(cx, cy, rx, ry, MixRgb(main, 0x000000, 70));
    canvas_.FillEllipse(cx - 2, cy - 3, rx - 3, ry - 4, main);
    // The stripe over the crown, from the brow to the nape.
    for (int k = 0; k <= 24; ++k) {
      const double a = 3.14159 * (0.15 + 0.8 * k / 24.0);
      const double x = cx - 2 + std::cos(a) * (rx - 6), y = cy - 3 - std::sin(a) * (ry - 6);
      canvas_.FillEllipse(x, y, 4, 4, trim);
    }
    // The shine and the ear hole.
    canvas_.Line(cx - rx * 0.55, cy - ry * 0.45, cx - rx * 0.15, cy - ry * 0.75, 3, MixRgb(main, 0xffffff, 150));
    canvas_.FillEllipse(cx + rx * 0.05, cy + ry * 0.15, 5, 5, 0x101010);
    const double fx = cx + rx * 0.55;
    const Rgb24 grey = 0xc8ccd2;
    canvas_.Line(fx, cy - ry * 0.25, fx + rx * 0.45, cy - ry * 0.1, 3, grey);
    canvas_.Line(fx, cy + ry * 0.2, fx + rx * 0.5, cy + ry * 0.2, 3, grey);
    canvas_.Line(fx + rx * 0.45, cy - ry * 0.1, fx + rx * 0.4, cy + ry * 0.75, 3, grey);
    canvas_.Line(fx, cy + ry * 0.65, fx + rx * 0.4, cy + ry * 0.75, 3, grey);
  }

  // A cup on a base, in its metal.
  void Trophy(const ArtRect& r, Rgb24 light, Rgb24 dark) {
    const double cx = r.x + r.w / 2.0;
    canvas_.FillRect({r.x + r.w / 5, r.y + r.h * 4 / 5, r.w * 3 / 5, r.h / 5}, 0x3a2410);
    canvas_.Line(cx, r.y + r.h * 0.55, cx, r.y + r.h * 0.8, std::max(2.0, r.w / 8.0), dark);
    canvas_.FillPolygon({{double(r.x + 1), double(r.y)}, {double(r.x + r.w - 1), double(r.y)},
                         {cx + r.w * 0.15, r.y + r.h * 0.55}, {cx - r.w * 0.15, r.y + r.h * 0.55}},
                        light);
    canvas_.Line(r.x + r.w * 0.3, r.y + 2, r.x + r.w * 0.42, r.y + r.h * 0.45, 1.2, 0xffffff);
  }

  // A shield in the club's colours with its letters: white, or where white
  // does not stand out from a light main colour (coral, orange), darkened
  // until it does.
  bool Crest(const ArtRect& r, Rgb24 main, Rgb24 trim, const std::string& letters) {
    const double l = r.x, t = r.y, w = r.w, h = r.h;
    canvas_.FillPolygon({{l, t}, {l + w, t}, {l + w, t + h * 0.55}, {l + w / 2, t + h}, {l, t + h * 0.55}}, trim);
    canvas_.FillPolygon({{l + 3, t + 3}, {l + w - 3, t + 3}, {l + w - 3, t + h * 0.55 - 1},
                         {l + w / 2, t + h - 5}, {l + 3, t + h * 0.55 - 1}},
                        main);
    const Rgb24 ink = ReadableInk(0xffffff, {main});
    TextStyle s{kBold, std::max(9, r.h / 3), ink, ink, false};
    return CentredText(letters, s, {r.x, r.y, r.w, r.h * 3 / 4});
  }

  // A club's backdrop behind the computer's pages: its colour darkening
  // down the screen, pinstripes of its trim, a strip for the navigation bar
  // along the top and a faint crest with the club's letters and its name.
  // Laid out for the whole screen and scaled to the rectangle, so that a
  // smaller picture of the club (the exhibition's) shows all of it.
  bool ClubBackdrop(const ArtRect& r, Rgb24 main, Rgb24 trim, const std::string& name,
                    const std::string& letters) {
    // Darkened toward a grey, not black: the near-blacks 0x0102nn name
    // palette entries (kEntryKey).
    constexpr Rgb24 kShade = 0x080808;
    const double sx = r.w / 640.0, sy = r.h / 480.0, s = std::min(sx, sy);
    auto down = [&](int y) { return r.y + int(std::lround(y * sy)); };
    const Rgb24 top = MixRgb(main, kShade, 70), bottom = MixRgb(main, kShade, 200);
    canvas_.FillGradient(r, top, bottom);
    for (int k = -r.h; k < r.w; k += 28) {
      canvas_.Line(r.x + k, r.y + r.h, r.x + k + r.h, r.y, 1.2, MixRgb(bottom, trim, 50));
    }
    const ArtRect strip{r.x, r.y, r.w, down(72) - r.y};
    canvas_.FillGradient(strip, MixRgb(main, kShade, 150), MixRgb(main, kShade, 210));
    canvas_.FillRect({r.x, r.y + strip.h, r.w, std::max(1, int(std::lround(2 * s)))}, trim);
    const Rgb24 faint = MixRgb(bottom, main, 110);
    const double w = 180 * s, h = 210 * s, rim = std::max(2.0, 6 * s);
    const double l = r.x + r.w / 2.0 - w / 2, t = down(150);
    canvas_.FillPolygon({{l, t}, {l + w, t}, {l + w, t + h * 0.55}, {l + w / 2, t + h}, {l, t + h * 0.55}},
                        MixRgb(bottom, trim, 70));
    canvas_.FillPolygon({{l + rim, t + rim}, {l + w - rim, t + rim}, {l + w - rim, t + h * 0.55 - rim / 3},
                         {l + w / 2, t + h - 5 * rim / 3}, {l + rim, t + h * 0.55 - rim / 3}},
                        faint);
    // The letters as the name below: in the trim where that stands out
    // from the shield's face, else lightened or darkened until it does.
    if (!letters.empty()) {
      const Rgb24 ink = ReadableInk(trim, {faint});
      TextStyle initials{kBold, std::max(9, int(h / 3)), ink, ink, false};
      const ArtRect face{int(l), int(t), int(w), int(h * 3 / 4)};
      if (!CentredText(letters, initials, face)) return false;
    }
    // The name in the trim where that stands out from what lies behind it
    // (the darkened colour and the pinstripes), else in the trim lightened
    // or darkened until it does: a trim near the main colour (teal on red)
    // would leave the name unreadable.
    const auto behind = [&](int y) { return MixRgb(top, bottom, (down(y) - r.y) * 255 / std::max(r.h - 1, 1)); };
    const Rgb24 ink = ReadableInk(trim, {behind(372), behind(414), MixRgb(bottom, trim, 50)});
    TextStyle name_style{kBold, std::max(9, int(30 * s)), ink, ink, true, 0, std::max(1, int(std::lround(3 * s)))};
    return Text(name, name_style, r.x + r.w / 2, down(380), Align::kCentre);
  }

  // The colour nearest `ink`, on the way to white or to black, that keeps a
  // contrast of at least 5:1 (a margin over 4.5:1 for the palette's fit)
  // with every colour behind it; whichever way gets there with the smaller
  // change.
  static Rgb24 ReadableInk(Rgb24 ink, std::initializer_list<Rgb24> behind) {
    constexpr double kWanted = 5.0;
    auto worst = [&](Rgb24 c) {
      double w = 21;
      for (Rgb24 b : behind) w = std::min(w, ContrastRatio(c, b));
      return w;
    };
    for (int t = 0; t <= 255; t += 5) {
      for (const Rgb24 end : {Rgb24(0xffffff), Rgb24(0x000000)}) {
        const Rgb24 c = MixRgb(ink, end, t);
        if (worst(c) >= kWanted) return c;
      }
    }
    return worst(0xffffff) >= worst(0x000000) ? 0xffffff : 0x000000;
  }

  // The play board: slate green under a wooden frame, with the smudges of
  // earlier chalk. The slate darkens from left to right, not downward: a
  // mark drawn opaque beside each row of calls then stands on the same
  // slate in every row.
  void Chalkboard(const ArtRect& r) {
    canvas_.FillGradient(r, 0x6b4a2a, 0x3e2914);
    const ArtRect board = ChalkboardSlate(r);
    for (int x = 0; x < board.w; ++x) {
      canvas_.FillRect({board.x + x, board.y, 1, board.h},
                       MixRgb(0x2c3d35, 0x1d2923, x * 255 / std::max(board.w - 1, 1)));
    }
    canvas_.Bevel(board, 0x15110c, 0x8a6840, kSlateEdge);
    const double cx[] = {0.2, 0.55, 0.8, 0.35, 0.7};
    const double cy[] = {0.3, 0.2, 0.55, 0.75, 0.85};
    for (int i = 0; i < 5; ++i) {
      canvas_.FillEllipse(board.x + board.w * cx[i], board.y + board.h * cy[i], 90 + 20 * i, 30 + 6 * i,
                          MixRgb(0x24332c, 0x3b4d44, 60));
    }
    canvas_.FillRect({board.x, board.y + board.h - 10, board.w, 10}, 0x4a3219);
  }

  // A player's mark: a chalk ring (a dot when small).
  void Mark(const ArtRect& r) {
    if (r.w < 5) {
      canvas_.FillRect(r, 0xf2f2ee);
      return;
    }
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0, rad = r.w / 2.0 - 0.8;
    for (int k = 0; k < 24; ++k) {
      const double a0 = k * 6.2831853 / 24, a1 = (k + 1) * 6.2831853 / 24;
      canvas_.Line(cx + rad * std::cos(a0), cy + rad * std::sin(a0), cx + rad * std::cos(a1),
                   cy + rad * std::sin(a1), 1.4, 0xf2f2ee);
    }
  }

  // A sheet of paper with faint rules and a shadow.
  void Paper(const ArtRect& r, bool ruled) {
    canvas_.FillRect({r.x + 4, r.y + 4, r.w, r.h}, 0x000000);
    canvas_.FillGradient(r, 0xf4efdc, 0xe2dbc0);
    canvas_.Frame(r, 0x8d8670);
    if (!ruled) return;
    for (int y = r.y + 24; y < r.y + r.h - 8; y += 20) {
      canvas_.FillRect({r.x + 10, y, r.w - 20, 1}, 0xcfc6a6);
    }
  }

  void SteelPanel(const ArtRect& r) {
    canvas_.FillRounded(r, 6, colour::kOutline, colour::kOutline);
    canvas_.FillRounded({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, 5, colour::kSteelTop, colour::kSteelBottom);
    canvas_.Line(r.x + 6, r.y + 1.5, r.x + r.w - 7, r.y + 1.5, 1, colour::kEdgeLight);
  }

  // An ink stamp across a sheet: a double rule round an inner one, the
  // words inside the inner rule. Every inked pixel of the words, a
  // descender's too (the J of REJECTED), stays a blank pixel clear of that
  // rule: the words take the largest size whose ink fits, centred there.
  bool Stamp(const ArtRect& r, const std::string& text) {
    const Rgb24 ink = 0xb3241c;
    canvas_.Frame(r, ink);
    canvas_.Frame({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, ink);
    const ArtRect rule{r.x + 4, r.y + 4, r.w - 8, r.h - 8};
    canvas_.Frame(rule, ink);
    const ArtRect inside{rule.x + 2, rule.y + 2, rule.w - 4, rule.h - 4};
    for (int size = 22; size >= kSmallestStampSize; --size) {
      TextLine line;
      if (!fonts_.Render(kBold, size, text, 0, line, error_)) return false;
      const ArtRect box = InkBox(line.mask);
      if (box.w > inside.w || box.h > inside.h) continue;
      canvas_.DrawMask(line.mask, inside.x + (inside.w - box.w) / 2 - box.x,
                       inside.y + (inside.h - box.h) / 2 - box.y, ink);
      return true;
    }
    if (error_ != nullptr) *error_ = "\"" + text + "\" does not fit inside its stamp's rule";
    return false;
  }
  static constexpr int kSmallestStampSize = 7;

  // The smallest rectangle that holds every inked pixel of a mask.
  static ArtRect InkBox(const ArtMask& mask) {
    int left = mask.w, top = mask.h, right = -1, bottom = -1;
    for (int y = 0; y < mask.h; ++y) {
      for (int x = 0; x < mask.w; ++x) {
        if (mask.At(x, y) == 0) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
    return right < 0 ? ArtRect{0, 0, 0, 0} : ArtRect{left, top, right - left + 1, bottom - top + 1};
  }

  // A brass plaque with its caption: a place to click in a room. A sign of
  // a row (a bar's buttons) takes the row's caption size, its letters set
  // one pixel closer when the caption is too wide for it at that size: one
  // size along the row, where fitting each caption alone would shrink only
  // the long ones.
  bool Sign(const ArtRect& r, const std::string& text, bool lit, int size) {
    canvas_.FillRounded(r, 4, 0x2a1c06, 0x2a1c06);
    const ArtRect body{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
    if (lit) {
      canvas_.FillRounded(body, 3, colour::kGoldLight, colour::kGold);
    } else {
      canvas_.FillRounded(body, 3, 0xb98a2e, 0x7a5714);
    }
    TextStyle s{kBold, 13, 0x1c1204, 0x1c1204, false};
    return RowCaption(text, s, body, size, 4);
  }

  // A section tab or a switch of the newspaper: a framed box of newsprint,
  // inked when lit.
  bool NewsTab(const ArtRect& r, const std::string& text, bool lit) {
    const Rgb24 ink = 0x14120e;
    canvas_.FillRect(r, lit ? ink : 0xd9d0b4);
    canvas_.Frame(r, ink);
    const Rgb24 letters = lit ? 0xefe9d8 : ink;
    TextStyle s{kBold, r.h < 24 ? 9 : 11, letters, letters, false};
    return CentredText(text, s, r);
  }

  // A dark steel strip with a rule along its top. Its lightest row is dark
  // enough for the red of a lit item (entry 11) to read on it.
  void Band(const ArtRect& r) {
    canvas_.FillGradient(r, 0x10151b, 0x07090c);
    canvas_.FillRect({r.x, r.y, r.w, 1}, colour::kRule);
  }

  const ArtEntry& entry_;
  ArtFonts& fonts_;
  ArtCanvas& canvas_;
  std::string* error_ = nullptr;
};

}  // namespace

ArtRect ChalkboardSlate(const ArtRect& board) {
  constexpr int kFrame = 12;
  return {board.x + kFrame, board.y + kFrame, board.w - 2 * kFrame, board.h - 2 * kFrame};
}

bool PaintPicture(const ArtEntry& entry, ArtFonts& fonts, ArtCanvas& canvas, std::string* error) {
  return Painter(entry, fonts, canvas).Run(error);
}

bool PaintedBox(const ArtElement& element, ArtFonts& fonts, ArtRect& out, std::string* error) {
  constexpr int kScreenWidth = 640, kScreenHeight = 480;
  ArtEntry alone;
  alone.width = kScreenWidth;
  alone.height = kScreenHeight;
  alone.elements = {element};
  ArtCanvas canvas(kScreenWidth, kScreenHeight);
  if (!PaintPicture(alone, fonts, canvas, error)) return false;
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (canvas.Coverage(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  out = right < 0 ? ArtRect{} : ArtRect{left, top, right - left + 1, bottom - top + 1};
  return true;
}

}  // namespace hm
