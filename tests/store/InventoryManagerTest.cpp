/*
 * Checks the stock ledger, which keeps products on the shelves as either free or reserved for an
 * order. The setup sends four yogurts through a carton onto level 0, so the ledger is filled by
 * the same path as in play. The tests then draw, reserve, give back, pack or destroy pieces and
 * compare the free and reserved counts. A piece must stand in one of the two lists at most,
 * whatever order the events come in.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"

class InventoryManagerTest : public StockFixture
{
protected:
    // The carton must be held while the shelf is used, since it does not answer from the floor.
    // The pieces are then gathered in slot order, which is also the order of the free list.
    void SetUp() override
    {
        StartManagers();
        ShelvingSystem& unit = NewUnit(fridgeKind);
        ProductBox& box = NewCarton(yogurt);
        box.OnPickUp();
        for (int i = 0; i < 4; ++i) UseShelf(unit, 0);
        box.OnDropOff();
        for (auto& s : unit.itemShelves[0].shelfItems)
            if (s.itemObj) pieces.push_back(s.itemObj->GetComponent<ProductItem>());
    }
    std::vector<ProductItem*> pieces;
};

TEST_F(InventoryManagerTest, DrawingMovesExactlyThePickedProductsAndDecliningGivesThemBack)
{
    ASSERT_EQ(inventory->GetStockCount(), 4);
    ProductItem* a = inventory->GetActiveOrderItem(1);
    ProductItem* b = inventory->GetActiveOrderItem(2);  // positions after the first draw: 0, 2, 3
    EXPECT_EQ(a, pieces[1]);
    EXPECT_EQ(b, pieces[3]);
    EXPECT_EQ(inventory->GetStockCount(), 2);
    EXPECT_EQ(inventory->GetReservedCount(), 2);
    // Two pieces are free, so index 5 is out of range: the answer is null.
    EXPECT_EQ(inventory->GetActiveOrderItem(5), nullptr);
    // The second id belongs to no product and is passed over, while the known one goes from
    // reserved back to free.
    inventory->RemoveFromActive({b->gameObject().GetInstanceID(), 999999});
    EXPECT_EQ(inventory->GetReservedCount(), 1);
    ASSERT_EQ(inventory->inStockItems.size(), 3u);
    EXPECT_EQ(inventory->inStockItems.back().Get(), b) << "given back to the end";
}

TEST_F(InventoryManagerTest, PackingAnyPieceTakesItOutOfTheLedger)
{
    ProductItem* drawn = inventory->GetActiveOrderItem(0);
    FPS_Constaints::removeItem.Raise(*drawn);
    EXPECT_EQ(inventory->GetReservedCount(), 0);
    EXPECT_EQ(inventory->GetStockCount(), 3);
    // Another piece of the same kind than the one drawn: it leaves the free stock.
    inventory->GetActiveOrderItem(0);
    // Pieces 2 and 3 are free and piece 1 is reserved at this point. Packing piece 3 leaves one
    // free and does not touch the reservation.
    FPS_Constaints::removeItem.Raise(*pieces[3]);
    EXPECT_EQ(inventory->GetStockCount(), 1);
    EXPECT_EQ(inventory->GetReservedCount(), 1);
}

TEST_F(InventoryManagerTest, DestroyedProductsAreNotCounted)
{
    inventory->GetActiveOrderItem(0);
    scene->Destroy(pieces[0]->gameObject());
    scene->Destroy(pieces[2]->gameObject());
    // Lets the destruction take effect before counting. One reserved and one free piece are gone,
    // so 4 - 1 - 1 = 2 remain free.
    Step();
    EXPECT_EQ(inventory->GetReservedCount(), 0);
    EXPECT_EQ(inventory->GetStockCount(), 2);
}

TEST_F(InventoryManagerTest, AProductIsNeverCountedTwice)
{
    FPS_Constaints::addItem.Raise(*pieces[0]);
    EXPECT_EQ(inventory->GetStockCount(), 4);
}

TEST_F(InventoryManagerTest, APackedProductPutBackIsCountedOnceAgainAndADrawnOneIsNotCountedTwice)
{
    FPS_Constaints::removeItem.Raise(*pieces[0]);
    EXPECT_EQ(inventory->GetStockCount(), 3);
    FPS_Constaints::addItem.Raise(*pieces[0]);
    // The second raise finds the piece already listed and must change nothing.
    FPS_Constaints::addItem.Raise(*pieces[0]);
    EXPECT_EQ(inventory->GetStockCount(), 4);

    // Piece 0 was put back at the end, so index 0 is now piece 1. Adding it while reserved must
    // not list it as free as well.
    ProductItem* drawn = inventory->GetActiveOrderItem(0);
    FPS_Constaints::addItem.Raise(*drawn);
    EXPECT_EQ(inventory->GetStockCount(), 3);
    EXPECT_EQ(inventory->GetReservedCount(), 1);

    // After a destroyed product is pruned the others are still known.
    scene->Destroy(pieces[2]->gameObject());
    Step();
    EXPECT_EQ(inventory->GetStockCount(), 2);
    // Piece 3 is free and the drawn one reserved; both must still be recognised after the pruning.
    FPS_Constaints::addItem.Raise(*pieces[3]);
    FPS_Constaints::addItem.Raise(*drawn);
    EXPECT_EQ(inventory->GetStockCount(), 2);
    EXPECT_EQ(inventory->GetReservedCount(), 1);
}

TEST_F(InventoryManagerTest, ReservingAPieceHoldsThatVeryPieceOnlyWhileItIsFree)
{
    // Chooses by piece and not by position in the free list, and reports whether the piece was
    // free.
    ASSERT_TRUE(inventory->Reserve(*pieces[2]));
    EXPECT_TRUE(inventory->IsReserved(pieces[2]->gameObject().GetInstanceID()));
    EXPECT_EQ(inventory->GetStockCount(), 3);
    EXPECT_EQ(inventory->GetReservedCount(), 1);
    for (const Ref<ProductItem>& r : inventory->inStockItems) EXPECT_NE(r.Get(), pieces[2]) << "no longer free";

    EXPECT_FALSE(inventory->Reserve(*pieces[2])) << "already held";
    FPS_Constaints::removeItem.Raise(*pieces[0]);
    EXPECT_FALSE(inventory->Reserve(*pieces[0])) << "packed: not in the ledger";
    EXPECT_EQ(inventory->GetStockCount(), 2);
    EXPECT_EQ(inventory->GetReservedCount(), 1);

    // Packed once it has jumped in, the held piece leaves the ledger.
    FPS_Constaints::removeItem.Raise(*pieces[2]);
    EXPECT_EQ(inventory->GetReservedCount(), 0);
    EXPECT_EQ(inventory->GetStockCount(), 2);
}
