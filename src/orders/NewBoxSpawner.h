#pragma once
#include "core/ILoad.h"
#include "core/ISave.h"
#include <string>

#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class SceneObject;
class Text;

/// The stack of empty parcel boxes on the packing spot: one box at a time,
/// drawn from a stock of boxes bought in lots of ten. The stock is kept in
/// the player file's boxAmount: the boxes still to come and the one waiting on
/// the stack (a restart grows that one again). The record follows every box
/// used and is written with the player file's next save; a purchase writes it
/// at once.
class NewBoxSpawner : public SingletonManager<NewBoxSpawner>, public ILoad, public ISave
{
public:
    static constexpr int kLot = 10;
    static constexpr float kGrowSeconds = 1.0f;

    Ref<SceneObject> boxParent;     ///< where a new box is made (the stack)
    Template boxPrefab;             ///< the parcel box: zero scale, collider off, body kinematic
    Ref<SceneObject> currentSpawned;  ///< the box in play (set when first taken)
    int numberOfBoxesLeft = 0;      ///< boxes still in stock
    bool boxWaiting = false;        ///< a grown box stands on the stack, not yet taken
    float boxesPrice = 50.0f;       ///< price of one lot of ten, dollars
    Ref<Text> boxPriceText;         ///< the buy control's caption

    /// Registers the singleton, loads the stock, captions the buy control and puts a box on the stack.
    void OnCreate() override;
    /// Subscribes SpawnBox to spawnNewBox.
    void OnEnable() override;
    /// Unsubscribes it.
    void OnDisable() override;

    /// numberOfBoxesLeft := boxAmount of the player record.
    void LoadData() override;
    /// boxAmount := the boxes the player has (StockCount); the player file is written.
    void SaveData() override;
    /// The boxes the player has: those still in stock and the one waiting on the stack.
    int StockCount() const { return numberOfBoxesLeft + (boxWaiting ? 1 : 0); }
    /// Handler of spawnNewBox: grows a new box on the stack, or refuses with "No More Boxes".
    void SpawnBox();
    /// Buys a lot of ten from the cash, booked in the day's other costs; refuses without enough cash.
    void BuyBoxes();
    /// "Buy Boxes for ${0}" with the lot's price in its shortest form.
    static std::string PriceCaption(float price);

private:
    /// Puts StockCount into the player record, for the next write of the player file.
    void KeepCount();
};
