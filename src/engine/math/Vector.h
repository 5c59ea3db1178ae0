/*
 * Plain value types for positions, grid cells and colours, with componentwise arithmetic and no
 * checks. A Vector2 turns into a Vector3 implicitly, with depth 0, so flat and deep positions mix
 * in one expression; the way back has to be written out. Equality compares floats exactly, so two
 * results reached by different roundings can differ.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
  friend Vector2 operator*(float k, Vector2 a) { return a * k; }
  friend bool operator==(Vector2, Vector2) = default;
};

// A cell of a grid, or a size counted in cells.
struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(Vector2Int, Vector2Int) = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  // Has to be declared because the constructors below suppress the implicit one; the fields'
  // initialisers still make it all zeros.
  Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend bool operator==(Vector3, Vector3) = default;
  // Unclamped linear interpolation, as tweens with overshooting eases need.
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Defaults to opaque white, unlike the vectors, which start at zero.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(Color, Color) = default;
};

}  // namespace engine
