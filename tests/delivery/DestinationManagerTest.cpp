/*
 * Checks which addresses can be drawn for an order and what happens when open ones are served.
 * GetDestination marks the address it hands out as queued; addToCurrentDestinationsList opens an
 * address, and removeDestination pays for it and closes it. The tests raise these hub events
 * themselves, without drop-off colliders or a vehicle, and read the results from the manager, the
 * day's statistics and the cash summed from updateCash.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "delivery/DestinationManager.h"
#include "support/HubRecorder.h"
#include "support/SceneFixture.h"

class DestinationManagerTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        stats = &scene->CreateObject("Stats").AddComponent<DayStatsManager>();
        manager = &scene->CreateObject("Destinations").AddComponent<DestinationManager>();
        end = &scene->CreateObject("End");
        end->SetActive(false);
        manager->endDestination = Ref<SceneObject>(end);
        for (const char* n : {"A", "B", "C"})
        {
            auto d = std::make_shared<DestinationClass>();
            d->destinationName = n;
            manager->destinations.push_back(d);
        }
        FPS_Constaints::updateCash.Subscribe(this, [this](float v) { cash += v; });
    }
    // The handler captures this fixture, so it must be gone from the static hub before the fixture
    // is destroyed.
    void TearDown() override { FPS_Constaints::updateCash.UnsubscribeAll(this); }
    DestinationClass& At(int i) { return *manager->destinations[static_cast<size_t>(i)]; }

    DestinationManager* manager = nullptr;
    DayStatsManager* stats = nullptr;
    SceneObject* end = nullptr;
    float cash = 0;
};

// Three draws from three addresses must give three different ones, whatever their order; the set's
// insert fails on a repeat.
TEST_F(DestinationManagerTest, TakenAddressesAreNeverDrawnAndADeclinedOneCanBeDrawnAgain)
{
    std::set<DestinationClass*> drawn;
    for (int i = 0; i < 3; ++i)
    {
        DestinationClass* d = manager->GetDestination();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->inOrderQueue);
        EXPECT_TRUE(drawn.insert(d).second);
    }
    EXPECT_EQ(manager->GetDestination(), nullptr) << "every address taken: none, at once";
    EXPECT_EQ(manager->FreeCount(), 0);
    // Clearing the flag stands for a declined order. A is then the one free address, so the draw
    // has a single possible result.
    At(0).inOrderQueue = false;
    EXPECT_EQ(manager->GetDestination(), &At(0));
    // An open destination is not free either.
    At(1).inOrderQueue = false;
    At(1).isDestinationSet = true;
    EXPECT_EQ(manager->GetDestination(), nullptr);
}

TEST_F(DestinationManagerTest, AnOpenDestinationIsPaidOnceHoweverOftenItsDropOffIsUsed)
{
    At(0).inOrderQueue = true;
    At(0).amountPayable = 12.5f;
    FPS_Constaints::addToCurrentDestinationsList.Raise(At(0));
    FPS_Constaints::addToCurrentDestinationsList.Raise(At(0));
    ASSERT_EQ(manager->currentDestinations.size(), 1u) << "listed once";
    // The first raise pays 12.5 and sets the amount to 0; the other two find the address closed
    // and must change neither the cash nor the customer count.
    for (int i = 0; i < 3; ++i) FPS_Constaints::removeDestination.Raise(At(0));
    EXPECT_FLOAT_EQ(cash, 12.5f);
    EXPECT_FLOAT_EQ(stats->sessionIncome, 12.5f);
    EXPECT_EQ(stats->satisfiedCustomers, 1);
    EXPECT_FLOAT_EQ(At(0).amountPayable, 0.0f);
    EXPECT_TRUE(At(0).IsFree());
}

// Loaded as C, A, B but served as A, C, B, so the list has to follow loading and the end point has
// to wait for the last one served, whichever it is.
TEST_F(DestinationManagerTest, OpenDestinationsKeepLoadingOrderAndTheLastServedSwitchesTheEndPointOn)
{
    for (int i : {2, 0, 1})
    {
        // The amounts are 1, 2 and 3 for A, B and C, which gives the total of 6 below.
        At(i).amountPayable = 1.0f + static_cast<float>(i);
        FPS_Constaints::addToCurrentDestinationsList.Raise(At(i));
    }
    ASSERT_EQ(manager->currentDestinations.size(), 3u);
    EXPECT_EQ(manager->currentDestinations[0].get(), &At(2));
    EXPECT_EQ(manager->currentDestinations[1].get(), &At(0));
    EXPECT_EQ(manager->currentDestinations[2].get(), &At(1));
    FPS_Constaints::removeDestination.Raise(At(0));
    FPS_Constaints::removeDestination.Raise(At(2));
    EXPECT_FALSE(manager->isFinalDestination);
    EXPECT_FALSE(end->activeSelf());
    FPS_Constaints::removeDestination.Raise(At(1));
    EXPECT_TRUE(manager->isFinalDestination);
    EXPECT_TRUE(end->activeSelf());
    EXPECT_FLOAT_EQ(cash, 6.0f);
    EXPECT_EQ(stats->satisfiedCustomers, 3);
}
