#pragma once
#include <string>
#include <vector>

#include "store/Product.h"
#include "store/ShelfObject.h"

/// The authored stock data of assets/stock: the twenty products
/// ("products.json"), the shelving unit kinds ("shelving.json") and a
/// furniture crate record per unit kind ("crates.json"). Templates are not
/// part of the files; the world builder attaches them.
///
/// Checked at load: every field known and of its type, ids equal to list
/// positions, each product's kind equal to its id, sale price above purchase
/// price, icons among the sprite names, and every product's slot grid (with
/// the product's own size) inside the level of every unit kind of its
/// placement. Each fault is an error naming the file and the field; a
/// faulty record is left out (the lists then stop before it, so ids stay
/// list positions).
struct StockCatalogue
{
    std::vector<ProductRef> products;
    std::vector<ProductRef> crates;
    std::vector<ShelfObjectRef> units;

    /// The folder shipped with the game (the source tree's assets/stock).
    static std::string DefaultFolder();
    /// Reads the three files of `folder`, appending one line per fault to `errors`.
    static StockCatalogue Load(const std::string& folder, std::vector<std::string>& errors);
    /// The sprite names a product icon may use.
    static const std::vector<std::string>& IconNames();
};
