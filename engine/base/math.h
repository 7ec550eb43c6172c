// Plain value types of the engine: points, sizes, rectangles, colours and the
// 3x3 matrix that carries every node transform (affine, or projective for the
// three-axis rotation).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;

inline float degreesToRadians(float d) {
  return d * kPi / 180.0f;
}

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr bool operator==(const Vec3&) const = default;
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width * 0.5f; }
  float midY() const { return origin.y + size.height * 0.5f; }
  // Edges included, so a touch on the border of a button counts.
  bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  bool intersectsRect(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

namespace colors {
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kGreen{0, 255, 0};
constexpr Color3B kYellow{255, 255, 0};
}  // namespace colors

// Row-major 3x3 matrix acting on column vectors (x, y, 1). Affine transforms keep
// the last row at (0, 0, 1); a three-axis rotation puts a perspective term there.
struct Mat3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Mat3 identity() { return {}; }
  static Mat3 translation(float tx, float ty) {
    Mat3 r;
    r.m[0][2] = tx;
    r.m[1][2] = ty;
    return r;
  }
  static Mat3 scale(float sx, float sy) {
    Mat3 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    return r;
  }
  // Clockwise on screen (y points up), in degrees.
  static Mat3 rotationClockwise(float degrees) {
    const float a = degreesToRadians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    Mat3 r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
  }

  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }

  Vec2 apply(Vec2 p) const {
    const float x = m[0][0] * p.x + m[0][1] * p.y + m[0][2];
    const float y = m[1][0] * p.x + m[1][1] * p.y + m[1][2];
    const float w = m[2][0] * p.x + m[2][1] * p.y + m[2][2];
    if (w == 1.0f) return {x, y};
    if (std::fabs(w) < 1e-12f) return {x * 1e12f, y * 1e12f};
    return {x / w, y / w};
  }

  // Inverse; a singular matrix (a node scaled to 0) gives a matrix that maps
  // everything far away, so nothing can be hit through it.
  Mat3 inverse() const;

  // The upright box around the rectangle (0, 0)..size once transformed.
  Rect boxAround(Size size) const;
};

}  // namespace engine
