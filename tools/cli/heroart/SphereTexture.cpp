/*
 * Turns a painter, a function from direction to colour, into a PNG wrapped round a sphere, and
 * supplies the repeatable noise that recipes use. PaintSphere maps nine points of each texel
 * through SphereDirection and averages the painter's answers; ValueNoise blends hashed lattice
 * corners, and Fbm layers it.
 */
#include "SphereTexture.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace heroart {

namespace {

double Hash(int x, int y, int z) {
  // Unsigned arithmetic wraps by definition, so negative coordinates and large products stay
  // repeatable.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<double>(h & 0xffffff) / static_cast<double>(0xffffff);
}

double Smooth(double t) {
  // Flat at 0 and 1, so the noise shows no creases where lattice cells meet.
  return t * t * (3 - 2 * t);
}

uint8_t Byte(double v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

glm::dvec3 SphereDirection(double u, double v) {
  // v runs from the bottom pole at 0 to the top at 1; on the equator u = 0 is +x, 0.25 is -z and
  // 0.75 is +z.
  const double polar = v * kPi, angle = u * 2 * kPi;
  return {std::cos(angle) * std::sin(polar), -std::cos(polar), -std::sin(angle) * std::sin(polar)};
}

std::string PaintSphere(const SpherePainter& painter, int width) {
  const int height = width / 2;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  constexpr int kGrid = 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kGrid; ++sy) {
        for (int sx = 0; sx < kGrid; ++sx) {
          const double u = (x + (sx + 0.5) / kGrid) / width;
          const double v = 1 - (y + (sy + 0.5) / kGrid) / height;  // image rows start at the top
          const sprite::Rgba c = painter(SphereDirection(u, v));
          // Colours are weighted by alpha so that transparent samples don't tint the edge: one
          // opaque red sample among nine gives pure red with alpha 28.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      const double n = kGrid * kGrid;
      p[0] = Byte(a > 0 ? r / a : 0);
      p[1] = Byte(a > 0 ? g / a : 0);
      p[2] = Byte(a > 0 ? b / a : 0);
      p[3] = Byte(a / n);
    }
  }
  return sprite::EncodePng(rgba, width, height);
}

double ValueNoise(const glm::dvec3& p) {
  // Floor, not a cast, so that -0.3 lies in cell -1 at 0.7 and the noise stays continuous across
  // zero.
  const glm::dvec3 f = glm::floor(p);
  const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
  const double tx = Smooth(p.x - f.x), ty = Smooth(p.y - f.y), tz = Smooth(p.z - f.z);
  auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  const double x00 = lerp(Hash(x, y, z), Hash(x + 1, y, z), tx);
  const double x10 = lerp(Hash(x, y + 1, z), Hash(x + 1, y + 1, z), tx);
  const double x01 = lerp(Hash(x, y, z + 1), Hash(x + 1, y, z + 1), tx);
  const double x11 = lerp(Hash(x, y + 1, z + 1), Hash(x + 1, y + 1, z + 1), tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

double Fbm(const glm::dvec3& p, int octaves) {
  double sum = 0, weight = 0.5, total = 0;
  glm::dvec3 q = p;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(q) * weight;
    total += weight;
    weight *= 0.5;
    // The uneven factor and the offset keep the layers' lattices from lining up.
    q = q * 2.03 + glm::dvec3(17.1, 5.3, 9.7);
  }
  // Dividing by the weights used (0.875 for three octaves) keeps the result within 0 to 1; at
  // least one octave is needed.
  return sum / total;
}

}  // namespace heroart
