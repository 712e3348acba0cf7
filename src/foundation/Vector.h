/*
 * Small value types for positions, sizes and offsets, with arithmetic done component by component.
 * The operators take copies and return a new value, so no operand changes. A Vector2 turns into a
 * Vector3 implicitly, while the way back has to be asked for with XY(), because it drops z.
 */
#pragma once

#include <cmath>

namespace pomerel {

// Positions in board or screen units.
struct Vector2 {
    float x = 0;
    float y = 0;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr Vector2 operator*(float k, Vector2 a) { return {a.x * k, a.y * k}; }
    // Compares floats exactly: positions reached by different arithmetic may differ in the last
    // bits and count as unequal.
    friend constexpr bool operator==(Vector2, Vector2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Has to be spelled out, since the other constructors suppress the implicit one.
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Lets mixed sums work: Vector3(1, 2, 3) + Vector2{1, 1} gives (2, 3, 3).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: a 2-D position is a 3-D one at z 0

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend constexpr Vector3 operator*(float k, Vector3 a) { return {a.x * k, a.y * k, a.z * k}; }
    friend constexpr bool operator==(Vector3, Vector3) = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Sizes and positions in whole cells.
struct Vector2Int {
    int x = 0;
    int y = 0;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

}  // namespace pomerel
