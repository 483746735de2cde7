/*
 * Sets up a shop in which a test can fill a cart, pay, and look at the cash, the day's costs and
 * the lines handed on. The constructor starts the managers, prices the products and subscribes a
 * recorder to the cartList event. A test then calls MakePanel, which returns the panel switched
 * off, and uses Show and Hide, which each run a frame after the switch. A purchase leaves through
 * cartList and ends up in paid. CartonPrice gives the cost a test expects for one carton.
 */
#pragma once
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "platform/ui/Text.h"
#include "shop/CartItem.h"
#include "shop/CartItemUI.h"
#include "shop/ItemPanel.h"
#include "shop/StoreItem.h"
#include "store/StockFixture.h"

/// The stock fixture with cash, the day's figures, and catalogue panels
/// built like the menu's (tiles and cart lines with their labels), plus a
/// recorder of the paid carts the hub hands to the delivery.
class ShopFixture : public StockFixture
{
protected:
    ShopFixture()
    {
        StartManagers();
        game = &scene->CreateObject("Game").AddComponent<GameManager>();
        stats = &scene->CreateObject("Stats").AddComponent<DayStatsManager>();
        crate = MakeProduct(0, "RackCrate", Placement::Shelf, 1, {0, 0, 0}, 0, 0, 0, 0, 0, 0);
        crate->productItem = Item::SingleRack;
        // The cart charges minPrice and tiles show currentPrice. They differ for each product, so
        // mixing them up changes a result.
        crate->minPrice = 150.0f;
        crate->currentPrice = 180.0f;
        store->furnitureCrates = {crate};
        yogurt->minPrice = 0.45f;
        yogurt->currentPrice = 0.79f;
        soda->minPrice = 0.5f;
        soda->currentPrice = 0.99f;
        // The push copies the lines, so the record survives the panel emptying its cart.
        FPS_Constaints::cartList.Subscribe(this, [this](std::vector<CartItem>& lines) { paid.push_back(lines); });
    }
    // The event is static and outlives the fixture. Left subscribed, the handler would write
    // through a dangling pointer in a later test.
    ~ShopFixture() override { FPS_Constaints::cartList.UnsubscribeAll(this); }

    // Run on the root of each tile made from the template, so every tile has labels of its own.
    static void BuildTile(SceneObject& root)
    {
        auto& item = root.AddComponent<StoreItem>();
        auto label = [&](const char* n) { return Ref<Text>(&root.scene().CreateObject(n, &root).AddComponent<Text>()); };
        item.productNameTxt = label("Name");
        item.productQuantityTxt = label("Pieces");
        item.productPriceTxt = label("Price");
        item.productPlacementTxt = label("Placement");
    }
    static void BuildLine(SceneObject& root)
    {
        auto& line = root.AddComponent<CartItemUI>();
        line.itemNameTxt = Ref<Text>(&root.scene().CreateObject("Name", &root).AddComponent<Text>());
        line.itemQuantityTxt = Ref<Text>(&root.scene().CreateObject("Count", &root).AddComponent<Text>());
    }

    /// A catalogue panel, inactive until Show(); the stock panel lists `authored` when no tutorial is present.
    ItemPanel& MakePanel(bool isItems, std::vector<ProductRef> authored = {})
    {
        auto& o = scene->CreateObject(isItems ? "StockPanel" : "FurniturePanel");
        // Switched off first, so that every reference below is set before Show activates the
        // panel.
        o.SetActive(false);
        auto& p = o.AddComponent<ItemPanel>();
        p.isItems = isItems;
        p.products = std::move(authored);
        p.itemUIPrefab = Template{"Tile", BuildTile, true};
        p.cartItemPrefab = Template{"Line", BuildLine, true};
        p.productParentObject = Ref<SceneObject>(&scene->CreateObject("Tiles", &o));
        p.cartItemParentObject = Ref<SceneObject>(&scene->CreateObject("Lines", &o));
        p.totalCostText = Ref<Text>(&scene->CreateObject("Total", &o).AddComponent<Text>());
        // badge and hand point at the latest panel's objects. A test that makes a second panel
        // must save the first one's pointers.
        badge = &scene->CreateObject("Badge", &o);
        p.itemInfoIcon = Ref<SceneObject>(badge);
        hand = &scene->CreateObject("Hand", &o);
        // Starts off, so finding it active proves that the panel lit it.
        hand->SetActive(false);
        p.handUI = Ref<SceneObject>(hand);
        return p;
    }
    void Show(ItemPanel& p)
    {
        p.gameObject().SetActive(true);
        // One frame lets the panel finish its work before the test looks.
        Step();
    }
    void Hide(ItemPanel& p)
    {
        p.gameObject().SetActive(false);
        Step();
    }
    static std::string Total(const ItemPanel& p) { return p.totalCostText->text; }
    /// Live tiles under the panel's holder (destroyed ones are gone after the frame).
    static int TileCount(const ItemPanel& p)
    {
        int n = 0;
        for (Transform* t : p.productParentObject->transform.children()) n += t->gameObject().isMarkedForDestroy() ? 0 : 1;
        return n;
    }
    static float CartonPrice(const Product& p) { return p.minPrice * static_cast<float>(p.quantity); }

    GameManager* game = nullptr;
    DayStatsManager* stats = nullptr;
    ProductRef crate;
    SceneObject* badge = nullptr;
    SceneObject* hand = nullptr;
    // One entry per purchase: paid[0][1] is the second line of the first one.
    std::vector<std::vector<CartItem>> paid;
};
