// The cart of a catalogue panel: tiles, lines of at most ten cartons, the
// total, paying and the day's figures, and the tutorial's buying step.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/storage/StoredSettings.h"

namespace
{
// Adds nothing to the fixture. Each test makes its own panel with MakePanel, since the panel's
// kind and product list differ from test to test.
class ItemPanelTest : public ShopFixture
{
};

// A carton of yogurt holds 4 pieces bought at 0.45, so it costs 1.80 and ten cost 18.00. The
// line's count, its cost, the total and both labels must agree on that.
TEST_F(ItemPanelTest, TwelveTapsOnOneTileMakeOneLineOfTenCartons)
{
    ItemPanel& p = MakePanel(true, {yogurt, soda});
    Show(p);
    // Raising the event stands in for tapping the tile. The panel has to be showing first, or it
    // would not hear it. Taps 1 to 10 raise the count; 11 and 12 each leave one "Max Count" in the
    // log.
    for (int i = 0; i < 12; ++i) FPS_Constaints::addToCart.Raise(*yogurt);
    ASSERT_EQ(p.cartList.size(), 1u);
    EXPECT_EQ(p.cartList[0].itemCount, 10);
    EXPECT_FLOAT_EQ(p.cartList[0].itemCost, 10 * 0.45f * 4);
    EXPECT_FLOAT_EQ(p.totalCost, 18.0f);
    EXPECT_EQ(Total(p), "$ 18.00");
    EXPECT_EQ(log.Count("Max Count"), 2) << "the two taps past ten are refused without an alert";
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(p.cartList[0].cartItemUIItem->itemQuantityTxt->text, "x10");
}

// Taps come as yogurt, soda, yogurt. The third must find the existing yogurt line rather than
// append one, so the order of lines is that of each product's first tap.
TEST_F(ItemPanelTest, LinesFollowKindsAndTheTotalFollowsTheLines)
{
    ItemPanel& p = MakePanel(true, {yogurt, soda});
    Show(p);
    FPS_Constaints::addToCart.Raise(*yogurt);
    FPS_Constaints::addToCart.Raise(*soda);
    FPS_Constaints::addToCart.Raise(*yogurt);
    ASSERT_EQ(p.cartList.size(), 2u);
    EXPECT_EQ(p.cartList[0].itemName, yogurt->productName);
    EXPECT_EQ(p.cartList[0].itemCount, 2);
    EXPECT_EQ(p.cartList[1].itemType, soda->productItem);
    const float both = 2 * CartonPrice(*yogurt) + CartonPrice(*soda);
    EXPECT_FLOAT_EQ(p.totalCost, both);

    // Minus on the soda line (one carton) removes it; the total drops by its cost.
    CartItemUI* sodaLine = p.cartList[1].cartItemUIItem.Get();
    ASSERT_NE(sodaLine, nullptr);
    // Taken before the line is removed, because sodaLine is a plain pointer that must not be used
    // afterwards. The Ref can still be asked, and turns false once the object is gone.
    Ref<SceneObject> sodaObject(&sodaLine->gameObject());
    // The argument true takes a carton off and false adds one.
    sodaLine->ChangeQuantity(true);
    ASSERT_EQ(p.cartList.size(), 1u);
    EXPECT_FLOAT_EQ(p.totalCost, both - CartonPrice(*soda));
    // The row is only destroyed for good when the frame ends, so the check needs one frame in
    // between.
    Step();
    EXPECT_FALSE(sodaObject) << "the line's screen row is gone";
    // Minus on the yogurt line of two leaves one, recosted.
    p.cartList[0].cartItemUIItem->ChangeQuantity(true);
    ASSERT_EQ(p.cartList.size(), 1u);
    EXPECT_EQ(p.cartList[0].itemCount, 1);
    EXPECT_FLOAT_EQ(p.cartList[0].itemCost, CartonPrice(*yogurt));
    EXPECT_EQ(p.cartList[0].cartItemUIItem->itemQuantityTxt->text, "x1");
    // Plus on a line adds a carton of its product.
    p.cartList[0].cartItemUIItem->ChangeQuantity(false);
    EXPECT_EQ(p.cartList[0].itemCount, 2);
}

// The two prices differ on purpose: the tile reads 0.79 for a single piece (currentPrice), while
// the cart takes 0.45 x 4 = 1.80 for the carton (minPrice). The tile's label has no space after
// the dollar sign; the total's has one.
TEST_F(ItemPanelTest, TheTileShowsTheSalePriceAndTheCartChargesThePurchasePrice)
{
    ItemPanel& p = MakePanel(true, {yogurt});
    Show(p);
    ASSERT_EQ(p.Tiles().size(), 1u);
    StoreItem& tile = *p.Tiles()[0]->GetComponent<StoreItem>();
    EXPECT_EQ(p.Tiles()[0]->name, yogurt->productName);
    EXPECT_EQ(tile.productNameTxt->text, yogurt->productName);
    EXPECT_EQ(tile.productQuantityTxt->text, "4 Pieces");
    EXPECT_EQ(tile.productPriceTxt->text, "$0.79");
    EXPECT_EQ(tile.productPlacementTxt->text, "Fridge");
    // Goes through the tile itself instead of raising the event here, so the link from tile to
    // cart is covered as well.
    tile.AddToCart();
    EXPECT_FLOAT_EQ(p.totalCost, 0.45f * 4);
    EXPECT_EQ(Total(p), "$ 1.80");
}

TEST_F(ItemPanelTest, PayingExactlyTheTotalLeavesNoCashAndBooksTheSupplies)
{
    ItemPanel& p = MakePanel(true, {yogurt, soda});
    Show(p);
    FPS_Constaints::addToCart.Raise(*yogurt);
    FPS_Constaints::addToCart.Raise(*soda);
    FPS_Constaints::addToCart.Raise(*soda);
    // EXPECT_FLOAT_EQ against zero leaves practically no tolerance, so this sum must equal the
    // panel's own total to the last bit for the cash check below to pass.
    const float total = CartonPrice(*yogurt) + 2 * CartonPrice(*soda);
    // The boundary case: cash equal to the total must be enough.
    game->playerCash = total;
    // Starts above zero so that a purchase that overwrote the figure, instead of adding to it,
    // would show.
    stats->suppliesCost = 5.0f;
    p.BuyItems();
    EXPECT_FLOAT_EQ(game->playerCash, 0.0f);
    EXPECT_FLOAT_EQ(stats->suppliesCost, 5.0f + total);
    EXPECT_FLOAT_EQ(stats->otherCost, 0.0f);
    // The fixture's recorder keeps a copy of the lines, so they can be read here although the cart
    // is already empty.
    ASSERT_EQ(paid.size(), 1u);
    ASSERT_EQ(paid[0].size(), 2u);
    EXPECT_EQ(paid[0][1].itemCount, 2);
    EXPECT_EQ(paid[0][1].itemPrefab.name, soda->productBoxPrefab.name);
    EXPECT_TRUE(p.cartList.empty());
    EXPECT_EQ(Total(p), "$ 0.00");
    EXPECT_EQ(log.Count("cart list item count: 2"), 1);
}

TEST_F(ItemPanelTest, ShortCashIsRefusedAndAnEmptyCartBuysNothing)
{
    ItemPanel& p = MakePanel(true, {yogurt});
    Show(p);
    FPS_Constaints::addToCart.Raise(*yogurt);
    // One cent short: 1.79 against 1.80.
    game->playerCash = CartonPrice(*yogurt) - 0.01f;
    p.BuyItems();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Not enough Money");
    EXPECT_EQ(p.cartList.size(), 1u) << "the cart stays";
    EXPECT_TRUE(paid.empty());

    // With the cart emptied and 10.00 in hand, the second purchase can only stop because there is
    // nothing to buy, not for lack of cash.
    p.ClearItems();
    game->playerCash = 10.0f;
    p.BuyItems();
    EXPECT_FLOAT_EQ(game->playerCash, 10.0f);
    EXPECT_TRUE(paid.empty()) << "nothing goes to the delivery";
    EXPECT_FLOAT_EQ(stats->suppliesCost, 0.0f);
}

// No products are passed in: the crate on the list comes from the store's furnitureCrates. It
// costs 150, so 200 in cash leaves 50, and the sum is booked under otherCost.
TEST_F(ItemPanelTest, FurnitureIsAnOtherCostAndTheFurniturePanelListsTheCrates)
{
    ItemPanel& p = MakePanel(false);
    Show(p);
    ASSERT_EQ(p.products.size(), 1u);
    EXPECT_EQ(p.products[0], crate);
    EXPECT_EQ(StoredSettings::GetInt("FurnitureInfo"), 1);
    EXPECT_FALSE(badge->activeSelf()) << "the panel's badge goes once it has been shown";
    FPS_Constaints::addToCart.Raise(*crate);
    game->playerCash = 200.0f;
    p.BuyItems();
    EXPECT_FLOAT_EQ(game->playerCash, 50.0f);
    EXPECT_FLOAT_EQ(stats->otherCost, 150.0f);
    EXPECT_FLOAT_EQ(stats->suppliesCost, 0.0f);
}

// Four openings of two products must leave 2 tiles, not 8.
TEST_F(ItemPanelTest, OpeningThePanelAgainShowsEachProductOnce)
{
    ItemPanel& p = MakePanel(true, {yogurt, soda});
    for (int i = 0; i < 3; ++i)
    {
        Show(p);
        Hide(p);
    }
    Show(p);
    EXPECT_EQ(TileCount(p), 2);
    // A cart handler listens only while the panel shows.
    Hide(p);
    FPS_Constaints::addToCart.Raise(*yogurt);
    EXPECT_TRUE(p.cartList.empty());
}

// One row of the table: a tutorial step and what the panel allows while it is current.
struct TutorialCase
{
    int step;
    bool listsFirstProduct;  // the stock panel shows the first product (else "Complete Tutorial First")
    bool adds;               // a tap adds to the cart
    bool pays;               // paying charges and advances the tutorial
};

class ItemPanelTutorialTest : public ShopFixture, public ::testing::WithParamInterface<TutorialCase>
{
};

// Checks the list, then a tap, then a payment. The panel gets no authored products, so the yogurt
// listed at step 6 is the panel's own choice.
TEST_P(ItemPanelTutorialTest, OnlyTheBuyingStepSellsAndOnlyItsFirstProduct)
{
    const TutorialCase c = GetParam();
    SetTutorialStep(c.step);
    ItemPanel& p = MakePanel(true);
    Show(p);
    if (c.listsFirstProduct)
    {
        ASSERT_EQ(p.products.size(), 1u);
        EXPECT_EQ(p.products[0], yogurt);
        Hide(p);
        Show(p);
        EXPECT_EQ(p.products.size(), 1u) << "listed once however often the panel opens";
        EXPECT_EQ(TileCount(p), 1);
    }
    else
    {
        EXPECT_TRUE(p.products.empty());
        EXPECT_EQ(TileCount(p), 0);
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back(), "Complete Tutorial First");
    }
    // Drops the alert raised by opening the panel, so the next check sees only what the tap
    // raised.
    alerts.clear();
    FPS_Constaints::addToCart.Raise(*yogurt);
    EXPECT_EQ(p.cartList.size(), c.adds ? 1u : 0u);
    EXPECT_EQ(hand->activeSelf(), c.adds) << "the hand hint shows at the buying step";
    if (!c.adds)
    {
        EXPECT_EQ(alerts, std::vector<std::string>{"Complete Tutorial First"});
    }

    int eventCalls = 0;
    p.tutorialEvent.AddWired([&] { ++eventCalls; });
    // At the other steps the tap left the cart empty, and an empty cart buys nothing anyway. A
    // line put in by hand, its cost as the total and 100 in cash leave the tutorial step as the
    // only thing that can stop the payment.
    if (!c.adds) p.cartList.push_back(CartItem(yogurt, yogurt->productName, yogurt->productItem, 1, CartonPrice(*yogurt), {}, {}));
    p.totalCost = CartonPrice(*yogurt);
    game->playerCash = 100.0f;
    alerts.clear();
    p.BuyItems();
    EXPECT_EQ(game->playerCash < 100.0f, c.pays);
    EXPECT_EQ(hub.Count("generateTutorialStep"), c.pays ? 1 : 0);
    EXPECT_EQ(eventCalls, c.pays ? 1 : 0);
    EXPECT_TRUE(alerts.empty()) << "a purchase at the wrong step is ignored silently";
}

// Step 6 is the buying step; 4, 5 and 7 surround it, so a rule that began too early or ended too
// late would fail.
INSTANTIATE_TEST_SUITE_P(Steps, ItemPanelTutorialTest,
                         ::testing::Values(TutorialCase{4, false, false, false}, TutorialCase{5, false, false, false},
                                           TutorialCase{6, true, true, true}, TutorialCase{7, false, false, false}),
                         [](const ::testing::TestParamInfo<TutorialCase>& i) { return "Step" + std::to_string(i.param.step); });

// Step and cash both allow a purchase here, so only the empty cart can keep the tutorial from
// advancing.
TEST_F(ItemPanelTest, AnEmptyCartDoesNotEndTheBuyingStep)
{
    SetTutorialStep(6);
    ItemPanel& p = MakePanel(true);
    Show(p);
    game->playerCash = 100.0f;
    p.BuyItems();
    EXPECT_EQ(hub.Count("generateTutorialStep"), 0);
}
}
