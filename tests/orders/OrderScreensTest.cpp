/*
 * Covers the two order views: the tile that lists one order and the message that follows the
 * packing of the accepted one. The message is driven by static events: populateOrderMessage fills
 * it, each removeOrderItem packs one piece and updates count, bar and item name, and updateUI then
 * swaps the message view for the ending view. ThreePieces builds an order by hand and makes it the
 * manager's active one, so the message tests need no stock and no waiting.
 */
#include <gtest/gtest.h>

#include "OrderFixture.h"
#include "orders/OrderItem.h"
#include "orders/OrderMessage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class OrderScreensTest : public OrderFixture
{
protected:
    void SetUp() override { StartOrders(); }
    Text& NewText(const std::string& name) { return scene->CreateObject(name).AddComponent<Text>(); }
    /// A message with its views, switched on as the order manager does when an order is accepted.
    OrderMessage& NewMessage()
    {
        auto& root = scene->CreateObject("Message");
        // Stays off until the views are assigned, so code that runs on activation finds them in
        // place.
        root.SetActive(false);
        auto& m = root.AddComponent<OrderMessage>();
        m.currentItemName = &NewText("Name");
        m.orderRemaining = &NewText("Count");
        m.orderCompletionBar = &scene->CreateObject("Bar").AddComponent<Image>();
        // The loop goes over pointers to the members so that each Ref can be assigned; each gets a
        // separate object, created without a parent.
        for (auto* f : {&m.completeButton, &m.progressParent, &m.messageParent, &m.endingParent})
            *f = Ref<SceneObject>(&scene->CreateObject("View"));
        root.SetActive(true);
        return m;
    }
    // One line each of three different products, in the order yogurt, soda, flat; the tests rely
    // on this order when they expect a name. The lines refer to no shelved pieces and the order
    // has no address.
    std::shared_ptr<OrderClass> ThreePieces()
    {
        auto o = std::make_shared<OrderClass>();
        for (const ProductRef& p : {yogurt, soda, flat})
        {
            OrderListClass l;
            l.product = p;
            o->orderList.push_back(l);
        }
        o->orderCount = 3;
        orders->currentActiveOrder = o;
        o->isActive = true;
        return o;
    }
};

TEST_F(OrderScreensTest, ATileShowsNumberCustomerPiecesAndPriceWithTwoDecimals)
{
    auto& tile = scene->CreateObject("Tile").AddComponent<OrderItem>();
    tile.orderIDTxt = &NewText("Id");
    tile.orderNameTxt = &NewText("Customer");
    tile.itemCountTxt = &NewText("Pieces");
    tile.totalCostTxt = &NewText("Price");
    auto o = std::make_shared<OrderClass>();
    o->orderID = 7;
    o->orderCount = 3;
    o->totalCost = 12.5f;
    o->orderName = "Mrs.\nLarsen";
    tile.LoadItem(o);
    EXPECT_EQ(tile.orderIDTxt->text, "# 7");
    EXPECT_EQ(tile.orderNameTxt->text, "Mrs.\nLarsen");
    EXPECT_EQ(tile.itemCountTxt->text, "x3");
    EXPECT_EQ(tile.totalCostTxt->text, "$ 12.50");
    EXPECT_EQ(o->orderItem.Get(), &tile);
}

TEST_F(OrderScreensTest, TheMessageCountsPackedPiecesAndOffersCompletionOnlyWhenAllArePacked)
{
    OrderMessage& m = NewMessage();
    auto o = ThreePieces();
    FPS_Constaints::populateOrderMessage.Raise(*o);
    // The name is that of the first line not yet packed, here the yogurt.
    EXPECT_EQ(m.currentItemName->text, "Yogurt piece");
    EXPECT_EQ(m.orderRemaining->text, "0/3");
    EXPECT_FALSE(m.completeButton->activeSelf());
    FPS_Constaints::removeOrderItem.Raise(*yogurt);
    EXPECT_EQ(m.orderRemaining->text, "1/3");
    EXPECT_NEAR(m.orderCompletionBar->fillAmount, 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(m.currentItemName->text, "Soda piece");
    // Packing out of order: the message follows the packed product.
    FPS_Constaints::removeOrderItem.Raise(*flat);
    // Flat is the third line; packing it leaves soda, the second, as the first unpacked one, so
    // the name must not move on.
    EXPECT_EQ(m.currentItemName->text, "Soda piece");
    EXPECT_EQ(m.orderRemaining->text, "2/3");
    EXPECT_FALSE(m.completeButton->activeSelf());
    FPS_Constaints::removeOrderItem.Raise(*soda);
    EXPECT_EQ(m.orderRemaining->text, "3/3");
    EXPECT_FLOAT_EQ(m.orderCompletionBar->fillAmount, 1.0f);
    EXPECT_TRUE(m.completeButton->activeSelf());
    EXPECT_FALSE(m.progressParent->activeSelf());
    // With all three pieces packed this event ends the order's display: the message view and the
    // button go off and the ending view comes on.
    FPS_Constaints::updateUI.Raise();
    EXPECT_FALSE(m.messageParent->activeSelf());
    EXPECT_TRUE(m.endingParent->activeSelf());
    EXPECT_FALSE(m.completeButton->activeSelf());
}

TEST_F(OrderScreensTest, ANextOrderIsDrawnInTheMessageViewWhenTheEndingViewWasNeverClosed)
{
    OrderMessage& m = NewMessage();
    auto first = ThreePieces();
    FPS_Constaints::populateOrderMessage.Raise(*first);
    for (const ProductRef& p : {yogurt, soda, flat}) FPS_Constaints::removeOrderItem.Raise(*p);
    FPS_Constaints::updateUI.Raise();
    ASSERT_TRUE(m.endingParent->activeSelf());
    // The ending's OK is never pressed: the message stays on and the next order comes in.
    auto second = ThreePieces();
    // Populating has to undo what the first order left: ending view on, message view off, count at
    // 3/3.
    FPS_Constaints::populateOrderMessage.Raise(*second);
    EXPECT_TRUE(m.messageParent->activeSelf());
    EXPECT_FALSE(m.endingParent->activeSelf());
    EXPECT_EQ(m.orderRemaining->text, "0/3");
    for (const ProductRef& p : {yogurt, soda, flat}) FPS_Constaints::removeOrderItem.Raise(*p);
    EXPECT_TRUE(m.completeButton->activeInHierarchy()) << "the second order can be completed";
}

struct CompleteCase
{
    const char* name;
    int tutorialStep;  ///< -1: the tutorial is over
    bool buttonShown;
};

class CompleteButtonTest : public OrderScreensTest, public testing::WithParamInterface<CompleteCase>
{
};

TEST_P(CompleteButtonTest, TheCompleteButtonFollowsTheTutorialsRule)
{
    if (GetParam().tutorialStep >= 0) SetTutorialStep(GetParam().tutorialStep);
    OrderMessage& m = NewMessage();
    auto o = ThreePieces();
    FPS_Constaints::populateOrderMessage.Raise(*o);
    for (const ProductRef& p : {yogurt, soda, flat}) FPS_Constaints::removeOrderItem.Raise(*p);
    // The count reaches 3/3 in all cases, so a missing button comes from the tutorial rule and not
    // from an unpacked piece. At step 6 it stays hidden although the order is complete.
    EXPECT_EQ(m.orderRemaining->text, "3/3");
    EXPECT_EQ(m.completeButton->activeSelf(), GetParam().buttonShown);
}

INSTANTIATE_TEST_SUITE_P(Steps, CompleteButtonTest,
                         testing::Values(CompleteCase{"TutorialOver", -1, true}, CompleteCase{"TutorialOrderStep", 5, true},
                                         CompleteCase{"TutorialOtherStep", 6, false}),
                         [](const testing::TestParamInfo<CompleteCase>& i) { return std::string(i.param.name); });
