#pragma once
#include <memory>

class Product;

/// Something carried that stands for a catalogue product (a carton, a crate).
class IProduct
{
public:
    virtual ~IProduct() = default;
    /// The catalogue record it carries.
    virtual std::shared_ptr<Product> GetProduct() const = 0;
    /// Pieces it shows in the item description.
    virtual int GetItemQuantity() const = 0;
};
