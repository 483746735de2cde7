#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

/// Which atlas a UI vertex samples.
enum class UITexture
{
    Sprites,  ///< the sprite atlas (RGBA, multiplied by the vertex colour)
    Glyphs,   ///< the glyph atlas (coverage, used as alpha of the vertex colour)
};

/// One corner of a UI triangle: screen pixels (y up from the bottom-left),
/// atlas coordinates (v down from the atlas's top row), a straight-alpha
/// colour and the atlas it samples.
struct UIVertex
{
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float texture = 0.0f;  ///< 0: sprites, 1: glyphs (a float so it feeds a vertex attribute)
};

/// The UI of one frame as a single triangle list in draw order, so it is
/// drawn in one pass with both atlases bound.
class UIDrawList
{
public:
    /// Adds an axis-aligned quad; `uvTopLeft` belongs to the corner (min.x, max.y).
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 color,
                 UITexture texture);
    /// Adds one triangle of ready-made vertices.
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    /// Removes every triangle.
    void Clear() { verts.clear(); }

    /// The vertices, three per triangle, in draw order.
    const std::vector<UIVertex>& vertices() const { return verts; }
    /// Number of triangles.
    size_t TriangleCount() const { return verts.size() / 3; }
    /// True when there is nothing to draw.
    bool Empty() const { return verts.empty(); }

private:
    std::vector<UIVertex> verts;
};
