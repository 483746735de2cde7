/*
 * Expands quads into pairs of triangles in one flat vertex array, where call order is drawing
 * order.
 */
#include "platform/render/ui/UIDrawList.h"

void UIDrawList::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 color,
                         UITexture texture)
{
    float t = texture == UITexture::Glyphs ? 1.0f : 0.0f;
    // Screen y runs up but v runs down, so the bottom corners take their v from uvBottomRight.
    UIVertex bl{{min.x, min.y}, {uvTopLeft.x, uvBottomRight.y}, color, t};
    UIVertex br{{max.x, min.y}, {uvBottomRight.x, uvBottomRight.y}, color, t};
    UIVertex tr{{max.x, max.y}, {uvBottomRight.x, uvTopLeft.y}, color, t};
    UIVertex tl{{min.x, max.y}, {uvTopLeft.x, uvTopLeft.y}, color, t};
    AddTriangle(bl, br, tr);
    AddTriangle(bl, tr, tl);
}

void UIDrawList::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c)
{
    verts.push_back(a);
    verts.push_back(b);
    verts.push_back(c);
}
