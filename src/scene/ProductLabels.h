#pragma once

class SceneObject;
class Product;

/// The printed label on the front (local +z) of a product: a small card with
/// the product's name between bands of its colours, drawn on a generated
/// texture. One material per product kind, so equal products still draw together.
namespace ProductLabels
{
/// Adds the "Label" card under `root` (the product's origin at its bottom centre).
void AddLabel(SceneObject& root, const Product& product);
}
