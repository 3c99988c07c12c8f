// SphereTexture: paints a ball's texture by the direction each texel shows on the sphere, so patterns
// (stripes, spots, faces, planets) come out undistorted on the engine's sphere mesh: u goes round the
// vertical axis from +x, v from the bottom pole (0) to the top (1). Each texel averages a 3×3 grid of
// directions, which anti-aliases the edges of the patterns.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "../sprite/Canvas.h"

namespace heroart {

inline constexpr double kPi = 3.14159265358979323846;

// The colour of the ball at a unit direction (y up, +z toward the camera, x to its right).
using SpherePainter = std::function<sprite::Rgba(const glm::dvec3& direction)>;

// The texture as PNG bytes, `width` × `width / 2` texels.
std::string PaintSphere(const SpherePainter& painter, int width);

// The direction a texture coordinate shows on the sphere mesh.
glm::dvec3 SphereDirection(double u, double v);

// Smooth value noise in 0..1 over 3D space (the same every run), and its sum over octaves.
double ValueNoise(const glm::dvec3& p);
double Fbm(const glm::dvec3& p, int octaves);

}  // namespace heroart
