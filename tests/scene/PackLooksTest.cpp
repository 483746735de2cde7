// The products' packs: one mesh per product kind and level of detail, its
// colours and label taken from the kind's texture.
#include <cmath>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "scene/PackMeshes.h"
#include "scene/ProductLabels.h"
#include "store/StockCatalogue.h"

namespace
{
// Loads the shipped products afresh on each call. Load errors fail the test without stopping it,
// and whatever was loaded is still returned.
std::vector<ProductRef> Catalogue()
{
    std::vector<std::string> errors;
    StockCatalogue c = StockCatalogue::Load(StockCatalogue::DefaultFolder(), errors);
    EXPECT_TRUE(errors.empty());
    return c.products;
}

// The label takes the texture's left part, up to kLabelU; the colour swatches lie to the right of
// it.
bool InLabel(const glm::vec2& uv) { return uv.x < ProductLabels::kLabelU; }

// The mesh drawn just past each level's distance.
std::vector<const Mesh*> Levels(const Mesh& finest)
{
    std::vector<const Mesh*> out;
    // The small step past d.from picks the level that starts there instead of landing on the
    // boundary. The pointers are into the finest mesh, which has to outlive the list.
    for (const PackMeshes::Detail& d : PackMeshes::kDetails) out.push_back(&finest.LodAt(d.from + 0.01f));
    return out;
}

// The surface point whose texture coordinate is `uv` (the first triangle holding it).
std::optional<glm::vec3> PointAtUv(const Mesh& m, const glm::vec2& uv)
{
    const auto& v = m.vertices();
    const auto& t = m.indices();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const MeshVertex &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
        const glm::vec2 e0 = b.uv - a.uv, e1 = c.uv - a.uv, p = uv - a.uv;
        const float det = e0.x * e1.y - e0.y * e1.x;
        // A triangle whose corners share one texture coordinate has no area in the texture, so the
        // division below would be by zero. Triangles coloured from a swatch are all like this.
        if (std::abs(det) < 1e-12f) continue;
        // Solves p = s * e0 + r * e1 by Cramer's rule. With e0 = (0.5, 0), e1 = (0, 0.25) and p =
        // (0.1, 0.1), det is 0.125, s is 0.2 and r is 0.4; they sum to 0.6, so the point is
        // inside. The same weights then give the position in space.
        const float s = (p.x * e1.y - p.y * e1.x) / det, r = (e0.x * p.y - e0.y * p.x) / det;
        // The slack keeps a point on an edge shared by two triangles from being missed by both
        // through rounding.
        if (s >= -1e-4f && r >= -1e-4f && s + r <= 1.0001f) return a.position + s * (b.position - a.position) + r * (c.position - a.position);
    }
    return std::nullopt;
}

glm::vec4 At(const TextureImage& img, const glm::vec2& uv)
{
    // Coordinates are cut down to whole pixels and v is not flipped, so row 0 is the bottom of the
    // label. Both coordinates have to stay below 1, as 1 would give an index one past the end.
    return img.Pixel(static_cast<int>(uv.x * static_cast<float>(img.width)), static_cast<int>(uv.y * static_cast<float>(img.height)));
}

void ExpectColour(const glm::vec4& got, const glm::vec4& want, const std::string& what)
{
    // One and a half steps of an 8-bit channel, which leaves room for a colour being rounded or
    // truncated when stored. Alpha is not compared.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1.5f / 255.0f) << what << " channel " << k;
}
}

TEST(PackLooks, EveryPackHasFewerVerticesFartherAwayAndFillsItsProductsBox)
{
    for (const ProductRef& p : Catalogue())
    {
        SCOPED_TRACE(p->objectName);
        const MeshRef mesh = PackMeshes::Build(p->look);
        const std::vector<const Mesh*> levels = Levels(*mesh);
        // The finest level is the built mesh itself, not a copy hanging from it.
        EXPECT_EQ(levels.front(), mesh.get());
        EXPECT_EQ(&mesh->LodAt(1e9f), levels.back()) << "the shadows' level is not the coarsest";
        // A few dozen vertices up close, fewer at each step away.
        EXPECT_LE(levels.front()->vertices().size(), 90u);
        EXPECT_LE(levels.back()->vertices().size(), 30u);
        // Neighbouring levels may have equal counts; only the coarsest against the finest has to
        // be strictly smaller.
        for (size_t i = 1; i < levels.size(); ++i)
            EXPECT_LE(levels[i]->vertices().size(), levels[i - 1]->vertices().size()) << "level " << i;
        EXPECT_LT(levels.back()->vertices().size(), levels.front()->vertices().size());
        for (const Mesh* m : levels)
        {
            // Standing on its bottom centre, filling the product's box and not leaving it.
            const glm::vec3 s = p->look.size, lo = m->bounds().min, hi = m->bounds().max;
            EXPECT_NEAR(lo.y, 0.0f, 1e-5f);
            EXPECT_NEAR(hi.y, s.y, 1e-5f);
            // Only x and z are centred on the origin; y starts at the base and was checked above.
            // The width may fall to 85% of the box, because a round outline made of few segments
            // does not reach its full width on both axes: a hexagon 1 across its corners is 0.866
            // across its flats.
            for (int k : {0, 2})
            {
                EXPECT_GE(lo[k], -s[k] / 2 - 1e-5f) << "axis " << k;
                EXPECT_LE(hi[k], s[k] / 2 + 1e-5f) << "axis " << k;
                EXPECT_GT(hi[k] - lo[k], s[k] * 0.85f) << "axis " << k;
            }
        }
    }
}

TEST(PackLooks, FacesWindOutwardAndShowOnlyTheLabelOrASwatch)
{
    for (const ProductRef& p : Catalogue())
        for (const PackMeshes::Detail& d : PackMeshes::kDetails)
        {
            SCOPED_TRACE(p->objectName + " at " + std::to_string(d.segments) + " segments");
            // Builds the one level directly, so each segment count is tested without going through
            // the distance lookup.
            const MeshRef m = PackMeshes::BuildLevel(p->look, d);
            const auto& v = m->vertices();
            const auto& t = m->indices();
            ASSERT_FALSE(t.empty());
            for (size_t i = 0; i + 2 < t.size(); i += 3)
            {
                const MeshVertex &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
                // The cross product follows the winding of the corners, so a positive dot product
                // with the summed normals means the winding and the shading normals agree on which
                // side is out. A triangle without area gives zero and fails too.
                const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
                // A triangle is wholly on the label or wholly one colour: no stretch of texture between them.
                const bool label = InLabel(a.uv);
                EXPECT_EQ(InLabel(b.uv), label) << "triangle " << i / 3;
                EXPECT_EQ(InLabel(c.uv), label) << "triangle " << i / 3;
                if (!label)
                {
                    // Exact equality is meant: the corners have to carry the very same swatch
                    // coordinate, or the texture would be sampled along a line between different
                    // places.
                    EXPECT_TRUE(a.uv == b.uv && b.uv == c.uv) << "triangle " << i / 3;
                }
            }
            for (const MeshVertex& x : v)
            {
                if (InLabel(x.uv)) continue;
                EXPECT_TRUE(x.uv == ProductLabels::BodyUv() || x.uv == ProductLabels::AccentUv()) << x.uv.x << "," << x.uv.y;
            }
        }
}

TEST(PackLooks, TheLabelsMiddleIsOnTheFrontAtEveryLevel)
{
    for (const ProductRef& p : Catalogue())
        for (const PackMeshes::Detail& d : PackMeshes::kDetails)
        {
            SCOPED_TRACE(p->objectName + " at " + std::to_string(d.segments) + " segments");
            const MeshRef m = PackMeshes::BuildLevel(p->look, d);
            // Where the name is printed: the label's middle, and its left and right thirds.
            const std::optional<glm::vec3> mid = PointAtUv(*m, ProductLabels::LabelUv({0.5f, 0.6f}));
            ASSERT_TRUE(mid.has_value()) << "the label is not on the pack";
            // The front is +z. The middle has to be clearly forward, by more than a tenth of the
            // depth, and within a tenth of the width of the centre line.
            EXPECT_GT(mid->z, p->look.size.z * 0.1f) << "the name is not on the front";
            EXPECT_LT(std::abs(mid->x), p->look.size.x * 0.1f) << "the name is off the middle";
            const std::optional<glm::vec3> left = PointAtUv(*m, ProductLabels::LabelUv({0.2f, 0.6f}));
            const std::optional<glm::vec3> right = PointAtUv(*m, ProductLabels::LabelUv({0.8f, 0.6f}));
            ASSERT_TRUE(left && right);
            // Space is left-handed: seen from in front (looking along -z) the viewer's right is -x.
            EXPECT_GT(left->x, mid->x) << "the label reads mirrored";
            EXPECT_LT(right->x, mid->x) << "the label reads mirrored";
            // The outer probes only have to be on the front half, since on a curved pack the label
            // bends away from the viewer.
            EXPECT_GT(left->z, 0.0f);
            EXPECT_GT(right->z, 0.0f);
        }
}

TEST(PackLooks, TheTextureHoldsTheKindsColoursAndItsPrintedLabel)
{
    // Holds the picture strips seen so far; equal strips collapse into one entry, so its size
    // counts the distinct ones.
    std::set<std::vector<uint8_t>> pictures;
    for (const ProductRef& p : Catalogue())
    {
        SCOPED_TRACE(p->objectName);
        const TextureImage img = ProductLabels::PackImage(*p);
        ASSERT_EQ(img.width, ProductLabels::kWidth);
        ASSERT_EQ(img.height, ProductLabels::kHeight);
        ExpectColour(At(img, ProductLabels::BodyUv()), p->look.color, "body swatch");
        ExpectColour(At(img, ProductLabels::AccentUv()), p->look.accentColor, "accent swatch");
        // Bands of its colours along the label's top and bottom.
        ExpectColour(At(img, ProductLabels::LabelUv({0.5f, 0.99f})), p->look.color, "top band");
        ExpectColour(At(img, ProductLabels::LabelUv({0.5f, 0.01f})), p->look.accentColor, "bottom band");
        // The name: dark ink in the upper half of the label, none along its edges.
        int ink = 0;
        // Starts at the label's middle and stops an eighth below the top, which keeps the coloured
        // top band out of the count.
        for (int y = img.height / 2; y < img.height * 7 / 8; ++y)
            for (int x = 0; x < static_cast<int>(ProductLabels::kLabelU * ProductLabels::kWidth); ++x)
            {
                const glm::vec4 c = img.Pixel(x, y);
                // The comparison adds 0 or 1. A pixel counts as ink when its channels average
                // under 0.3: a grey of 0.2 sums to 0.6 and counts, one of 0.4 sums to 1.2 and does
                // not.
                ink += c.r + c.g + c.b < 0.9f;
            }
        EXPECT_GT(ink, 150) << "no name printed";
        // The picture strip differs from the plain card unless the picture is Plain.
        std::vector<uint8_t> strip;
        int marked = 0;
        const glm::vec3 card(ProductLabels::CardColor(p->look));
        // A window of 26 rows by 176 columns, 4576 pixels. For a Plain label not one of them may
        // differ from the card, so the window has to stay clear of the bands and of any print;
        // other labels need more than 300.
        for (int y = 14; y < 40; ++y)
            for (int x = 8; x < 184; ++x)
            {
                const glm::vec4 c = img.Pixel(x, y);
                for (int k = 0; k < 3; ++k) strip.push_back(static_cast<uint8_t>(c[k] * 255.0f));
                // Distance in RGB, so small shifts are ignored: one channel off by 0.05 is not
                // marked, off by 0.2 it is.
                marked += glm::distance(glm::vec3(c), card) > 0.1f;
            }
        if (p->look.picture == LabelPicture::Plain) { EXPECT_EQ(marked, 0); }
        else { EXPECT_GT(marked, 300) << "no picture"; }
        // The strip holds card and picture colours but no name, so two products with the same card
        // and picture count once.
        pictures.insert(strip);
    }
    EXPECT_GT(pictures.size(), 10u) << "the products' labels look alike";
}

TEST(PackLooks, OneMaterialPerKindNamedForTheProduct)
{
    const std::vector<ProductRef> items = Catalogue();
    // Asked for twice to show that the same product yields the same material, while the second
    // product gets a different one. The catalogue has to hold at least two products.
    const MaterialRef a = ProductLabels::PackMaterial(*items[0]), b = ProductLabels::PackMaterial(*items[0]);
    const MaterialRef c = ProductLabels::PackMaterial(*items[1]);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a->name.find(items[0]->productName), std::string::npos) << a->name;
    ASSERT_TRUE(a->hasTexture());
    // The texture is made through the material, which shows that the material carries this
    // product's image and not just its name.
    const TextureImage img = a->MakeTexture();
    ExpectColour(At(img, ProductLabels::BodyUv()), items[0]->look.color, "material's body swatch");
}
