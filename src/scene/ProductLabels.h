#pragma once
#include <glm/glm.hpp>

#include "platform/render/Material.h"

class Product;
struct ProductLook;

/// The printed side of a product: one generated texture per product kind
/// that holds its label (the name between bands of its colours, over a
/// simple picture) and a swatch of each of its two colours. A pack's mesh
/// takes every colour from this texture through its texture coordinates,
/// so a whole pack is one mesh with one material, and equal products draw
/// together.
///
/// The texture is kWidth × kHeight, rows from v = 0 upwards: the label
/// fills u in [0, kLabelU), the body colour's swatch the upper half of the
/// rest and the accent colour's the lower half.
namespace ProductLabels
{
inline constexpr int kWidth = 256;
inline constexpr int kHeight = 128;
inline constexpr float kLabelU = 0.75f;

/// The texture coordinate of a point of the label: `at` runs from (0, 0) at
/// its lower left to (1, 1) at its upper right, kept half a texel inside.
glm::vec2 LabelUv(const glm::vec2& at);
/// The texture coordinate that shows the body colour (the middle of its swatch).
glm::vec2 BodyUv();
/// The texture coordinate that shows the accent colour.
glm::vec2 AccentUv();

/// The label's card: paper tinted with the body colour.
glm::vec4 CardColor(const ProductLook& look);
/// The whole texture of `product`'s kind.
TextureImage PackImage(const Product& product);
/// The material of `product`'s kind (named "Pack: <product name>"), made once
/// and shared while it is in use; its texture is PackImage.
MaterialRef PackMaterial(const Product& product);
}
