/*
 * Runs a catalogue panel together with its cart. Enabling the panel picks the products and builds
 * their tiles, while cart changes arrive as hub events and end in InsertToCart or DeleteFromCart.
 * Both find the line by product kind, recompute its cost, refresh its screen line and then the
 * total. BuyItems checks the cash against that stored total, so each cart change has to update it.
 * Payment, statistics and delivery are raised before ClearItems empties the cart and sets the
 * total to 0.
 */
#include "shop/ItemPanel.h"

#include <algorithm>

#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "core/Money.h"
#include "day/DayStatsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "shop/CartItemUI.h"
#include "shop/GridLayout.h"
#include "shop/StoreItem.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialManager.h"

namespace
{
void MarkSeen(const char* key)
{
    // Writes only when the flag is not yet set, so reopening the panel stores nothing new.
    if (StoredSettings::GetInt(key) <= 0) StoredSettings::SetInt(key, 1);
}
}

void ItemPanel::OnEnable()
{
    MarkSeen(isItems ? "ItemInfo" : "FurnitureInfo");
    if (SceneObject* badge = itemInfoIcon.Get()) badge->SetActive(false);
    FPS_Constaints::checkIcons.Raise();
    FPS_Constaints::addToCart.Subscribe(this, &ItemPanel::InsertToCart);
    FPS_Constaints::DeleteFromCart.Subscribe(this, &ItemPanel::DeleteFromCart);

    StoreManager* store = StoreManager::instance.Get();
    if (!isItems)
    {
        if (store) products = store->furnitureCrates;
    }
    else if (TutorialManager::instance)
    {
        if (!TutorialManager::IsRunning())
        {
            if (store) products = store->items;
        }
        else if (TutorialManager::IsAt(TutorialStep::BuyStock))
        {
            // The buying step sells the first product only; it is listed once
            // however often the panel is opened.
            if (store && !store->items.empty() &&
                std::ranges::find(products, store->items.front()) == products.end())
                products.push_back(store->items.front());
        }
        else
        {
            FPS_Constaints::newAlert.Raise("Complete Tutorial First");
            // Returns before LoadData, so the product list and the tiles stay as they were; the
            // cart handlers are already subscribed.
            return;
        }
    }
    LoadData();
}

void ItemPanel::OnDisable()
{
    FPS_Constaints::addToCart.Unsubscribe(this, &ItemPanel::InsertToCart);
    FPS_Constaints::DeleteFromCart.Unsubscribe(this, &ItemPanel::DeleteFromCart);
}

void ItemPanel::LoadData()
{
    // Reopening with the same products keeps the existing tiles. A tile destroyed elsewhere makes
    // its Ref empty, which forces a rebuild.
    const bool same = tiledProducts == products &&
                      std::ranges::all_of(tiles, [](const Ref<SceneObject>& t) { return static_cast<bool>(t); });
    if (same) return;
    for (Ref<SceneObject>& t : tiles)
        if (SceneObject* o = t.Get()) scene().Destroy(*o);
    tiles.clear();
    tiledProducts = products;
    SceneObject* parent = productParentObject.Get();
    if (!parent || !itemUIPrefab.build) return;
    for (const ProductRef& p : products)
    {
        if (!p) continue;
        SceneObject& tile = scene().Instantiate(itemUIPrefab, parent);
        tile.name = p->productName;
        tile.SetActive(true);
        if (StoreItem* item = tile.GetComponent<StoreItem>()) item->LoadItemDetails(p);
        tiles.emplace_back(&tile);
    }
    Arrange(*parent);
}

// The event carries a plain reference, but a cart line keeps a ProductRef. The match is by
// address, not by name or kind: first among the products shown, then in both store catalogues. A
// product found in neither gives null.
ProductRef ItemPanel::FindRef(const Product& product) const
{
    auto same = [&](const ProductRef& p) { return p.get() == &product; };
    if (auto it = std::ranges::find_if(products, same); it != products.end()) return *it;
    if (StoreManager* store = StoreManager::instance.Get())
        for (const auto* list : {&store->items, &store->furnitureCrates})
            if (auto it = std::ranges::find_if(*list, same); it != list->end()) return *it;
    return nullptr;
}

// The pointer leads into the cartList vector, so it must not be used after a line is added or
// erased.
CartItem* ItemPanel::LineOf(Item kind)
{
    auto it = std::ranges::find_if(cartList, [&](const CartItem& c) { return c.itemType == kind; });
    return it == cartList.end() ? nullptr : &*it;
}

void ItemPanel::Refresh(CartItem& line)
{
    if (CartItemUI* ui = line.cartItemUIItem.Get()) ui->LoadCartItem(line);
}

void ItemPanel::Arrange(SceneObject& holder)
{
    // Laid out now, not only at the next late frame: a new tile or line is pressable at once.
    if (GridLayout* grid = holder.GetComponent<GridLayout>()) grid->Arrange();
}

void ItemPanel::InsertToCart(Product& product)
{
    if (TutorialManager::IsRunning())
    {
        if (!TutorialManager::IsAt(TutorialStep::BuyStock))
        {
            FPS_Constaints::newAlert.Raise("Complete Tutorial First");
            return;
        }
        if (SceneObject* hand = handUI.Get()) hand->SetActive(true);
    }
    if (CartItem* line = LineOf(product.productItem))
    {
        if (line->itemCount >= kMaxCartons)
        {
            Log::Info("Max Count");
            return;
        }
        line->itemCount += 1;
        // Computed from the full count rather than added to, so rounding does not build up: a
        // price of 2 with 12 per carton and 3 cartons gives 72.
        line->itemCost = product.minPrice * static_cast<float>(product.quantity) * static_cast<float>(line->itemCount);
        Refresh(*line);
        UpdateTotalCost(false);
        return;
    }
    // Stays empty when there is no holder or template; the cart line is still added and charged,
    // just not shown.
    Ref<CartItemUI> screenLine;
    if (SceneObject* parent = cartItemParentObject.Get(); parent && cartItemPrefab.build)
    {
        SceneObject& o = scene().Instantiate(cartItemPrefab, parent);
        o.name = product.productName;
        o.SetActive(true);
        screenLine = Ref<CartItemUI>(o.GetComponent<CartItemUI>());
    }
    cartList.emplace_back(FindRef(product), product.productName, product.productItem, 1,
                          product.minPrice * static_cast<float>(product.quantity), product.productBoxPrefab, screenLine);
    // Refreshed from the stored element, so the screen line copies the finished cart line,
    // including its reference to that screen line.
    Refresh(cartList.back());
    if (SceneObject* parent = cartItemParentObject.Get()) Arrange(*parent);
    UpdateTotalCost(false);
}

void ItemPanel::DeleteFromCart(CartItem& line)
{
    CartItem* own = LineOf(line.itemType);
    if (!own) return;
    own->itemCount -= 1;
    if (own->itemCount <= 0)
    {
        if (CartItemUI* ui = own->cartItemUIItem.Get()) scene().Destroy(ui->gameObject());
        // Copied first, because own points into the vector and erase_if moves elements while it is
        // still testing them.
        const Item kind = own->itemType;
        std::erase_if(cartList, [&](const CartItem& c) { return c.itemType == kind; });
        if (SceneObject* parent = cartItemParentObject.Get()) Arrange(*parent);
        UpdateTotalCost(false);
        return;
    }
    const Product* p = own->itemProduct.get();
    // A line whose product was not found costs 0 after a removal, since the unit price is read
    // from the product.
    own->itemCost = p ? p->minPrice * static_cast<float>(p->quantity) * static_cast<float>(own->itemCount) : 0.0f;
    Refresh(*own);
    UpdateTotalCost(false);
}

void ItemPanel::UpdateTotalCost(bool clearCost)
{
    // Summed afresh from the lines, so the total cannot drift from them after many additions and
    // removals.
    totalCost = 0.0f;
    if (!clearCost)
        for (const CartItem& line : cartList) totalCost += line.itemCost;
    if (Text* t = totalCostText.Get()) t->text = Money::SpacedLabel(totalCost);
}

void ItemPanel::BuyItems()
{
    GameManager* game = GameManager::instance.Get();
    // Without a game manager the cash counts as 0, so a cart with a positive total is refused.
    // Cash equal to the total is enough.
    const float cash = game ? game->playerCash : 0.0f;
    if (cash < totalCost)
    {
        FPS_Constaints::newAlert.Raise("Not enough Money");
        return;
    }
    if (TutorialManager::IsRunning())
    {
        // The buying step ends with a paid carton: an empty cart must not end it,
        // or the next step would wait for a carton that never comes.
        if (!TutorialManager::IsAt(TutorialStep::BuyStock) || cartList.empty()) return;
        tutorialEvent.Invoke();
        FPS_Constaints::generateTutorialStep.Raise();
    }
    // The cash changes by a negative amount, and the figures below add the same total as a
    // positive cost. Both need totalCost before ClearItems resets it.
    FPS_Constaints::updateCash.Raise(-totalCost);
    if (DayStatsManager* stats = DayStatsManager::instance.Get())
        (isItems ? stats->suppliesCost : stats->otherCost) += totalCost;
    Log::InfoF("cart list item count: {}", cartList.size());
    if (!cartList.empty())
    {
        // Handlers receive a modifiable list, so they get a copy and the cart itself stays intact
        // until ClearItems.
        std::vector<CartItem> paid = cartList;
        FPS_Constaints::cartList.Raise(paid);
    }
    ClearItems();
}

void ItemPanel::ClearItems()
{
    cartList.clear();
    // Destroys each child of the holder, not just the known cart lines, so anything else placed
    // under it would go too.
    if (SceneObject* parent = cartItemParentObject.Get())
        for (Transform* child : parent->transform.children()) scene().Destroy(child->gameObject());
    UpdateTotalCost(true);
}
