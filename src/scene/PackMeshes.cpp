#include "scene/PackMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "scene/ProductLabels.h"
#include "store/ProductLook.h"

namespace PackMeshes
{
namespace
{
// What a stretch of surface shows.
enum class Paint
{
    Body,
    Accent,
    Label,
};

glm::vec2 SwatchUv(Paint p) { return p == Paint::Accent ? ProductLabels::AccentUv() : ProductLabels::BodyUv(); }

class Builder
{
public:
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv)
    {
        verts.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(verts.size() - 1);
    }
    /// Triangle (a, b, c), turned if needed so that it faces `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward)
    {
        const glm::vec3 n = glm::cross(verts[b].position - verts[a].position, verts[c].position - verts[a].position);
        if (glm::dot(n, n) < 1e-20f) return;
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    /// A flat quad a b c d (in order around it) of one normal.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& n,
              const glm::vec2& ua, const glm::vec2& ub, const glm::vec2& uc, const glm::vec2& ud)
    {
        const uint32_t i = Vertex(a, n, ua), j = Vertex(b, n, ub), k = Vertex(c, n, uc), l = Vertex(d, n, ud);
        Triangle(i, j, k, n);
        Triangle(i, k, l, n);
    }
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& n, Paint p)
    {
        const glm::vec2 uv = SwatchUv(p);
        Quad(a, b, c, d, n, uv, uv, uv, uv);
    }
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& n, Paint p)
    {
        const glm::vec2 uv = SwatchUv(p);
        Triangle(Vertex(a, n, uv), Vertex(b, n, uv), Vertex(c, n, uv), n);
    }

    /// A flat face centred on `c`, spanned by `right` × `up` (unit vectors: the
    /// label's right and up as a viewer in front of it sees them; in this
    /// left-handed space the face's normal is up × right), `w` × `h` metres,
    /// carrying the label: the label as large as
    /// the face allows in the texture's proportions (stretched by up to a third),
    /// its centre at `labelAt` of the height where it is shorter than the face;
    /// the rest of the face in the body colour. With `wholeLabels` the label fills the face.
    void LabelFace(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up, float w, float h, float labelAt = 0.5f)
    {
        constexpr float aspect = 1.5f, stretch = 1.35f;
        float lw = w, lh = h;
        if (!wholeLabels && w > h * aspect * stretch) lw = h * aspect * stretch;
        else if (!wholeLabels && w < h * aspect / stretch) lh = w * stretch / aspect;
        const float cy = std::clamp((labelAt - 0.5f) * h, -(h - lh) / 2, (h - lh) / 2);
        const glm::vec3 n = glm::cross(up, right);
        auto at = [&](float x, float y) { return c + right * x + up * y; };
        Quad(at(-lw / 2, cy - lh / 2), at(lw / 2, cy - lh / 2), at(lw / 2, cy + lh / 2), at(-lw / 2, cy + lh / 2), n,
             ProductLabels::LabelUv({0, 0}), ProductLabels::LabelUv({1, 0}), ProductLabels::LabelUv({1, 1}),
             ProductLabels::LabelUv({0, 1}));
        const float eps = 1e-5f;
        if (cy + lh / 2 < h / 2 - eps)  // above
            Quad(at(-w / 2, cy + lh / 2), at(w / 2, cy + lh / 2), at(w / 2, h / 2), at(-w / 2, h / 2), n, Paint::Body);
        if (cy - lh / 2 > -h / 2 + eps)  // below
            Quad(at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, cy - lh / 2), at(-w / 2, cy - lh / 2), n, Paint::Body);
        if (lw < w - eps)  // beside
        {
            Quad(at(-w / 2, cy - lh / 2), at(-lw / 2, cy - lh / 2), at(-lw / 2, cy + lh / 2), at(-w / 2, cy + lh / 2), n, Paint::Body);
            Quad(at(lw / 2, cy - lh / 2), at(w / 2, cy - lh / 2), at(w / 2, cy + lh / 2), at(lw / 2, cy + lh / 2), n, Paint::Body);
        }
    }

    /// An axis-aligned box from `lo` to `hi`: the label on the front (+z), the
    /// other faces in the body colour; no top or bottom unless asked.
    void Block(const glm::vec3& lo, const glm::vec3& hi, bool top, bool bottom, float labelAt = 0.5f)
    {
        const glm::vec3 c = (lo + hi) * 0.5f, s = hi - lo;
        const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
        LabelFace({c.x, c.y, hi.z}, -X, Y, s.x, s.y, labelAt);  // seen from the front, +x is on the left
        Quad({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, -Z, Paint::Body);
        Quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, -X, Paint::Body);
        Quad({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, X, Paint::Body);
        if (top) Quad({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, Y, Paint::Body);
        if (bottom) Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, -Y, Paint::Body);
    }

    MeshRef Build(const char* name) { return std::make_shared<Mesh>(name, std::move(verts), std::move(tris)); }

    std::vector<MeshVertex> verts;
    std::vector<uint32_t> tris;
    bool wholeLabels = false;  ///< labels fill their faces (far off, where proportions do not show)
};

// One band of a round pack, from (y0, r0) to (y1, r1): heights in metres,
// radii as shares of the pack's half width and half depth.
struct Band
{
    float y0, y1, r0, r1;
    Paint paint;
};

// A round pack on an ellipse of half axes `rx`, `rz`: its bands bottom to top,
// a disc of `topPaint` closing the last band, and a bottom disc when asked.
// Consecutive bands of one colour share their rings. A label band wraps the
// label round the front (angle 0 is +z) across about 220 degrees, reading
// from +x to -x (left to right for a viewer in front, in this left-handed
// space); behind that it shows the label's edge, the card between its bands.
void Lathe(Builder& b, float rx, float rz, const std::vector<Band>& bands, Paint topPaint, int n, bool bottom)
{
    const float pi = glm::pi<float>();
    const int k = std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * 110.0f / 360.0f)));
    const float arc = 2.0f * pi * static_cast<float>(k) / static_cast<float>(n);  // half the label's arc
    const float mean = (rx + rz) * 0.5f;
    auto angle = [&](int i) { return -pi + 2.0f * pi * static_cast<float>(i) / static_cast<float>(n); };
    auto position = [&](int i, float y, float r) { return glm::vec3(rx * r * std::sin(angle(i)), y, rz * r * std::cos(angle(i))); };
    auto normal = [&](int i, const glm::vec2& profile) {  // profile: (outward, up) in the band's plane
        const glm::vec3 h = glm::normalize(glm::vec3(std::sin(angle(i)) / rx, 0.0f, std::cos(angle(i)) / rz));
        return glm::normalize(h * profile.x + glm::vec3(0, profile.y, 0));
    };
    auto slope = [&](const Band& band) {
        return glm::normalize(glm::vec2(band.y1 - band.y0, -(band.r1 - band.r0) * mean));
    };
    // A ring of vertices; label rings have a seam (n + 1 vertices), the others n.
    auto ring = [&](float y, float r, Paint p, const glm::vec2& profile, float v) {
        const auto first = static_cast<uint32_t>(b.verts.size());
        const int count = p == Paint::Label ? n + 1 : n;
        for (int i = 0; i < count; ++i)
        {
            const glm::vec2 uv = p == Paint::Label
                                     ? ProductLabels::LabelUv({std::clamp((arc - angle(i)) / (2 * arc), 0.0f, 1.0f), v})
                                     : SwatchUv(p);
            b.Vertex(position(i, y, r), normal(i, profile), uv);
        }
        return first;
    };
    uint32_t below = 0;
    bool shared = false;
    for (size_t j = 0; j < bands.size(); ++j)
    {
        const Band& band = bands[j];
        const glm::vec2 s = slope(band);
        uint32_t lower = below;
        if (!shared) lower = ring(band.y0, band.r0, band.paint, s, 0.0f);
        // The top ring is shared with the next band when it has the same colour and meets it.
        const bool share = j + 1 < bands.size() && band.paint != Paint::Label && bands[j + 1].paint == band.paint &&
                           std::abs(bands[j + 1].y0 - band.y1) < 1e-6f && std::abs(bands[j + 1].r0 - band.r1) < 1e-6f;
        const glm::vec2 top = share ? glm::normalize(s + slope(bands[j + 1])) : s;
        const uint32_t upper = ring(band.y1, band.r1, band.paint, top, 1.0f);
        const int count = band.paint == Paint::Label ? n + 1 : n;
        for (int i = 0; i < n; ++i)
        {
            const auto a = static_cast<uint32_t>(i), c = static_cast<uint32_t>((i + 1) % count);
            const glm::vec3 out = b.verts[lower + a].normal;
            b.Triangle(lower + a, lower + c, upper + c, out);
            b.Triangle(lower + a, upper + c, upper + a, out);
        }
        below = upper;
        shared = share;
    }
    auto disc = [&](float y, float r, Paint p, float ny) {
        const glm::vec3 up(0, ny, 0);
        const uint32_t first = static_cast<uint32_t>(b.verts.size());
        for (int i = 0; i < n; ++i) b.Vertex(position(i, y, r), up, SwatchUv(p));
        for (int i = 1; i + 1 < n; ++i)
            b.Triangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1), up);
    };
    disc(bands.back().y1, bands.back().r1, topPaint, 1.0f);
    if (bottom) disc(bands.front().y0, bands.front().r0, bands.front().paint == Paint::Label ? Paint::Body : bands.front().paint, -1.0f);
}
}

MeshRef BuildLevel(const ProductLook& look, const Detail& d)
{
    const glm::vec3 s = look.size;
    const float rx = s.x / 2, rz = s.z / 2, h = s.y;
    const bool coarse = d.segments <= 4;
    const int n = d.segments;
    Builder b;
    b.wholeLabels = coarse;
    using P = Paint;
    switch (look.shape)
    {
    case ProductShape::Bottle:
        if (coarse) Lathe(b, rx, rz, {{0, 0.5f * h, 1, 1, P::Label}, {0.5f * h, h, 1, 0.45f, P::Body}}, P::Accent, n, false);
        else
            Lathe(b, rx, rz,
                  {{0, 0.5f * h, 1, 1, P::Label}, {0.5f * h, 0.82f * h, 1, 0.42f, P::Body}, {0.82f * h, h, 0.5f, 0.5f, P::Accent}},
                  P::Accent, n, d.underside);
        break;
    case ProductShape::Jar:
        Lathe(b, rx, rz, {{0, 0.8f * h, 0.97f, 0.97f, P::Label}, {0.8f * h, h, 1, 1, P::Accent}}, P::Accent, n, d.underside);
        break;
    case ProductShape::Can:
        if (coarse) Lathe(b, rx, rz, {{0, h, 1, 1, P::Label}}, P::Accent, n, false);
        else Lathe(b, rx, rz, {{0, 0.9f * h, 1, 1, P::Label}, {0.9f * h, h, 1, 0.86f, P::Accent}}, P::Accent, n, d.underside);
        break;
    case ProductShape::Tub:
        Lathe(b, rx, rz, {{0, 0.86f * h, 0.82f, 0.97f, P::Label}, {0.86f * h, h, 1, 1, P::Accent}}, P::Accent, n, d.underside);
        break;
    case ProductShape::Box:
        b.Block({-rx, 0, -rz}, {rx, h, rz}, true, d.underside);
        break;
    case ProductShape::Carton:
    {
        // A gable top: the roof's slopes face front and back, in the accent colour.
        const float eave = 0.8f * h;
        b.Block({-rx, 0, -rz}, {rx, eave, rz}, false, d.underside, 0.55f);
        const glm::vec3 fl(-rx, eave, rz), fr(rx, eave, rz), bl(-rx, eave, -rz), br(rx, eave, -rz), rl(-rx, h, 0), rr(rx, h, 0);
        b.Quad(fl, fr, rr, rl, glm::normalize(glm::vec3(0, rz, h - eave)), P::Accent);
        b.Quad(br, bl, rl, rr, glm::normalize(glm::vec3(0, rz, -(h - eave))), P::Accent);
        b.Triangle(bl, fl, rl, {-1, 0, 0}, P::Body);
        b.Triangle(fr, br, rr, {1, 0, 0}, P::Body);
        break;
    }
    case ProductShape::Bag:
    {
        // A loaf: a box below, its top rounded across the width, lying along z;
        // far off, where a two-step crown would read as a roof, a plain block.
        if (coarse)
        {
            b.Block({-rx, 0, -rz}, {rx, h, rz}, true, false);
            break;
        }
        const float base = 0.6f * h;
        b.Block({-rx, 0, -rz}, {rx, base, rz}, false, d.underside);
        const int k = n / 2 + 1;  // even for the levels built: the loaf's crown is a vertex
        const float pi = glm::pi<float>();
        auto arcPoint = [&](int i) {
            const float a = pi * static_cast<float>(i) / static_cast<float>(k);
            return glm::vec2(-std::cos(a) * rx, base + std::sin(a) * (h - base));
        };
        const glm::vec2 body = ProductLabels::BodyUv();
        const uint32_t first = static_cast<uint32_t>(b.verts.size());
        for (int i = 0; i <= k; ++i)
        {
            const float a = pi * static_cast<float>(i) / static_cast<float>(k);
            const glm::vec3 nrm(-std::cos(a) / rx, std::sin(a) / (h - base), 0.0f);
            const glm::vec2 p = arcPoint(i);
            b.Vertex({p.x, p.y, rz}, nrm, body);
            b.Vertex({p.x, p.y, -rz}, nrm, body);
        }
        for (int i = 0; i < k; ++i)
        {
            const uint32_t a = first + static_cast<uint32_t>(2 * i);
            const glm::vec3 out = b.verts[a].normal + b.verts[a + 2].normal;
            b.Triangle(a, a + 2, a + 3, out);
            b.Triangle(a, a + 3, a + 1, out);
        }
        for (const float z : {rz, -rz})
        {
            const glm::vec3 out(0, 0, z > 0 ? 1.0f : -1.0f);
            const uint32_t cap = static_cast<uint32_t>(b.verts.size());
            for (int i = 0; i <= k; ++i) b.Vertex({arcPoint(i).x, arcPoint(i).y, z}, out, body);
            for (int i = 1; i < k; ++i) b.Triangle(cap, cap + static_cast<uint32_t>(i), cap + static_cast<uint32_t>(i + 1), out);
        }
        break;
    }
    case ProductShape::Tray:
    {
        // A low tray under a lid whose front half slopes up from the rim; the label is on the slope.
        const float rim = 0.45f * h;
        const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
        b.Quad({-rx, 0, rz}, {rx, 0, rz}, {rx, rim, rz}, {-rx, rim, rz}, Z, P::Accent);
        b.Quad({rx, 0, -rz}, {-rx, 0, -rz}, {-rx, h, -rz}, {rx, h, -rz}, -Z, P::Body);
        b.Quad({-rx, h, 0}, {rx, h, 0}, {rx, h, -rz}, {-rx, h, -rz}, Y, P::Body);
        for (const float x : {-rx, rx})
        {
            const glm::vec3 side(x > 0 ? 1.0f : -1.0f, 0, 0);
            b.Quad({x, 0, rz}, {x, 0, -rz}, {x, h, -rz}, {x, h, 0}, side, P::Body);
            b.Triangle({x, 0, rz}, {x, h, 0}, {x, rim, rz}, side, P::Body);
        }
        const glm::vec3 slopeUp = glm::normalize(glm::vec3(0, h - rim, -rz));
        b.LabelFace({0, (rim + h) / 2, rz / 2}, -X, slopeUp, s.x, glm::length(glm::vec2(h - rim, rz)));
        if (d.underside) b.Quad({-rx, 0, -rz}, {rx, 0, -rz}, {rx, 0, rz}, {-rx, 0, rz}, -Y, P::Body);
        break;
    }
    }
    return b.Build("Pack");
}

MeshRef Build(const ProductLook& look)
{
    MeshRef finest, finer;
    for (const Detail& d : kDetails)
    {
        MeshRef level = BuildLevel(look, d);
        if (finer) finer->SetLod(level, d.from);
        else finest = level;
        finer = level;
    }
    return finest;
}
}
