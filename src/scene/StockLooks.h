#pragma once
#include <glm/glm.hpp>

class SceneObject;
class Product;
class ShelfObject;

/// The looks of the stock: products, cartons and shelving units. A product
/// is one pack mesh (PackMeshes) with its kind's printed texture
/// (ProductLabels); cartons and units are made of the shared unit primitives
/// (so equal parts draw instanced) with one plain material per colour. No
/// colliders here.
namespace StockLooks
{
/// Gives `root` the pack of `product`: one renderer, its label on the front (local +z),
/// the origin at the pack's bottom centre.
void AddProduct(SceneObject& root, const Product& product);
/// Adds the carton's walls, bottom and label under `root` (origin at the bottom centre) and
/// the four flap hinges "Front", "Back", "Left", "Right" at the top edges; returns nothing,
/// the hinges are found by name.
void AddCarton(SceneObject& root, const Product& product);
/// Adds the frame of a unit under `model` (origin at the floor centre) and one board per level.
void AddUnitFrame(SceneObject& model, const ShelfObject& kind);
}
