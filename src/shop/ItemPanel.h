#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "shop/CartItem.h"
#include "store/Product.h"

class SceneObject;
class Text;

/// A catalogue panel of the shop computer with its cart: the stock panel
/// (isItems, the store manager's items) or the furniture panel (its
/// furnitureCrates). Tapping a tile adds a carton to the cart, a line holds
/// one product kind and at most 10 cartons, and paying takes the total from
/// the cash, books it in the day's figures and hands the lines to the
/// delivery. While the tutorial runs only its buying step may add or pay.
class ItemPanel : public Component
{
public:
    static constexpr int kMaxCartons = 10;  ///< cartons one cart line holds at most

    bool isItems = true;                  ///< stock catalogue (true) or furniture catalogue (false)
    Template itemUIPrefab;                ///< one catalogue tile (a StoreItem on its root)
    Ref<SceneObject> productParentObject; ///< holder of the tiles
    std::vector<ProductRef> products;     ///< the products shown
    float totalCost = 0.0f;               ///< sum of the lines' costs as last computed, dollars
    Template cartItemPrefab;              ///< one cart line on screen (a CartItemUI on its root)
    Ref<SceneObject> cartItemParentObject;///< holder of the cart lines on screen
    Ref<Text> totalCostText;              ///< shows the total, "$ {0:0.00}"
    std::vector<CartItem> cartList;       ///< the cart: one line per product kind, in the order added
    Ref<SceneObject> itemInfoIcon;        ///< the panel's badge, hidden once the panel has been shown
    EventList<> tutorialEvent;            ///< invoked when the tutorial's purchase is paid
    Ref<SceneObject> handUI;              ///< pointer hint shown during the tutorial's buying step

    /// Marks the panel seen (stored setting, badge, checkIcons), subscribes the
    /// cart handlers, chooses the products (tutorial rules) and shows the tiles.
    void OnEnable() override;
    /// Unsubscribes the cart handlers.
    void OnDisable() override;

    /// Shows one tile per product; the tiles of an earlier showing are replaced, never added to.
    void LoadData();
    /// Adds one carton of the product to the cart (handler of addToCart).
    void InsertToCart(Product& product);
    /// Takes one carton off the line of the same kind (handler of DeleteFromCart).
    void DeleteFromCart(CartItem& line);
    /// Total = 0 (clearCost) or the sum of the lines; shown as "$ {0:0.00}".
    void UpdateTotalCost(bool clearCost);
    /// Pays for the cart (bound to the buy button).
    void BuyItems();
    /// Empties the cart and its lines on screen; the total becomes 0.
    void ClearItems();

    /// The tiles made by the last LoadData, in product order.
    const std::vector<Ref<SceneObject>>& Tiles() const { return tiles; }

private:
    ProductRef FindRef(const Product& product) const;
    CartItem* LineOf(Item kind);
    void Refresh(CartItem& line);
    static void Arrange(SceneObject& holder);

    std::vector<Ref<SceneObject>> tiles;
    std::vector<ProductRef> tiledProducts;
};
