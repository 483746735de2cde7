#pragma once
#include <glm/glm.hpp>

class SceneObject;
class Product;
class ShelfObject;
struct ProductLook;

/// The looks of the stock: products, cartons and shelving units, each made
/// of the shared unit primitives (so equal parts draw instanced) with one
/// plain material per colour. No colliders here.
namespace StockLooks
{
/// Adds the meshes of one product under `root`; the product's origin is its bottom centre.
void AddProduct(SceneObject& root, const ProductLook& look);
/// Adds the carton's walls, bottom and label under `root` (origin at the bottom centre) and
/// the four flap hinges "Front", "Back", "Left", "Right" at the top edges; returns nothing,
/// the hinges are found by name.
void AddCarton(SceneObject& root, const Product& product);
/// Adds the frame of a unit under `model` (origin at the floor centre) and one board per level.
void AddUnitFrame(SceneObject& model, const ShelfObject& kind);
}
