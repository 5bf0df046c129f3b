// Small value types of the engine: vectors, quaternion, colour, rectangle, bounds.
#pragma once
#include <climits>
#include <algorithm>
#include <cmath>
#include <cstdint>

// Scalar helpers that the vector, rotation and colour types below build on, chiefly Clamp01 for
// their interpolation and the degree factors for angles.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Epsilon = 1e-6f;
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // Counts (balls, scores) that stop at the int's ends instead of wrapping.
    static int AddClamped(int a, int b) {
        int r;
        // A sum can overflow only when both operands have the same sign, so b alone tells which
        // end was passed: INT_MAX + 1 gives INT_MAX, INT_MIN + -1 gives INT_MIN.
        return __builtin_add_overflow(a, b, &r) ? (b > 0 ? INT_MAX : INT_MIN) : r;
    }
    static int MulClamped(int a, int b) {
        int r;
        // Overflow needs two nonzero factors, so equal signs mean the true product was too large
        // and opposite signs too small: 100000 * -100000 gives INT_MIN.
        return __builtin_mul_overflow(a, b, &r) ? ((a > 0) == (b > 0) ? INT_MAX : INT_MIN) : r;
    }
    static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works with a above b: InverseLerp(10, 0, 4) is -6 / -10 = 0.6. Equal ends would divide
    // by zero, so they give 0.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
    // The tolerance is relative for large values and has a floor of 8e-6 near zero; the two meet
    // at magnitude 8, and around 1000 it is about 0.001.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
    }
    // Rounds half to even, as the game's gate numbers expect.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches
    // rounding that would land just outside the range. length must be positive.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
    static float PingPong(float t, float length) {
        // Folds a double-length cycle around its middle: with length 3, t = 5 stays 5 and gives 3
        // - 2 = 1, on the way back down.
        t = Repeat(t, length * 2.f);
        return length - std::fabs(t - length);
    }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 1e-5 or less become zero, which avoids dividing by zero and blowing up
    // noise; callers must expect a zero direction.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
inline Vector2 operator*(float s, const Vector2& v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.f) {}
    explicit operator Vector2() const { return {x, y}; }
    Vector2 xy() const { return {x, y}; }
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the operands flips the sign: right x up gives forward.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at the
        // target, and the division below would be 0 / 0.
        if (m <= maxDelta || m == 0.f) return target;
        return cur + d / m * maxDelta;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
};
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Rotation. The game mostly turns things about z, but the camera and the
// final bucket's field tilt in 3D, so rotations are full quaternions.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // In a * b the rotation b is applied first, then a, so the operands can't be swapped.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(const Vector3& v) const {
        // v' = q v q^-1, expanded
        Vector3 u{x, y, z};
        // Holds for unit quaternions only. For 90 degrees about z and v = (1, 0, 0), u is (0, 0,
        // 0.707) and t is (0, 1.414, 0); the result is (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1,
        // 0).
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    // Negating the vector part inverts a rotation only at unit length; call normalized first on a
    // quaternion that may have drifted.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 a = axis.normalized();
        // Half the angle, because rotating a vector applies the quaternion twice, once on each
        // side; the axis may have any length above the normalized cut-off.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Z, then X, then Y, in degrees, as the usual euler convention of game engines.
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    Vector3 eulerAngles() const {
        // Inverse of Euler(): Y * X * Z.
        float sinx = 2.f * (w * x - y * z);
        // Rounding can push the sine slightly past 1, where asin returns NaN.
        sinx = Mathf::Clamp(sinx, -1.f, 1.f);
        float ex = std::asin(sinx);
        float ey, ez;
        // Near x = +-90 degrees (within about 0.8) the y and z turns share an axis and can't be
        // told apart, so the other branch puts the whole turn into y and sets z to 0. The angles
        // may therefore differ from those given to Euler while describing nearly the same
        // rotation.
        if (std::fabs(sinx) < 0.9999f) {
            ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
            ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
        } else {
            ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
            ez = 0.f;
        }
        // fmod keeps the sign of its input, so negatives are shifted up a full turn: -90 gives
        // 270.
        auto wrap = [](float deg) { deg = std::fmod(deg, 360.f); return deg < 0 ? deg + 360.f : deg; };
        return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
    }
    // Angle about z for rotations that only turn in the plane, in degrees.
    float zAngle() const { return 2.f * std::atan2(z, w) * Mathf::Rad2Deg; }
    static Quaternion Slerp(const Quaternion& a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // q and -q are the same rotation; flipping b when the dot product is negative takes the
        // shorter way round.
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        // Almost equal rotations make sin(th) close to zero and the division below unstable, so
        // they are blended linearly and brought back to unit length.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
        }
        float th = std::acos(d), s = std::sin(th);
        // The weights keep the turning speed constant. For rotations 90 degrees apart th is 45
        // degrees, and at t = 0.5 both weights are 0.383 / 0.707 = 0.541.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // From 0xRRGGBB.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.f) {
        // 0xFF8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0. Bits above the low 24 are
        // ignored; alpha comes from its own argument.
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Edges count as inside, so a point on the shared side of two touching rectangles is in both;
    // a negative width or height contains nothing.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// Axis-aligned box in world space.
struct Bounds {
    Vector3 center, extents;
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // extents must be set first because center is derived from it: 2 to 6 gives extents 2 and
    // center 4.
    void SetMinMax(const Vector3& mn, const Vector3& mx) { extents = (mx - mn) * 0.5f; center = mn + extents; }
    // A default Bounds is a point at the origin, so growing one also takes in the origin; start
    // from a box at the first point to enclose just the points.
    void Encapsulate(const Vector3& p) {
        Vector3 mn = min(), mx = max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    // Two opposite corners are enough, since the box is axis-aligned.
    void Encapsulate(const Bounds& b) { Encapsulate(b.min()); Encapsulate(b.max()); }
    bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
};
