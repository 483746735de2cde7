#pragma once
#include "platform/render/Mesh.h"

struct ProductLook;

/// The shapes of the products' packs: each pack is one mesh whose texture
/// coordinates point into its kind's texture (ProductLabels), so the label
/// sits on its front (local +z) and every other face shows the body or the
/// accent colour. Round packs are lathed on an ellipse of the pack's width
/// and depth; boxes, cartons, bags and trays are flat faces. The origin is
/// the bottom centre.
namespace PackMeshes
{
/// How finely a level of detail is built, and from how far it is drawn.
struct Detail
{
    int segments;     ///< around a round pack (bags: across the loaf's top)
    float from;       ///< metres from the eye
    bool underside;   ///< the bottom face (seen only up close, in the hand)
};
/// The levels of detail, finest first.
inline constexpr Detail kDetails[] = {{10, 0.0f, true}, {6, 1.5f, false}, {4, 4.0f, false}};

/// One level of a pack of `look`.
MeshRef BuildLevel(const ProductLook& look, const Detail& detail);
/// The finest level with the coarser ones set as its stand-ins (Mesh::SetLod).
MeshRef Build(const ProductLook& look);
}
