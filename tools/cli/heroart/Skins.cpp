/*
 * Turns a direction on the unit ball into a colour, one small recipe per look, and lists the
 * finished skins in a table. A caller gets the recipes through Skins() and passes a direction of
 * length 1, since the square roots and arc cosines rely on that length. Body and glow recipes of
 * one skin are separate functions that derive their pattern from the same helper or coordinates,
 * which keeps them aligned. The only state is fixed point tables, built on first use and then just
 * read.
 */
#include "Skins.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace heroart {

namespace {

using glm::dvec3;
using sprite::Rgba;

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  // Callers lean on this clamp: Earth passes (land - 0.35) / 0.15, which is negative for land
  // below 0.35 and must give the plain first colour.
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Rgb(unsigned rgb) {
  return Rgba::Hex(rgb);
}

// The angle round the vertical axis, 0 toward the camera (+z), growing toward +x.
double Longitude(const dvec3& d) {
  // The jump from pi to -pi lies at the back (-z). A pattern built on this angle must repeat a
  // whole number of times per turn, or a visible seam appears there.
  return std::atan2(d.x, d.z);
}

// 0 inside the edge, 1 outside, blended over `soft` (the texels' own averaging does the rest).
double Edge(double value, double edge, double soft = 0.0) {
  // A zero width gets a hard step here, which also keeps the division below from dividing by zero.
  if (soft <= 0) return value < edge ? 0.0 : 1.0;
  // The blend is centred on the edge: with edge 0.58 and soft 0.08, a value of 0.54 gives 0, 0.58
  // gives 0.5 and 0.62 gives 1.
  return std::clamp((value - edge) / soft + 0.5, 0.0, 1.0);
}

// Points spread evenly over the sphere (a Fibonacci spiral).
std::vector<dvec3> EvenPoints(int count) {
  std::vector<dvec3> points;
  const double golden = kPi * (3 - std::sqrt(5.0));
  for (int i = 0; i < count; ++i) {
    // Equal steps in height cut a sphere into bands of equal area, so one point per step gives
    // even cover. The half step keeps points off the poles: with 26 points the first sits at y =
    // 0.96.
    const double y = 1 - 2 * (i + 0.5) / count;
    const double r = std::sqrt(1 - y * y);
    points.push_back({std::cos(golden * i) * r, y, std::sin(golden * i) * r});
  }
  return points;
}

// ---- the recipes ------------------------------------------------------------------------------

Rgba Beach(const dvec3& d) {
  static const unsigned gores[6] = {0xFF4A5E, 0xFFFFFF, 0x3D8BFF, 0xFFD23F, 0xFFFFFF, 0x2FC27A};
  if (std::abs(d.y) > 0.93) return Rgb(0xFFFFFF);
  if (std::abs(d.y) > 0.9) return Rgb(0xE9EDF5);
  // Longitude 0 gives 3.5, the middle of gore 3. The two sides of the back seam give 0.5 and 6.5,
  // and the modulo below makes both gore 0.
  const double a = (Longitude(d) + kPi + kPi / 6) / (2 * kPi) * 6;  // a gore faces the camera
  return Rgb(gores[static_cast<int>(a) % 6]);
}

Rgba Football(const dvec3& d) {
  // Black pentagons centred on an icosahedron's corners, each turned toward its five neighbours.
  static const auto corners = [] {
    // The golden ratio: the corners are the sign combinations of (0, 1, g) and its rotations,
    // twelve in all.
    const double g = (1 + std::sqrt(5.0)) / 2;
    std::vector<dvec3> c;
    for (int s1 : {-1, 1})
      for (int s2 : {-1, 1}) {
        c.push_back(glm::normalize(dvec3(0, s1, s2 * g)));
        c.push_back(glm::normalize(dvec3(s1, s2 * g, 0)));
        c.push_back(glm::normalize(dvec3(s2 * g, 0, s1)));
      }
    return c;
  }();
  const Rgba white = Rgb(0xF6F7FB), black = Rgb(0x1E2230);
  for (const dvec3& c : corners) {
    const double facing = glm::dot(d, c);
    // Skips corners more than about 37 degrees away. A pentagon's tips reach only about 19
    // degrees, so nothing is cut off, and the division below never meets a zero or negative value.
    if (facing < 0.8) continue;
    const dvec3 p = d / facing - c;  // on the tangent plane
    double reach = 0;
    for (const dvec3& n : corners) {
      const double along = glm::dot(n, c);
      // Between icosahedron corners the cosine is 1 for the corner itself, about 0.447 for a
      // neighbour and negative for the rest, so this window keeps just the neighbours.
      if (along < 0.4 || along > 0.99) continue;  // the five neighbours
      const dvec3 toward = glm::normalize(n - c * along);
      // The largest distance along the five neighbour directions stays constant on a regular
      // pentagon whose sides face those neighbours. Limiting it to 0.27 therefore draws the
      // pentagon, and the slightly larger limit adds a thin grey outline.
      reach = std::max(reach, glm::dot(p, toward));
    }
    if (reach < 0.27) return black;
    if (reach < 0.285) return Rgb(0x8A90A0);
  }
  return white;
}

Rgba Smiley(const dvec3& d) {
  const Rgba skin = Rgb(0xFFD23F), ink = Rgb(0x3A2410);
  // The face is drawn from x and y alone, so without this test it would appear a second time on
  // the back.
  if (d.z < 0.2) return skin;
  const double x = d.x, y = d.y;
  for (double side : {-1.0, 1.0}) {
    const double ex = (x - side * 0.27) / 0.085, ey = (y - 0.2) / 0.135;
    if (ex * ex + ey * ey < 1) {
      // The shift has the same sign for both eyes, so both highlights sit on the same side, as
      // from one light.
      const double hx = (x - side * 0.27 + 0.025) / 0.03, hy = (y - 0.25) / 0.04;
      return hx * hx + hy * hy < 1 ? Rgb(0xFFFFFF) : ink;
    }
    const double cx = (x - side * 0.5) / 0.12, cy = (y + 0.1) / 0.08;
    if (cx * cx + cy * cy < 1) return Mix(skin, Rgb(0xFF7A7A), 0.55);
  }
  // The smile: an arc below the eyes with round ends.
  const double r = std::hypot(x, y - 0.18);
  const double a = std::atan2(y - 0.18, x);
  const double a0 = -kPi * 0.82, a1 = -kPi * 0.18;
  // A ring of radius 0.44 round (0, 0.18), limited to its lower part, with its lowest point at y =
  // -0.26. These angles lie between -pi and 0, so the comparison needs no wrapping.
  if (a > a0 && a < a1 && std::abs(r - 0.44) < 0.045) return ink;
  for (double end : {a0, a1}) {
    const double px = 0.44 * std::cos(end), py = 0.18 + 0.44 * std::sin(end);
    // The cap radius equals the arc's half width, so the round ends join it without a step.
    if (std::hypot(x - px, y - py) < 0.045) return ink;
  }
  return skin;
}

Rgba Saturn(const dvec3& d) {
  const double wobble = (Fbm(d * 3.0, 3) - 0.5) * 0.18;
  const double band = d.y + wobble;
  // Multiplying two waves of different frequency makes stripes of uneven width and strength, and
  // the product stays within -1 to 1, so the result stays within 0 to 1.
  const double stripes = 0.5 + 0.5 * std::sin(band * 19) * std::cos(band * 7 + 1.3);
  Rgba c = Mix(Rgb(0xF2D8A7), Rgb(0xD9955B), stripes);
  c = Mix(c, Rgb(0xB8684A), Edge(std::abs(band - 0.18), 0.05, 0.03) < 0.5 ? 0.45 : 0.0);
  // The sixth power keeps the pale tint near the poles: its weight is about 0.01 at height 0.5 and
  // 0.6 at the pole itself.
  return Mix(c, Rgb(0xFFF0D0), std::pow(std::abs(d.y), 6) * 0.6);
}

Rgba Earth(const dvec3& d) {
  // One noise value serves as terrain height: below 0.5 is sea, paler toward the coast, and above
  // it green land turns brown from 0.55 to 0.75. The layers that follow paint over it in order:
  // beach, ice, then cloud.
  const double land = Fbm(d * 2.2 + dvec3(3.1, 0.7, 1.9), 5);
  const Rgba deep = Rgb(0x1F5FC8), shallow = Rgb(0x3FA2F0);
  Rgba c = land < 0.5 ? Mix(deep, shallow, (land - 0.35) / 0.15)
                      : Mix(Rgb(0x4DB85A), Rgb(0x8A7A3E), (land - 0.55) / 0.2);
  if (land >= 0.5 && land < 0.515) c = Rgb(0xEBDCA0);  // beaches
  if (std::abs(d.y) > 0.86 + 0.06 * (Fbm(d * 5.0, 2) - 0.5)) c = Rgb(0xF4F8FF);
  const double cloud = Fbm(d * 3.5 + dvec3(11, 4, 2), 4);
  // Even the thickest cloud stops at 0.85, so some of the ground shows through.
  return Mix(c, Rgb(0xFFFFFF), Edge(cloud, 0.58, 0.08) * 0.85);
}

Rgba NeonBody(const dvec3& d) {
  return Mix(Rgb(0x1B2145), Rgb(0x2A1B4A), 0.5 + 0.5 * d.y);
}

Rgba NeonGlow(const dvec3& d) {
  // Black stands for no glow.
  const Rgba none = Rgb(0x000000);
  if (std::abs(d.y) < 0.045) return Rgb(0x3FF0FF);
  const double a = (Longitude(d) + kPi) / (2 * kPi) * 4;
  // Turns the distance to the nearest of four meridians into arc length. The last factor is the
  // circle's radius at this height (0.8 at y = 0.6), without which the lines would narrow toward
  // the poles.
  const double nearest = std::abs(a - std::round(a)) * (2 * kPi / 4) * std::sqrt(1 - d.y * d.y);
  if (nearest < 0.035 && std::abs(d.y) < 0.8) return Rgb(0xFF4FD8);
  for (double ring : {-0.55, 0.55})
    if (std::abs(d.y - ring) < 0.025) return Rgb(0x7A6BFF);
  return none;
}

// The lava's cracks: the borders between cells round scattered points.
double CrackDistance(const dvec3& d) {
  // The even points are pushed about by noise so that the cells look irregular, then normalized
  // back onto the sphere.
  static const auto cells = [] {
    std::vector<dvec3> points = EvenPoints(26);
    for (size_t i = 0; i < points.size(); ++i) {
      const dvec3 jitter(ValueNoise(dvec3(i * 3.1, 1.7, 0.3)) - 0.5,
                         ValueNoise(dvec3(0.9, i * 2.3, 4.1)) - 0.5,
                         ValueNoise(dvec3(5.2, 0.4, i * 1.9)) - 0.5);
      points[i] = glm::normalize(points[i] + jitter * 0.45);
    }
    return points;
  }();
  // Shifting the sampled point by noise bends the otherwise straight cell borders.
  const dvec3 q = glm::normalize(
      d + (dvec3(Fbm(d * 4.0, 3), Fbm(d * 4.0 + 7.0, 3), Fbm(d * 4.0 + 13.0, 3)) - 0.5) * 0.18);
  // Two points on the unit sphere are at most 2 apart, so 4 is larger than any real distance.
  double first = 4, second = 4;
  for (const dvec3& c : cells) {
    const double dist = glm::distance(q, c);
    if (dist < first) {
      // The old nearest becomes the second nearest. Distances 0.50, 0.40, 0.45 end as first 0.40
      // and second 0.45.
      second = first;
      first = dist;
    } else if (dist < second) {
      second = dist;
    }
  }
  // Zero on a border and growing into the cell. The 0.05 of that example makes LavaBody one tenth
  // rock and gives LavaGlow a heat of one third.
  return second - first;
}

Rgba LavaBody(const dvec3& d) {
  const double crack = CrackDistance(d);
  const Rgba rock = Mix(Rgb(0x2B1D1C), Rgb(0x4A3330), Fbm(d * 9.0, 3));
  return Mix(Rgb(0xB8321A), rock, Edge(crack, 0.07, 0.05));
}

Rgba LavaGlow(const dvec3& d) {
  const double crack = CrackDistance(d);
  // The glow fades out at 0.075, before the body becomes full rock at 0.095, so light stays inside
  // the cracks.
  const double heat = std::clamp(1 - crack / 0.075, 0.0, 1.0);
  return Mix(Rgb(0x000000), Mix(Rgb(0xFF4A10), Rgb(0xFFE27A), heat * heat), heat);
}

Rgba Bubblegum(const dvec3& d) {
  static const std::vector<dvec3> dots = EvenPoints(28);
  for (const dvec3& c : dots) {
    // Rounding can push the dot product just past 1, where acos returns NaN and the centre of a
    // dot would be missed.
    const double dist = std::acos(std::clamp(glm::dot(c, d), -1.0, 1.0));
    if (dist < 0.17) return Rgb(0xFFFFFF);
  }
  return Rgb(0xFF6FAE);
}

// The mirror ball's tiles, as (row, column) in latitude bands of roughly square tiles.
std::array<int, 2> DiscoTile(const dvec3& d, double& edge) {
  const double latitude = std::asin(std::clamp(d.y, -1.0, 1.0));
  constexpr int kRows = 14;
  const double rowF = (latitude + kPi / 2) / kPi * kRows;
  // The top pole gives exactly 14, which would be a row too many.
  const int row = std::min(kRows - 1, static_cast<int>(rowF));
  const double middle = (row + 0.5) / kRows * kPi - kPi / 2;
  // The equator is twice as long as the way from pole to pole, hence twice the rows: 28 columns
  // beside the equator. The rows at the poles would get 3 and are raised to 4.
  const int columns = std::max(4, static_cast<int>(std::round(2 * kRows * std::cos(middle))));
  const double colF = (Longitude(d) + kPi) / (2 * kPi) * columns;
  const int column = static_cast<int>(colF) % columns;
  const double fx = colF - std::floor(colF), fy = rowF - row;
  edge = std::min({fx, 1 - fx, fy, 1 - fy});
  return {row, column};
}

Rgba DiscoBody(const dvec3& d) {
  double edge = 0;
  const auto [row, column] = DiscoTile(d, edge);
  if (edge < 0.08) return Rgb(0x3A3F55);
  // The noise is sampled by tile number, not by direction, so each tile has one flat shade.
  const double shade = ValueNoise(dvec3(row * 1.37, column * 2.11, 0.5) * 3.0);
  const Rgba tint = Mix(Rgb(0xB9C2E8), Rgb(0xE8D9FF), ValueNoise(dvec3(column * 0.7, row * 0.9, 3.3) * 2.0));
  return Mix(Rgb(0x6D7594), tint, 0.35 + shade * 0.65);
}

Rgba DiscoGlow(const dvec3& d) {
  double edge = 0;
  const auto [row, column] = DiscoTile(d, edge);
  const double pick = ValueNoise(dvec3(row * 3.7, column * 5.3, 1.1) * 1.7);
  // The margin is wider than the body's 0.08 joint, so a lit tile keeps a dark border. Tiles that
  // pass `pick` glow from 0.1 up to full strength.
  if (edge < 0.12 || pick < 0.78) return Rgb(0x000000);
  return Mix(Rgb(0x000000), Rgb(0xFFFFFF), (pick - 0.78) / 0.22 * 0.9 + 0.1);
}

Rgba Peppermint(const dvec3& d) {
  // Five stripes per turn close at the back, and the height term slants them into a spiral.
  const double turn = (Longitude(d) + kPi) / (2 * kPi) * 5 + d.y * 1.6;
  const double f = turn - std::floor(turn);
  if (std::abs(d.y) > 0.96) return Rgb(0xFFFFFF);
  if (f < 0.38) return Rgb(0xE8243C);
  if (f < 0.44) return Rgb(0xFFB3BE);
  return Rgb(0xFFFFFF);
}

Rgba EightBall(const dvec3& d) {
  const Rgba black = Rgb(0x15161C);
  // Also keeps the divisions by d.z below away from zero and the number off the back.
  if (d.z < 0.5) return black;
  const double x = d.x / d.z, y = (d.y - 0.12) / d.z;  // a circle on the front, a little above centre
  const double r = std::hypot(x, y);
  if (r > 0.36) return black;
  const double upper = std::hypot(x, y - 0.1), lower = std::hypot(x, y + 0.095);
  // The 8 is two rings, the lower one larger, whose strokes overlap at the waist.
  if (std::abs(upper - 0.078) < 0.028 || std::abs(lower - 0.1) < 0.03) return Rgb(0x15161C);
  return Rgb(0xFAFAF5);
}

Rgba Watermelon(const dvec3& d) {
  // Dark green stripes that wander from pole to pole over the light rind.
  const double wander = (Fbm(d * 2.5 + dvec3(4, 1, 7), 3) - 0.5) * 1.4;
  // The wander comes from noise in space, which is continuous across the back, so the nine stripes
  // still meet there.
  const double a = (Longitude(d) + kPi) / (2 * kPi) * 9 + wander;
  const double f = a - std::floor(a);
  const Rgba light = Mix(Rgb(0x8BD64A), Rgb(0xA9E26A), Fbm(d * 6.0, 3));
  if (std::abs(d.y) > 0.95) return Rgb(0x5E9A34);
  return f < 0.45 ? Mix(Rgb(0x1F6B2A), Rgb(0x2E8A36), Fbm(d * 8.0, 2)) : light;
}

Rgba Tennis(const dvec3& d) {
  // The felt, and the one white seam that winds round the ball in two loops.
  const double lon = Longitude(d);
  // Zero on the seam, which climbs to about 32 degrees of latitude at the front and back and dips
  // as far below the equator at the sides.
  const double seam = d.y - 0.62 * std::cos(2 * lon) * std::sqrt(std::max(0.0, 1 - d.y * d.y));
  const Rgba felt = Mix(Rgb(0xC9E635), Rgb(0xDDF04A), Fbm(d * 14.0, 2));
  if (std::abs(seam) < 0.045) return Rgb(0xF4F6EA);
  if (std::abs(seam) < 0.06) return Mix(felt, Rgb(0x9DB52A), 0.6);
  return felt;
}

Rgba Moon(const dvec3& d) {
  // Grey dust with darker seas and craters, each with a light rim.
  static const auto craters = [] {
    std::vector<dvec3> points = EvenPoints(22);
    for (size_t i = 0; i < points.size(); ++i)
      points[i] = glm::normalize(points[i] + dvec3(ValueNoise(dvec3(i * 1.7, 0.3, 2.2)) - 0.5,
                                                   ValueNoise(dvec3(0.6, i * 2.9, 1.4)) - 0.5,
                                                   ValueNoise(dvec3(3.3, 0.8, i * 1.3)) - 0.5) *
                                                 0.5);
    return points;
  }();
  Rgba c = Mix(Rgb(0xB9BCC4), Rgb(0xDADCE2), Fbm(d * 7.0, 4));
  c = Mix(c, Rgb(0x8A8E99), Edge(Fbm(d * 1.8 + dvec3(2, 5, 1), 4), 0.56, 0.06) * 0.7);
  for (size_t i = 0; i < craters.size(); ++i) {
    const double size = 0.08 + 0.1 * ValueNoise(dvec3(i * 4.1, 1.9, 0.7));
    const double dist = std::acos(std::clamp(glm::dot(craters[i], d), -1.0, 1.0));
    // The inner 80 percent of the radius is the crater's floor and the rest its rim. Where craters
    // overlap, the earlier one in the list wins, because both tests return at once.
    if (dist < size * 0.8) return Mix(c, Rgb(0x7E828D), 0.55);
    if (dist < size) return Mix(c, Rgb(0xF0F1F4), 0.5);
  }
  return c;
}

Rgba Zebra(const dvec3& d) {
  // Black stripes that bend as they go round, thick and thin in turn.
  const double bend = (Fbm(d * 1.6 + dvec3(9, 2, 3), 3) - 0.5) * 2.2;
  const double stripe = std::sin((d.y + 0.35 * std::sin(Longitude(d) * 2) + bend * 0.3) * 18);
  // A threshold above zero makes the black stripes a little narrower than the white, about 45 to
  // 55.
  return stripe > 0.15 ? Rgb(0x17171C) : Rgb(0xF7F7F2);
}

Rgba Classic(const dvec3& d) {
  // A soft warm band round the middle, so a turning ball shows that it turns.
  return Mix(Rgb(0xFFFFFF), Rgb(0xFFE7A8), Edge(std::abs(d.y), 0.12, 0.04) < 0.5 ? 1.0 : 0.0);
}

}  // namespace

// The position in this table is the skin's id, used for the Hero_<id> names and for the prices in
// ShopItems.cpp. A new skin needs an entry at the same position there, and inserting one in the
// middle renumbers those after it. The table is built on the first call, and the returned
// reference stays valid.
const std::vector<SkinSpec>& Skins() {
  static const std::vector<SkinSpec> skins = {
      {"Classic", 0xFFC93C, 0.6f, 0, Classic, {}, 0, {0xFFC93C, 0xFF8A3D}, {0xFFC93C, 0xFFE08A}},
      {"Beach", 0xFFFFFF, 0.75f, 0, Beach, {}, 0, {0xFF4A5E, 0x3D8BFF}, {0xFF4A5E, 0x3D8BFF}},
      {"Football", 0xFFFFFF, 0.3f, 0, Football, {}, 0, {0xFFFFFF, 0x1E2230}, {0xE9EDF5, 0x1E2230}},
      {"Smiley", 0xFFFFFF, 0.25f, 0, Smiley, {}, 0, {0xFFD23F, 0xFF7A7A}, {0xFFD23F, 0xFF9A5A}},
      {"Saturn", 0xFFFFFF, 0.2f, 0, Saturn, {}, 0xE6CFA0, {0xF2D8A7, 0xD9955B}, {0xE6B277, 0xF2D8A7}},
      {"Earth", 0xFFFFFF, 0.55f, 0, Earth, {}, 0, {0x3FA2F0, 0x4DB85A}, {0x3FA2F0, 0x4DB85A}},
      {"Neon", 0xFFFFFF, 0.9f, 0x0A0A1E, NeonBody, NeonGlow, 0, {0x3FF0FF, 0xFF4FD8}, {0x3FF0FF, 0xFF4FD8}},
      {"Lava", 0xFFFFFF, 0.15f, 0, LavaBody, LavaGlow, 0, {0xFF6A1A, 0x2B1D1C}, {0xFF5A1A, 0xFFC24A}},
      {"Bubblegum", 0xFFFFFF, 0.35f, 0, Bubblegum, {}, 0, {0xFF6FAE, 0xFFFFFF}, {0xFF6FAE, 0xFFB3D4}},
      {"Disco",
       0xFFFFFF,
       1.0f,
       0x101018,
       DiscoBody,
       DiscoGlow,
       0,
       {0xDDE3FF, 0xB58CFF},
       {0xC9D0F0, 0xFFFFFF}},
      {"Peppermint", 0xFFFFFF, 0.9f, 0, Peppermint, {}, 0, {0xE8243C, 0xFFFFFF}, {0xE8243C, 0xFFB3BE}},
      {"EightBall", 0xFFFFFF, 1.0f, 0, EightBall, {}, 0, {0x15161C, 0xFAFAF5}, {0x2A2C38, 0xFAFAF5}},
      {"Watermelon", 0xFFFFFF, 0.5f, 0, Watermelon, {}, 0, {0x2E8A36, 0xFF4A5E}, {0xFF4A5E, 0x8BD64A}},
      {"Tennis", 0xFFFFFF, 0.1f, 0, Tennis, {}, 0, {0xC9E635, 0xF4F6EA}, {0xC9E635, 0xF4F6EA}},
      {"Moon", 0xFFFFFF, 0.15f, 0, Moon, {}, 0, {0xB9BCC4, 0x7E828D}, {0xDADCE2, 0x8A8E99}},
      {"Zebra", 0xFFFFFF, 0.45f, 0, Zebra, {}, 0, {0x17171C, 0xF7F7F2}, {0x2A2A30, 0xF7F7F2}},
  };
  return skins;
}

}  // namespace heroart
