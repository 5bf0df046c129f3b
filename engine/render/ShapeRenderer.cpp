/*
 * Draws a shape from its parameters as coloured triangles and reports how far it reaches. Draw
 * takes the object's frame and tinted colour, applies the scale itself, builds points and indices
 * in the shared Scratch and passes them to RenderContext::EmitLocal. Balls use cached unit meshes
 * instead and, outside the shadow pass, write to the device directly. Light is baked into the
 * vertex colours from fixed directions. bounds and cullRadius both start from scaledRect, which
 * must follow the same scaling rules as Draw, or the reported extent would not fit the drawing.
 */
#include "engine/render/ShapeRenderer.h"

#include <map>

#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Tessellate.h"

namespace {
// Light comes from the top-left, a little in front.
const Vector3 kLight = Vector3(-0.45f, 0.55f, 0.70f).normalized();
// Close to unit length (about 0.996), so the strength given to LightFromNormals is nearly the real
// swing in brightness.
const Vector2 kLight2D = Vector2(-0.55f, 0.83f);

// A unit sphere seen from the front: rings around the highlight so the
// highlight is smooth, shading from a Lambert term and a small specular.
struct SphereMesh {
    // Point 0 is the highlight, followed by seg points for each ring from the inside out, then the
    // optional feather ring. light, alpha and colours run parallel to pts.
    std::vector<Vector2> pts;
    std::vector<float> light, alpha;
    std::vector<int> idx;
    // Colours for the last material colour, so thousands of balls of one
    // material do not shade every vertex again.
    Color cachedFor = Color(-1, -1, -1, -1);
    // Empty until the first lit draw; cachedFor starts with negative channels, so an ordinary
    // colour differs from it and triggers the fill.
    std::vector<RGBA8> colours;
};

// With seg = 8 the mesh has 1 + 3 * 8 = 25 points and 40 triangles, or 33 and 56 with the feather
// ring. DrawSphere's shadow path relies on the feather parts coming last, so that it can leave
// them off.
SphereMesh BuildSphere(int seg, float specular, bool feather) {
    SphereMesh m;
    const Vector2 h(-0.30f, 0.34f);
    const float rings[] = {0.42f, 0.78f, 1.f};
    m.pts.push_back(h);
    for (float t : rings)
        for (int i = 0; i < seg; ++i) {
            float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
            Vector2 rim(std::cos(a), std::sin(a));
            // Slides from the highlight at t = 0 to the unit circle at t = 1: the inner rings sit
            // off-centre while the last one is the true outline.
            m.pts.push_back(h * (1.f - t) + rim * t);
        }
    if (feather)
        for (int i = 0; i < seg; ++i) {
            float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
            m.pts.push_back(Vector2(std::cos(a), std::sin(a)) * 1.05f);
        }
    // The direction halfway between the light and the viewer at (0, 0, 1); the shine peaks where
    // the normal points along it.
    Vector3 half = (kLight + Vector3(0, 0, 1)).normalized();
    for (size_t k = 0; k < m.pts.size(); ++k) {
        Vector2 p = m.pts[k];
        // Feather points lie at 1.05, outside the sphere. The clamp keeps the square root's
        // argument from going negative and gives them a rim normal.
        float d2 = std::min(p.sqrMagnitude(), 1.f);
        Vector3 n(p.x, p.y, std::sqrt(1.f - d2));
        n = n.normalized();
        float diff = std::max(0.f, Vector3::Dot(n, kLight));
        float shine = std::pow(std::max(0.f, Vector3::Dot(n, half)), 28.f) * specular;
        m.light.push_back(0.38f + 0.70f * diff + shine);
        // Index 3 * seg is the last point of the rim; the feather points after it are transparent,
        // so the edge fades out over that band.
        m.alpha.push_back(k > static_cast<size_t>(3 * seg) ? 0.f : 1.f);
    }
    // Centre fan, then the bands between rings.
    for (int i = 0; i < seg; ++i) m.idx.insert(m.idx.end(), {0, 1 + i, 1 + (i + 1) % seg});
    int bands = feather ? 3 : 2;
    for (int r = 0; r < bands; ++r) {
        // First points of the inner and the outer ring of this band; j wraps round so that the
        // last quad closes on the first.
        int a0 = 1 + r * seg, b0 = 1 + (r + 1) * seg;
        for (int i = 0; i < seg; ++i) {
            int j = (i + 1) % seg;
            m.idx.insert(m.idx.end(), {a0 + i, b0 + i, b0 + j});
            m.idx.insert(m.idx.end(), {a0 + i, b0 + j, a0 + j});
        }
    }
    return m;
}

// Builds a mesh once per combination of segments, feather and pin. The feather flag sits in the
// low bit of the key, so 12 segments give 24 plain and 25 feathered. Map nodes do not move, so the
// returned reference stays valid when other meshes are added.
SphereMesh& Sphere(int seg, bool pin, bool feather) {
    static std::map<std::pair<int, bool>, SphereMesh> cache;
    auto key = std::make_pair(seg * 2 + (feather ? 1 : 0), pin);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, BuildSphere(seg, pin ? 0.35f : 0.85f, feather)).first;
    return it->second;
}

// A sphere looks the same from every side: it is drawn facing the camera,
// whatever the object's rotation (balls carry a random 3D orientation and
// turn with their bodies), so its outline is a circle and its highlight
// stays on the side the light comes from. Drawn in the object's own plane,
// a tilted ball would show as an ellipse, edge-on as a sliver.
void DrawSphere(RenderContext& ctx, const ObjectFrame& object, float radius, const Color& c, bool pin) {
    ObjectFrame f = object;
    f.axisX = Vector3(1.f, 0.f, 0.f);
    f.axisY = Vector3(0.f, 1.f, 0.f);
    // radius already includes the object's scale, so this is the ball's radius on screen at its
    // own depth. It can lower the segment count from the quality setting but not raise it.
    float px = radius * ctx.PixelsPerUnit(f.origin.z);
    // Small balls need fewer vertices; the soft rim only shows on big ones.
    int seg = QualitySettings::circleSegments();
    if (px < 6.f) seg = std::min(seg, 8);
    else if (px < 13.f) seg = std::min(seg, 12);
    bool feather = px >= 13.f && QualitySettings::GetQualityLevel() >= 3;
    SphereMesh& m = Sphere(seg, pin, feather);
    if (ctx.shadowPass) {
        // The silhouette only: one flat disc.
        static thread_local std::vector<Vector2> pts;
        pts.clear();
        for (int i = 0; i <= 3 * seg; ++i) pts.push_back(m.pts[static_cast<size_t>(i)] * radius);
        // These counts cover the centre fan and two bands, and so stop at the rim even for a
        // feathered mesh: 25 points and 40 triangles for seg = 8.
        ctx.EmitLocal(f, pts.data(), 3 * seg + 1, m.idx.data(), static_cast<int>(5 * seg * 3), ctx.Tint(c));
        return;
    }
    // The cache holds one colour per mesh, so balls of two colours drawn in turn on the same mesh
    // are shaded again each time.
    if (!(m.cachedFor == c)) {
        m.colours.resize(m.pts.size());
        for (size_t i = 0; i < m.pts.size(); ++i) {
            Color k = RenderContext::Shade(c, m.light[i]);
            k.a *= m.alpha[i];
            m.colours[i] = RGBA8::From(k);
        }
        m.cachedFor = c;
    }
    int base = 0;
    Vertex2D* v = ctx.device.Append(static_cast<int>(m.pts.size()), base);
    for (size_t i = 0; i < m.pts.size(); ++i) {
        Vector2 p = m.pts[i] * radius;
        Vector2 s = ctx.ToScreen(f.origin + f.axisX * p.x + f.axisY * p.y);
        const RGBA8& col = m.colours[i];
        v[i] = {s.x, s.y, col.r, col.g, col.b, col.a, 0.f, 0.f};
    }
    // Mesh indices count from 0 and are shifted by the base that Append sets.
    for (size_t i = 0; i < m.idx.size(); i += 3) ctx.device.Tri(base + m.idx[i], base + m.idx[i + 1], base + m.idx[i + 2]);
}

struct Scratch {
    std::vector<Vector2> pts, normals;
    std::vector<float> light;
    std::vector<int> idx;
    void Clear() { pts.clear(); normals.clear(); light.clear(); idx.clear(); }
};
// One set of buffers serves successive draws, so the vectors keep their capacity. Draw must Clear
// it before filling, and the contents last just until the next shape.
Scratch& S() {
    static Scratch s;
    return s;
}

// Fills `light` from the outward direction of each point: lit top-left, dark bottom-right.
void LightFromNormals(Scratch& s, float strength, float centre) {
    s.light.resize(s.pts.size());
    for (size_t i = 0; i < s.pts.size(); ++i) {
        // A missing or zero normal means there is no direction, and the point takes the centre
        // value. With strength 0.14 the others range from about 0.86 facing away from the light to
        // 1.14 facing it.
        Vector2 n = i < s.normals.size() ? s.normals[i] : Vector2{};
        s.light[i] = n == Vector2{} ? centre : 1.f + Vector2::Dot(n.normalized(), kLight2D) * strength;
    }
}

// Works from the radius as seen on screen. Callers use the result as it is for a box corner, times
// 2 for a stroke and times 4 for a full circle.
int ArcSegments(RenderContext& ctx, const ObjectFrame& f, float radius) {
    return Tessellate::CornerSegments(radius * ctx.PixelsPerUnit(f.origin.z));
}
}  // namespace

Rect ShapeRenderer::localRect() const {
    if (shape == Shape::Segment) {
        float t = thickness * 0.5f;
        float x0 = std::min(from.x, to.x), y0 = std::min(from.y, to.y);
        float x1 = std::max(from.x, to.x), y1 = std::max(from.y, to.y);
        return Rect(x0 - t, y0 - t, x1 - x0 + 2 * t, y1 - y0 + 2 * t);
    }
    if (shape == Shape::Ball || shape == Shape::Disc || shape == Shape::Pin) return Rect(-size.x * 0.5f, -size.x * 0.5f, size.x, size.x);
    return Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
}

// Scales from, to and size but not thickness: a segment from x = -0.5 to 0.5 with thickness 0.2 at
// scale 4 spans -2.1 to 2.1. Absolute scales keep the minimum below the maximum on a mirrored
// object, and Draw takes them the same way.
Rect ShapeRenderer::scaledRect() const {
    Vector3 sc = transform()->lossyScale();
    float sx = std::fabs(sc.x), sy = std::fabs(sc.y);
    if (shape == Shape::Segment) {
        float t = thickness * 0.5f;
        float x0 = std::min(from.x, to.x) * sx, y0 = std::min(from.y, to.y) * sy;
        float x1 = std::max(from.x, to.x) * sx, y1 = std::max(from.y, to.y) * sy;
        return Rect(x0 - t, y0 - t, x1 - x0 + 2 * t, y1 - y0 + 2 * t);
    }
    if (shape == Shape::Ball || shape == Shape::Disc || shape == Shape::Pin) {
        float r = size.x * 0.5f * sx;
        return Rect(-r, -r, 2 * r, 2 * r);
    }
    return Rect(-size.x * 0.5f * sx, -size.y * 0.5f * sy, size.x * sx, size.y * sy);
}

// Turns the four corners of the flat extent into world space and wraps an axis-aligned box round
// them. It starts from the first corner so that the world origin is not drawn into the box.
Bounds ShapeRenderer::bounds() const {
    Rect r = scaledRect();
    const Transform* t = transform();
    Quaternion q = t->rotation();
    Vector3 p = t->position();
    Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}};
    Bounds b(p + q * corners[0], Vector3::zero());
    for (int i = 1; i < 4; ++i) b.Encapsulate(p + q * corners[i]);
    return b;
}

// Distance from the object's origin to the farthest corner, which rotation does not change. Both
// sides of each axis are compared because a segment need not be centred: from (0, 0) to (3, 4)
// with thickness 0.2 at scale 1 it is sqrt(9.61 + 16.81), about 5.14.
float ShapeRenderer::cullRadius() const {
    Rect r = scaledRect();
    float ex = std::max(std::fabs(r.xMin()), std::fabs(r.xMax())), ey = std::max(std::fabs(r.yMin()), std::fabs(r.yMax()));
    return std::sqrt(ex * ex + ey * ey);
}

void ShapeRenderer::Draw(RenderContext& ctx) {
    ObjectFrame f = ctx.Frame(transform());
    const Color base = FinalColor();
    const Color c = ctx.Tint(base);
    if (c.a <= 0.f) return;
    const float sx = std::fabs(f.scale.x), sy = std::fabs(f.scale.y);
    Scratch& s = S();
    s.Clear();
    switch (shape) {
        case Shape::Ball:
            DrawSphere(ctx, f, size.x * 0.5f * sx, c, false);
            return;
        case Shape::Pin: {
            // A peg seen from the front, flat so that it never passes for a
            // ball: a dark rim, its cap in its colour, a small glint.
            const float r = size.x * 0.5f * sx;
            const int seg = std::max(QualitySettings::circleSegments(), ArcSegments(ctx, f, r) * 4);
            ObjectFrame facing = f;
            facing.axisX = Vector3(1.f, 0.f, 0.f);
            facing.axisY = Vector3(0.f, 1.f, 0.f);
            const struct {
                Vector2 centre;
                float radius, light;
            } rings[] = {{{0.f, 0.f}, 1.f, 0.5f}, {{0.f, 0.f}, 0.74f, 1.f}, {{-0.28f, 0.28f}, 0.2f, 1.45f}};
            // Painted from back to front. The glint reaches about 0.4 + 0.2 = 0.6 from the centre,
            // within the cap's 0.74. The first disc already covers the outline, so the shadow pass
            // stops after it.
            for (const auto& ring : rings) {
                if (ctx.shadowPass && ring.radius < 1.f) break;
                // The discs are emitted one by one, with indices that refer to their own points,
                // so the buffers start again.
                s.Clear();
                for (int i = 0; i < seg; ++i) {
                    float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
                    s.pts.push_back((ring.centre + Vector2(std::cos(a), std::sin(a)) * ring.radius) * r);
                }
                Tessellate::Fan(s.pts, s.idx, 0, seg);
                const Color k = ctx.shadowPass ? c : RenderContext::Shade(c, ring.light);
                ctx.EmitLocal(facing, s.pts.data(), static_cast<int>(s.pts.size()), s.idx.data(), static_cast<int>(s.idx.size()), k);
            }
            return;
        }
        case Shape::Disc: {
            float r = size.x * 0.5f * sx;
            // The quality setting is a lower limit; a disc that is large on screen gets more
            // segments to keep its edge round.
            int seg = std::max(QualitySettings::circleSegments(), ArcSegments(ctx, f, r) * 4);
            for (int i = 0; i < seg; ++i) {
                float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
                s.pts.push_back({std::cos(a) * r, std::sin(a) * r});
            }
            Tessellate::Fan(s.pts, s.idx, 0, seg);
            ctx.EmitLocal(f, s.pts.data(), static_cast<int>(s.pts.size()), s.idx.data(), static_cast<int>(s.idx.size()), c);
            return;
        }
        case Shape::Box:
        case Shape::Blade: {
            Vector2 h(size.x * 0.5f * sx, size.y * 0.5f * sy);
            // Half the shorter side turns a blade's ends into half circles. cornerRadius is used
            // unscaled.
            float r = shape == Shape::Blade ? std::min(h.x, h.y) : cornerRadius;
            Tessellate::RoundedRect({}, h, r, ArcSegments(ctx, f, r), s.pts);
            int n = static_cast<int>(s.pts.size());
            // Outward directions of the outline points for the light.
            for (auto& p : s.pts) {
                // inner is the nearest point of the box shrunk by r. For h = (1, 0.5) and r =
                // 0.15, a point at (1, 0) has inner (0.85, 0) and direction (0.15, 0). With r = 0
                // the difference vanishes, and the direction from the centre in units of the half
                // sizes takes over.
                Vector2 inner(Mathf::Clamp(p.x, -h.x + r, h.x - r), Mathf::Clamp(p.y, -h.y + r, h.y - r));
                Vector2 d = p - inner;
                s.normals.push_back(d.sqrMagnitude() > 1e-12f ? d : Vector2(p.x / std::max(h.x, 1e-4f), p.y / std::max(h.y, 1e-4f)));
            }
            Tessellate::Fan(s.pts, s.idx, 0, n);
            // A zero normal after those of the outline, which LightFromNormals turns into the
            // centre brightness, 1.06.
            s.normals.push_back({});
            if (shaded) {
                LightFromNormals(s, shape == Shape::Blade ? 0.22f : 0.14f, 1.06f);
                ctx.EmitLocal(f, s.pts.data(), static_cast<int>(s.pts.size()), s.idx.data(), static_cast<int>(s.idx.size()), c, s.light.data());
            } else {
                ctx.EmitLocal(f, s.pts.data(), static_cast<int>(s.pts.size()), s.idx.data(), static_cast<int>(s.idx.size()), c);
            }
            return;
        }
        case Shape::Segment: {
            // The end points scale with the object but the thickness does not, so a stretched wall
            // stays equally thick.
            Vector2 a(from.x * sx, from.y * sy), b(to.x * sx, to.y * sy);
            std::vector<Vector2> line{a, b};
            Tessellate::Stroke(line, thickness * 0.5f, ArcSegments(ctx, f, thickness * 0.5f) * 2, s.pts, s.normals, s.idx);
            LightFromNormals(s, 0.18f, 1.08f);
            ctx.EmitLocal(f, s.pts.data(), static_cast<int>(s.pts.size()), s.idx.data(), static_cast<int>(s.idx.size()), c, s.light.data());
            return;
        }
        case Shape::Cup:
        case Shape::Bucket: {
            Vector2 h(size.x * 0.5f * sx, size.y * 0.5f * sy);
            float t = thickness * 0.5f;
            // With a half width of 1, a taper of 0.2 gives a floor half width of 0.8. Clamping
            // keeps the floor from turning inside out.
            float bottomHalf = shape == Shape::Bucket ? h.x * (1.f - Mathf::Clamp01(taper)) : h.x;
            // The centre line of the walls: down the left, across the floor and up the right. It
            // is moved in by half the thickness so that the walls stay within size.
            std::vector<Vector2> line{{-h.x + t, h.y - t}, {-bottomHalf + t, -h.y + t}, {bottomHalf - t, -h.y + t}, {h.x - t, h.y - t}};
            // The inside, faintly tinted, behind the walls.
            if (interiorAlpha > 0.f && !ctx.shadowPass) {
                // The corners lie on the centre line, so the walls drawn afterwards cover the
                // edges of the tint.
                Vector2 in[4] = {line[0], line[1], line[2], line[3]};
                const int q[6] = {0, 1, 2, 0, 2, 3};
                ctx.EmitLocal(f, in, 4, q, 6, c.WithAlpha(c.a * interiorAlpha));
            }
            Tessellate::Stroke(line, t, ArcSegments(ctx, f, t) * 2, s.pts, s.normals, s.idx);
            LightFromNormals(s, 0.18f, 1.08f);
            ctx.EmitLocal(f, s.pts.data(), static_cast<int>(s.pts.size()), s.idx.data(), static_cast<int>(s.idx.size()), c, s.light.data());
            return;
        }
    }
}
