#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "delivery/DestinationManager.h"
#include "orders/OrderManager.h"
#include "store/StockFixture.h"

/// The stock fixture with the game manager (shop open), the day figures, a
/// few addresses and the order manager; `Shelve` puts pieces on a unit.
class OrderFixture : public StockFixture
{
protected:
    void StartOrders(int addressCount = 3)
    {
        StartManagers();
        game = &scene->CreateObject("Game").AddComponent<GameManager>();
        stats = &scene->CreateObject("Stats").AddComponent<DayStatsManager>();
        destinations = &scene->CreateObject("Destinations").AddComponent<DestinationManager>();
        for (int i = 0; i < addressCount; ++i)
        {
            auto a = std::make_shared<DestinationClass>();
            a->destinationName = "House " + std::to_string(i + 1);
            a->destinationObject = std::make_shared<Destination>();
            a->destinationObject->houseNo = i + 1;
            a->destinationObject->lastNames = {"Name" + std::to_string(i + 1) + "a", "Name" + std::to_string(i + 1) + "b"};
            destinations->destinations.push_back(a);
        }
        orders = &scene->CreateObject("Orders").AddComponent<OrderManager>();
        orders->minTime = 5;
        orders->maxTime = 5;
        game->isStoreOpen = true;
        Step();
    }

    /// Fills `count` slots of a new unit's first level with the product from a carton.
    std::vector<ProductItem*> Shelve(const ProductRef& p, int count)
    {
        ShelvingSystem& unit = NewUnit(p->placement == Placement::Fridge ? fridgeKind : rackKind);
        std::vector<ProductItem*> out;
        int left = count;
        while (left > 0)
        {
            ProductBox& box = NewCarton(p);
            box.OnPickUp();
            for (int i = 0; i < std::min(left, p->quantity); ++i) UseShelf(unit, 0);
            left -= std::min(left, p->quantity);
            box.OnDropOff();
        }
        StepSeconds(0.6);  // the pieces land on their slots
        for (auto& s : unit.itemShelves[0].shelfItems)
            if (s.itemObj) out.push_back(s.itemObj->GetComponent<ProductItem>());
        return out;
    }

    /// Waits until an order arrives (at most `seconds` game seconds); the new order or nullptr.
    OrderClass* WaitForOrder(double seconds = 10)
    {
        const size_t before = orders->newOrders.size();
        for (double t = 0; t < seconds; t += 0.1)
        {
            StepSeconds(0.1);
            if (orders->newOrders.size() > before) return orders->newOrders.back().get();
        }
        return nullptr;
    }

    GameManager* game = nullptr;
    DayStatsManager* stats = nullptr;
    DestinationManager* destinations = nullptr;
    OrderManager* orders = nullptr;
};
