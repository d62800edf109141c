#include "tools/mkdata/art_field_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "league/club_identities.h"
#include "tools/mkdata/art_palette.h"

namespace hm::field_art {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb Scaled(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Mixed(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr Rgb kWhite{255, 255, 255};

void Set(Palette& p, int i, Rgb c) {
  auto level = [](double v) { return uint8_t(std::clamp(int(std::lround(v)), 2, 255)); };
  p.SetRGB(i, level(c.r), level(c.g), level(c.b), 0);
}

// count entries from dark to light around c.
void Ramp(Palette& p, int first, int count, Rgb c) {
  for (int i = 0; i < count; ++i) {
    const double t = count > 1 ? double(i) / (count - 1) : 0.5;
    Set(p, first + i, t < 0.6 ? Scaled(c, 0.35 + 0.65 * t / 0.6) : Mixed(c, kWhite, (t - 0.6) * 1.1));
  }
}

Rgb ClubRgb(const ClubColour& c) { return {double(c.r), double(c.g), double(c.b)}; }

// Jersey, trim and helmet: the home kit in the club's colours, the away kit
// light with the club's colour as trim.
void ClubKit(Palette& p, int club, bool home) {
  const ClubIdentity& id = ShippedClubs()[size_t(club)];
  const Rgb main = ClubRgb(id.primary), trim = ClubRgb(id.secondary);
  Ramp(p, 48, 16, home ? main : Mixed(trim, kWhite, 0.85));
  Ramp(p, 64, 16, home ? trim : main);
  Ramp(p, 80, 16, main);
}

void Stadium(Palette& p, int club) {
  const ClubIdentity& id = ShippedClubs()[size_t(club)];
  Ramp(p, kStadiumFirst, 8, ClubRgb(id.primary));
  Ramp(p, kStadiumFirst + 8, 8, ClubRgb(id.secondary));
}

// Grass 144-159 and sky 160-175 (horizon to the top) for a look (0 grass,
// 1 turf under a brighter sky), the weather and the time of day.
void Lighting(Palette& p, int look, const std::string& weather, bool late) {
  Rgb grass = look == 0 ? Rgb{62, 132, 48} : Rgb{40, 128, 72};
  Rgb sky = look == 0 ? Rgb{104, 150, 222} : Rgb{120, 170, 235};
  if (weather == "rain") {
    grass = Mixed(Scaled(grass, 0.8), Rgb{90, 100, 90}, 0.3);
    sky = Rgb{112, 118, 128};
  } else if (weather == "snow") {
    grass = Mixed(grass, Rgb{235, 238, 244}, 0.6);
    sky = Rgb{196, 202, 214};
  }
  if (late) {
    grass = Scaled(grass, 0.72);
    sky = Mixed(Scaled(sky, 0.7), Rgb{210, 120, 80}, weather == "fair" ? 0.35 : 0.15);
  }
  for (int i = 0; i < 16; ++i) {
    Set(p, kLightingFirst + i, Scaled(grass, 0.6 + 0.04 * i));
    Set(p, kSkyFirst + i, Mixed(Mixed(sky, kWhite, 0.45), Scaled(sky, 0.8), i / 15.0));
  }
}

// The match's own entries 176-255, and every other entry as a match shows
// before the pieces are laid over it.
void Base(Palette& p) {
  // Entries 1-15 are the colours every palette shares, so the overlays drawn
  // over the field in them (the kick meter, the wind sock, the replay
  // buttons) look as they do everywhere; 16-31 a grey ramp until the
  // referee's colours are laid in.
  const std::array<ArtColour, 17>& shared = SharedPaletteColours();
  for (int i = 1; i < 16; ++i) p.SetRGB(i, shared[size_t(i)].r, shared[size_t(i)].g, shared[size_t(i)].b, 0);
  for (int i = 16; i < 32; ++i) Set(p, i, Rgb{8.0 * i, 8.0 * i, 8.0 * i});
  Stadium(p, 0);
  ClubKit(p, 0, false);
  Ramp(p, 96, 16, Rgb{200, 40, 40});
  Ramp(p, 112, 16, Rgb{230, 230, 230});
  Ramp(p, 128, 16, Rgb{200, 40, 40});
  Lighting(p, 0, "fair", false);
  Ramp(p, 176, 16, Rgb{150, 150, 155});   // greys
  Ramp(p, 192, 8, Rgb{200, 150, 110});    // skin
  Ramp(p, 200, 8, Rgb{122, 66, 30});      // the ball's leather
  Ramp(p, 208, 8, Rgb{236, 200, 40});     // the posts' and markers' gold
  Ramp(p, 216, 8, Rgb{200, 36, 36});
  Ramp(p, 224, 8, Rgb{40, 70, 190});
  Ramp(p, 232, 8, Rgb{30, 90, 40});
  Ramp(p, 240, 8, Rgb{170, 170, 170});
  // The scoreboard over the field writes its texts in these two.
  Set(p, 241, Rgb{244, 244, 238});
  Set(p, 243, Rgb{255, 215, 94});
  for (int i = 248; i < 255; ++i) Set(p, i, Rgb{236.0 + (i - 248) * 2, 236.0 + (i - 248) * 2, 236.0 + (i - 248) * 2});
  p.SetRGB(255, shared[16].r, shared[16].g, shared[16].b, 0);  // shared too
  p.SetRGB(0, 0, 0, 0, 0);
}

// --- textures -----------------------------------------------------------

// A repeatable mottle: 0..n-1 from the texel's place.
int Mottle(int x, int y, int n) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return int(h % uint32_t(n));
}

// 3 x 5 digits, a row a number of three bits (left bit first).
constexpr uint8_t kGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
bool GlyphPixel(int digit, int gx, int gy) { return (kGlyphs[digit][gy] >> (2 - gx)) & 1; }

struct Canvas {
  BitmapArt& art;
  void Put(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < art.width && y < art.height) art.pixels[size_t(y) * art.width + x] = c;
  }
};

// A strip of the field, u (columns) across from z = -30 to 30, v (rows)
// along it over `yards`; lines at the rows given, hash marks at every yard.
void Turf(Canvas& c, int yards, int label, bool end_zone) {
  const int w = c.art.width, h = c.art.height;
  const double rows_per_yard = double(h) / yards;
  auto z_of = [&](int col) { return -kFieldHalfWidth + (col + 0.5) * 2 * kFieldHalfWidth / w; };
  for (int y = 0; y < h; ++y) {
    const int shade = end_zone ? 0 : (y * 2 < h || yards == 5 ? 9 : 6);
    for (int x = 0; x < w; ++x) {
      const double z = std::fabs(z_of(x));
      uint8_t t = end_zone && z < kSideline ? uint8_t(kStadiumFirst + 2 + 8 * ((y / 8 + x / 16) % 2) + Mottle(x, y, 2))
                                            : uint8_t(kLightingFirst + shade + Mottle(x, y, 3));
      if (z >= kSideline && z < kSideline + 2) t = kLineWhite;
      c.Put(x, y, t);
    }
  }
  auto line_row = [&](int y) {
    for (int x = 0; x < w; ++x) {
      if (std::fabs(z_of(x)) < kSideline) c.Put(x, y, kLineWhite);
    }
  };
  if (end_zone) {
    // The end line stands clear of the ground the stadium lays over the
    // field's last foot.
    const int end = h - 1 - int(std::ceil(0.3 * rows_per_yard));
    line_row(0);
    line_row(1);
    line_row(end - 1);
    line_row(end);
    return;
  }
  // Two rows at each end: the strips overlap at the cuts, and the line's
  // halves meet over it.
  line_row(0);
  line_row(1);
  line_row(h - 2);
  line_row(h - 1);
  if (yards == 10) {
    line_row(h / 2 - 1);
    line_row(h / 2);
  }
  // Hash marks and the sidelines' marks at every yard between the lines.
  for (int yard = 1; yard < yards; ++yard) {
    if (yard % 5 == 0) continue;
    const int y = int(std::lround(yard * rows_per_yard));
    for (int x = 0; x < w; ++x) {
      const double z = std::fabs(z_of(x));
      if (std::fabs(z - kHash) < 0.35 || (z < kSideline - 0.3 && z > kSideline - 1.0)) {
        c.Put(x, y, kLineWhite);
      }
    }
  }
  if (label <= 0) return;
  // The number straddles the middle line near each sideline, its top 9 yd
  // in from the sideline so that it reads from there; the far one turned
  // half round.
  const int digits[2] = {label / 10 % 10, label % 10};
  const int gap = std::max(1, int(rows_per_yard * 0.6));
  const int px_rows = std::max(1, int(rows_per_yard * 1.3 / 3));  // 1.3 yd wide
  const int px_cols = std::max(1, int(w / (2 * kFieldHalfWidth) * 2.0 / 5));  // 2 yd tall
  const int top_col = int((kFieldHalfWidth - kSideline + 9.0) * w / (2 * kFieldHalfWidth));
  for (int d = 0; d < 2; ++d) {
    const int first_row = d == 0 ? h / 2 - gap - 3 * px_rows : h / 2 + gap;
    for (int gy = 0; gy < 5; ++gy) {
      for (int gx = 0; gx < 3; ++gx) {
        if (!GlyphPixel(digits[d], gx, gy)) continue;
        for (int a = 0; a < px_rows; ++a) {
          for (int b = 0; b < px_cols; ++b) {
            const int row = first_row + gx * px_rows + a;
            const int col = top_col - 5 * px_cols + (4 - gy) * px_cols + b;
            c.Put(col, row, kLineWhite);
            c.Put(w - 1 - col, h - 1 - row, kLineWhite);
          }
        }
      }
    }
  }
}

void Disc(Canvas& c, uint8_t fill, int digit) {
  const int w = c.art.width, h = c.art.height;
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, r = std::min(w, h) / 2.0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d <= r) c.Put(x, y, d > r - 1.5 ? kDigitDark : fill);
    }
  }
  if (digit < 0) return;
  const int s = std::max(1, std::min(w, h) / 8);
  const int x0 = int(cx + 0.5) - 3 * s / 2, y0 = int(cy + 0.5) - 5 * s / 2;
  for (int gy = 0; gy < 5; ++gy) {
    for (int gx = 0; gx < 3; ++gx) {
      if (!GlyphPixel(digit, gx, gy)) continue;
      for (int a = 0; a < s; ++a) {
        for (int b = 0; b < s; ++b) c.Put(x0 + gx * s + b, y0 + gy * s + a, kDigitDark);
      }
    }
  }
}

// --- models ---------------------------------------------------------------

struct P3 {
  float x, y, z;
};

int32_t Fx(float v) { return int32_t(std::lround(double(v) * 65536.0)); }

// A polygon of 3 or 4 points with its texture corners (u, v in 0..1), its
// front toward `toward` (or away from it).
void AddFace(ModelArt& m, uint16_t surface, std::vector<P3> pts, std::vector<std::array<float, 2>> uv,
             P3 toward, bool away = false) {
  const P3 a = pts[0], b = pts[1], c = pts[2];
  const P3 e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - b.x, c.y - b.y, c.z - b.z};
  const P3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
  const float facing = n.x * (toward.x - a.x) + n.y * (toward.y - a.y) + n.z * (toward.z - a.z);
  if ((facing < 0) != away) {
    std::reverse(pts.begin() + 1, pts.end());
    if (!uv.empty()) std::reverse(uv.begin() + 1, uv.end());
  }
  ModelPolygonArt poly{surface, {}};
  for (const P3& p : pts) {
    poly.points.push_back(uint16_t(m.points.size()));
    m.points.push_back({Fx(p.x), Fx(p.y), Fx(p.z)});
  }
  if (!uv.empty()) {
    ModelPairsArt pairs{uint32_t(m.polygons.size()), {}};
    for (const auto& t : uv) pairs.pairs.push_back({Fx(t[0]), Fx(t[1])});
    m.pairs.push_back(std::move(pairs));
  }
  m.polygons.push_back(std::move(poly));
}

const std::vector<std::array<float, 2>> kCorners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The field, facing up: u across from z = -30, v along from v0 at x0 to v1
// at x1. A strip runs `over` yards past each cut between strips, so that the
// next one lies over its edge and no crack opens along the cut (the yard
// line's two halves meet there, both white).
void FieldStrip(ModelArt& m, uint16_t surface, float x0, float x1, float v0, float v1) {
  constexpr float kOver = 0.1f;
  const float w = kFieldHalfWidth;
  if (std::fabs(x0) < kHalfLength) x0 -= kOver;
  if (std::fabs(x1) < kHalfLength) x1 += kOver;
  AddFace(m, surface, {{x0, 0, -w}, {x0, 0, w}, {x1, 0, w}, {x1, 0, -w}},
          {{0, v0}, {1, v0}, {1, v1}, {0, v1}}, {0, 10, 0});
}

void Field(ModelArt& m) {
  FieldStrip(m, 0, -kHalfLength, -kGoalLine, 1, 0);  // goal line at v = 0
  FieldStrip(m, 1, -kGoalLine, -kGoalLine + 5, 0, 1);
  const int labels[] = {10, 20, 30, 40, 50, 40, 30, 20, 10};
  for (int i = 0; i < 9; ++i) {
    const float x0 = -kGoalLine + 5 + 10.0f * i;
    FieldStrip(m, uint16_t(1 + labels[i] / 10), x0, x0 + 10, 0, 1);
  }
  FieldStrip(m, 1, kGoalLine - 5, kGoalLine, 0, 1);
  FieldStrip(m, 0, kGoalLine, kHalfLength, 0, 1);
}

// The enclosure: ground to the wall, a wall, stands rising from it, and a
// sky box beyond, all facing the middle.
void Enclosure(ModelArt& m) {
  constexpr P3 kMiddle{0, 10, 0};
  const float fx = kHalfLength, fz = kFieldHalfWidth;   // the field model's edge
  const float wx = 70, wz = 40, wall = 3;               // the wall
  const float sx = 110, sz = 80, top = 40;              // the stands' top
  const float k = 400, sky_top = 250, sky_low = 0;      // the sky box
  // The ground between the field and the wall, the wall and the stands, cut
  // where the field's strips are cut, so that every edge meets whole edges
  // and no crack opens where they join.
  const std::vector<float> xs = {-wx, -fx, -kGoalLine, -45, -35, -25, -15, -5, 5, 15, 25, 35, 45,
                                 kGoalLine, fx, wx};
  const std::vector<float> zs = {-wz, -fz, fz, wz};
  // Each piece of ground runs under its neighbours, into the wall and over
  // the field's edge, as the stadium is drawn after the field.
  constexpr float kOver = 0.3f;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
      if (xs[i] >= -fx && xs[i + 1] <= fx && zs[j] >= -fz && zs[j + 1] <= fz) continue;  // the field
      const float x0 = xs[i] - kOver, x1 = xs[i + 1] + kOver, z0 = zs[j] - kOver, z1 = zs[j + 1] + kOver;
      AddFace(m, 3, {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}, kCorners, kMiddle);
    }
  }
  const P3 low[4] = {{-wx, 0, -wz}, {wx, 0, -wz}, {wx, 0, wz}, {-wx, 0, wz}};
  const P3 back[4] = {{-sx, top, -sz}, {sx, top, -sz}, {sx, top, sz}, {-sx, top, sz}};
  auto lerp = [](P3 a, P3 b, float t) {
    return P3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  };
  for (int i = 0; i < 4; ++i) {
    const P3 a = low[i], b = low[(i + 1) % 4];
    const P3 at{a.x, wall, a.z}, bt{b.x, wall, b.z};
    const P3 ab{a.x, -kOver, a.z}, bb_{b.x, -kOver, b.z};  // the wall's foot, under the ground
    const P3 ba = back[i], bb = back[(i + 1) % 4];
    // The cuts along this side, as fractions of it.
    std::vector<float> cuts;
    const bool along_x = a.z == b.z;
    for (float v : along_x ? xs : zs) {
      const float from = along_x ? a.x : a.z, to = along_x ? b.x : b.z;
      cuts.push_back((v - from) / (to - from));
    }
    std::sort(cuts.begin(), cuts.end());
    // Each piece runs a little past its neighbours and the stands start
    // behind the wall's top, so no crack opens between them.
    const float side = std::hypot(b.x - a.x, b.z - a.z);
    const float over = kOver / side;
    const P3 foot = lerp(ba, at, 1 + kOver / std::hypot(ba.y - at.y, std::hypot(ba.x - at.x, ba.z - at.z)));
    const P3 foot_b = lerp(bb, bt, 1 + kOver / std::hypot(bb.y - bt.y, std::hypot(bb.x - bt.x, bb.z - bt.z)));
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
      const float t0 = cuts[c] - over, t1 = cuts[c + 1] + over;
      const float u0 = std::max(0.0f, t0), u1 = std::min(1.0f, t1);
      const std::vector<std::array<float, 2>> uv = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
      const P3 top0 = lerp(at, bt, t0), top1 = lerp(at, bt, t1);
      AddFace(m, 2, {lerp(ab, bb_, t0), lerp(ab, bb_, t1), {top1.x, top1.y + kOver, top1.z},
                     {top0.x, top0.y + kOver, top0.z}},
              uv, kMiddle);
      AddFace(m, 1, {lerp(foot, foot_b, t0), lerp(foot, foot_b, t1), lerp(ba, bb, t1), lerp(ba, bb, t0)},
              uv, kMiddle);
    }
  }

  // The sky's sides run past one another and past its top, so no seam of it
  // lets a pixel through; they stop at the ground, since what the stadium
  // draws lies over the field drawn before it.
  const float e = 10;
  const P3 sky[4] = {{-k, 0, -k}, {k, 0, -k}, {k, 0, k}, {-k, 0, k}};
  for (int i = 0; i < 4; ++i) {
    const P3 a = sky[i], b = sky[(i + 1) % 4];
    const float dx = (b.x - a.x) / (2 * k) * e, dz = (b.z - a.z) / (2 * k) * e;
    AddFace(m, 0,
            {{a.x - dx, sky_low, a.z - dz}, {b.x + dx, sky_low, b.z + dz},
             {b.x + dx, sky_top + e, b.z + dz}, {a.x - dx, sky_top + e, a.z - dz}},
            {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, kMiddle);
  }
  const float o = k + e;
  AddFace(m, 4, {{-o, sky_top, -o}, {o, sky_top, -o}, {o, sky_top, o}, {-o, sky_top, o}}, kCorners,
          kMiddle);
}

// The ball: a spindle, its long axis along z.
void Ball(ModelArt& m) {
  constexpr int kSides = 8;
  const float rings[3][2] = {{-0.075f, 0.072f}, {0, 0.095f}, {0.075f, 0.072f}};
  auto at = [&](int ring, int side) {
    const double a = side * 2 * M_PI / kSides;
    const float r = rings[ring][1];
    return P3{float(r * std::cos(a)), float(r * std::sin(a)), rings[ring][0]};
  };
  const P3 centre{0, 0, 0};
  for (int s = 0; s < kSides; ++s) {
    const int t = (s + 1) % kSides;
    AddFace(m, 0, {{0, 0, -0.15f}, at(0, s), at(0, t)}, {}, centre, true);
    AddFace(m, 0, {at(0, s), at(1, s), at(1, t), at(0, t)}, {}, centre, true);
    AddFace(m, 0, {at(1, s), at(2, s), at(2, t), at(1, t)}, {}, centre, true);
    AddFace(m, 0, {at(2, s), {0, 0, 0.15f}, at(2, t)}, {}, centre, true);
  }
}

// A box from lo to hi, facing out.
void Box(ModelArt& m, P3 lo, P3 hi) {
  const P3 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  auto face = [&](std::vector<P3> pts) { AddFace(m, 0, std::move(pts), {}, mid, true); };
  face({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}});
  face({{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}});
  face({{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}});
  face({{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}});
  face({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}});
  face({{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}});
}

// The goal, its post at the origin and the crossbar 1 yd toward the field
// (+x): crossbar 3.333 yd high, uprights at z = -3 and 3 up to 13.333.
void Goal(ModelArt& m) {
  const float t = 0.08f, bar = 10.0f / 3, up = 40.0f / 3;
  Box(m, {-t, 0, -t}, {t, bar, t});
  Box(m, {-t, bar - t, -t}, {1 + t, bar + t, t});
  Box(m, {1 - t, bar - t, -3 - t}, {1 + t, bar + t, 3 + t});
  Box(m, {1 - t, bar - t, -3 - t}, {1 + t, up, -3 + t});
  Box(m, {1 - t, bar - t, 3 - t}, {1 + t, up, 3 + t});
}

// A ring on the ground around a player, seen from above and below.
void Ring(ModelArt& m) {
  constexpr int kSides = 16;
  const float inner = 0.55f, outer = 0.75f, y = 0.03f;
  for (int s = 0; s < kSides; ++s) {
    const double a0 = s * 2 * M_PI / kSides, a1 = (s + 1) * 2 * M_PI / kSides;
    const std::vector<P3> q = {{float(inner * std::cos(a0)), y, float(inner * std::sin(a0))},
                               {float(outer * std::cos(a0)), y, float(outer * std::sin(a0))},
                               {float(outer * std::cos(a1)), y, float(outer * std::sin(a1))},
                               {float(inner * std::cos(a1)), y, float(inner * std::sin(a1))}};
    AddFace(m, 0, q, {}, {0, 10, 0});
    AddFace(m, 0, q, {}, {0, -10, 0});
  }
}

}  // namespace

bool MatchColours(const ArtFieldLines& f, Palette& p, std::string& why) {
  for (int i = 0; i < 256; ++i) p.SetRGB(i, 0, 0, 0, 0);
  if (f.shape == "base") {
    Base(p);
  } else if (f.shape == "away" || f.shape == "home") {
    ClubKit(p, f.numbers[0], f.shape == "home");
  } else if (f.shape == "stadium") {
    Stadium(p, f.numbers[0]);
  } else if (f.shape == "lighting") {
    Lighting(p, f.numbers[0], f.words[0], f.words[1] == "late");
  } else {
    why = "unknown colours \"" + f.shape + "\"";
    return false;
  }
  return true;
}

bool PaintTexture(const ArtFieldLines& f, BitmapArt& art, std::string& why) {
  const int w = f.numbers[0], h = f.numbers[1];
  const int arg = f.numbers.size() > 2 ? f.numbers[2] : 0;
  art = BitmapArt{uint16_t(w), uint16_t(h), int16_t(f.hot_x), int16_t(f.hot_y), 0,
                  std::vector<uint8_t>(size_t(w) * h, 0)};
  Canvas c{art};
  const std::string& s = f.shape;
  if (s == "turf") {
    if (arg != 0 && (arg % 10 != 0 || arg > 50)) return (why = "a turf number is 10 to 50", false);
    Turf(c, arg == 0 ? 5 : 10, arg, false);
  } else if (s == "endzone") {
    Turf(c, 10, 0, true);
  } else if (s == "sky") {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) c.Put(x, y, uint8_t(kLightingLast - y * 16 / h));
    }
  } else if (s == "stands") {
    constexpr uint8_t kCrowd[] = {33, 35, 37, 41, 43, 45, 39, 47};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        c.Put(x, y, y % 4 == 3 ? uint8_t(kStadiumFirst + 2) : kCrowd[Mottle(x, y, 8)]);
      }
    }
  } else if (s == "wall") {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) c.Put(x, y, y < h / 4 ? uint8_t(kStadiumFirst + 13) : uint8_t(kStadiumFirst + 4));
    }
  } else if (s == "apron") {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) c.Put(x, y, uint8_t(kLightingFirst + 3 + Mottle(x, y, 3)));
    }
  } else if (s == "ceiling") {
    std::fill(art.pixels.begin(), art.pixels.end(), uint8_t(kLightingLast));
  } else if (s == "shadow") {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
        if (dx * dx + dy * dy <= 1) c.Put(x, y, kShadowGrey);
      }
    }
  } else if (s == "cursor") {
    // A triangle pointing down at the player.
    for (int y = 0; y < h; ++y) {
      const int half = (h - y) * w / (2 * h);
      for (int x = w / 2 - half; x <= w / 2 + half - (w % 2 == 0); ++x) {
        c.Put(x, y, x == w / 2 - half || y == 0 ? kDigitDark : kMarkerGold);
      }
    }
  } else if (s == "marker") {
    if (arg < 1 || arg > 9 || f.words.size() != 1 || (f.words[0] != "bright" && f.words[0] != "plain")) {
      return (why = "expected: marker <number 1-9> bright|plain", false);
    }
    Disc(c, f.words[0] == "bright" ? kMarkerGold : kMarkerPlain, arg);
  } else {
    why = "unknown texture pattern \"" + s + "\"";
    return false;
  }
  return true;
}

bool BuildModel(const ArtFieldLines& f, ModelArt& m, std::string& why) {
  m = {};
  if (f.shape == "field") {
    Field(m);
  } else if (f.shape == "stadium") {
    Enclosure(m);
  } else if (f.shape == "ball") {
    Ball(m);
  } else if (f.shape == "goal") {
    Goal(m);
  } else if (f.shape == "ring") {
    Ring(m);
  } else {
    why = "unknown model \"" + f.shape + "\"";
    return false;
  }
  for (const ArtSurfaceLine& s : f.surfaces) {
    m.surfaces.push_back({uint16_t(s.textured ? 1 : 0), uint16_t(s.textured ? s.image : 0), s.r,
                          s.g, s.b, 0});
  }
  return true;
}

std::array<ArtColour, 256> BaseColours() {
  Palette p;
  Base(p);
  std::array<ArtColour, 256> out{};
  for (int i = 0; i < 256; ++i) {
    const uint32_t e = p.GetEntry(i);
    out[size_t(i)] = ArtColour{uint8_t(e >> 24), uint8_t(e >> 16), uint8_t(e >> 8)};
  }
  return out;
}

}  // namespace hm::field_art
