/*
 * Drives the store manager through saving, restarting and restoring, and compares what comes back
 * with what was there. Most cases start the managers, place cartons and units, move products onto
 * levels with UseShelf, save by pausing the scene and then call Restart, which reads the files
 * into a new scene. Others write damaged records or make disk writes fail, then look at the log,
 * the stock count and the files set aside. Objects are looked up again after a restart, since the
 * old ones are gone with their scene.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "core/RecordJson.h"
#include "platform/scene/MathUtil.h"
#include "platform/storage/StorageFaults.h"

class StoreManagerTest : public StockFixture
{
protected:
    // Searches the current scene at each call, so it gives the right objects after a Restart as
    // well.
    std::vector<ProductBox*> Cartons() const { return scene->FindObjectsOfType<ProductBox>(); }
    std::vector<ShelvingSystem*> Units() const { return scene->FindObjectsOfType<ShelvingSystem>(); }
    // Reads the file on disk rather than the data manager's records. A file that cannot be parsed
    // fails the test, but the call still returns whatever record it has.
    BoxData ReadBoxes() const
    {
        BoxData d;
        std::string error;
        EXPECT_TRUE(RecordJson::Read(SaveText(SaveFileType::BoxData), d, error)) << error;
        return d;
    }
    // Finds the copies kept of a damaged save file; a stem of "BoxData.json" matches entries that
    // begin with "BoxData.json.damaged-".
    std::vector<std::string> AsideFiles(const std::string& stem) const
    {
        std::vector<std::string> out;
        // With a start position of 0, rfind can match only at the beginning of the name.
        for (const std::string& e : SaveFolderEntries())
            if (e.rfind(stem + ".damaged-", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(StoreManagerTest, FirstStartPlacesTheStarterObjectsOnceAndSetsTheKey)
{
    // With false the fixture leaves HasStarted alone, so the store manager sees a first start and
    // has to set the key itself.
    StartManagers(false);
    ASSERT_EQ(Cartons().size(), 1u);
    ASSERT_EQ(Units().size(), 1u);
    ProductBox& box = *Cartons()[0];
    EXPECT_EQ(box.productObject, yogurt);
    EXPECT_EQ(box.quantity, yogurt->quantity) << "a full carton";
    EXPECT_NEAR(glm::distance(box.transform().position(), glm::vec3(1, 0, 2)), 0.0f, 1e-5f);
    EXPECT_EQ(&box.transform().parent()->gameObject(), boxes);
    EXPECT_NEAR(glm::distance(Units()[0]->transform().position(), glm::vec3(-3, 0, 4)), 0.0f, 1e-5f);
    EXPECT_EQ(Units()[0]->shelfObject, fridgeKind);
    EXPECT_EQ(StoredSettings::GetInt("HasStarted"), 1);

    // A later start places nothing, even with the save files gone.
    for (SaveFileType t : {SaveFileType::BoxData, SaveFileType::ShelvingSystem}) std::filesystem::remove(DataSystem::FullPath(t));
    // Passing false again makes the outcome depend on the key stored by the first start, not on
    // one set by the fixture.
    Restart(false);
    EXPECT_TRUE(Cartons().empty());
    EXPECT_TRUE(Units().empty());
}

TEST_F(StoreManagerTest, AnOpenCartonWithThreeItemsComesBackAsItWas)
{
    StartManagers();
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt, {2, 0, 1});
    // A turned carton shows that the rotation is restored as well, which an unturned one could
    // not.
    box.transform().SetRotation(EulerMath::Yaw(45));
    // UseShelf raises an event that takes from the carton in hand, so the carton has to be picked
    // up first.
    box.OnPickUp();
    UseShelf(unit, 0);  // 3 left, open
    box.OnDropOff();
    std::vector<glm::vec3> where;
    // World positions are noted after the drop, when the carton has reached the pose that will be
    // saved.
    for (auto& r : box.items) where.push_back(r->transform.position());
    scene->Pause(true);

    Restart();
    std::vector<ProductBox*> cartons = Cartons();
    ASSERT_EQ(cartons.size(), 1u);
    ProductBox& back = *cartons[0];
    EXPECT_TRUE(back.isOpen);
    EXPECT_EQ(back.quantity, 3);
    EXPECT_EQ(back.gameObject().name, "YogurtBox");
    EXPECT_NEAR(glm::distance(back.transform().position(), glm::vec3(2, 0, 1)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(back.transform().rotation(), EulerMath::Yaw(45))), 1.0f, 1e-5f);
    // The pieces must come back in the same order too, as each is compared with the position at
    // its own index.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(back.items[i]->transform.position(), where[i]), 0.0f, 1e-4f);
    EXPECT_EQ(sounds.back(), SoundEffects::BoxOpenSound) << "an open carton plays the open sound when enabled";
    ASSERT_EQ(store->loadedBoxes.size(), 1u);
    // The record kept in memory gives up its piece poses once the pieces exist, and takes the ID
    // of the carton built from it.
    EXPECT_TRUE(store->loadedBoxes[0].itemTransforms.empty());
    EXPECT_EQ(store->loadedBoxes[0].instanceID, static_cast<float>(back.gameObject().GetInstanceID()));
}

TEST_F(StoreManagerTest, AUnitWithTwoOccupiedSlotsAndAnUnclaimedLevelComesBackAndIsCounted)
{
    StartManagers();
    ShelvingSystem& unit = NewUnit(fridgeKind, {4, 0, 3});
    // A unit is turned through its model while the root keeps its rotation, so the model's
    // rotation has to survive separately.
    unit.moveFurniture->modelTransform->transform.SetLocalRotation(EulerMath::Yaw(270));
    ProductBox& box = NewCarton(yogurt);
    box.OnPickUp();
    UseShelf(unit, 2);
    UseShelf(unit, 2);
    // Outlasts the 0.5 s placing turn, so both products are at rest when the save is made.
    StepSeconds(0.6);
    scene->Pause(true);

    Restart();
    ASSERT_EQ(Units().size(), 1u);
    ShelvingSystem& back = *Units()[0];
    EXPECT_EQ(back.gameObject().name, "TestFridge");
    EXPECT_NEAR(glm::distance(back.transform().position(), glm::vec3(4, 0, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(back.moveFurniture->modelTransform->transform.localRotation(), EulerMath::Yaw(270))), 1.0f, 1e-5f);
    // A level that was never used has neither a product nor a slot list; the slots appear only
    // once a product claims it.
    EXPECT_FALSE(back.itemShelves[0].productObj);
    EXPECT_TRUE(back.itemShelves[0].shelfItems.empty());
    const ItemPlacementClass& level = back.itemShelves[2];
    EXPECT_EQ(level.productObj, yogurt);
    EXPECT_FALSE(level.isFull);
    // The yogurt grid has 2 floors x 2 rows x 3 columns = 12 slots. They are filled from index 0,
    // so two uses occupy slots 0 and 1.
    ASSERT_EQ(level.shelfItems.size(), 12u);
    for (size_t j = 0; j < 12; ++j) EXPECT_EQ(level.shelfItems[j].isOccupied, j < 2);
    SceneObject* second = level.shelfItems[1].itemObj.Get();
    ASSERT_TRUE(second);
    // Slot 1 is the next column of the first row: x is -0.2 + 0.15 = -0.05, with y and z as in
    // startPosition.
    EXPECT_NEAR(glm::distance(second->transform.localPosition(), yogurt->startPosition + glm::vec3(0.15f, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(second->layer, kProductLayer);
    // The product must know its unit and level again, not merely stand in the right place.
    EXPECT_EQ(second->GetComponent<ProductItem>()->currentShelving.Get(), &back);
    EXPECT_EQ(second->GetComponent<ProductItem>()->shelfIndex, 2);
    EXPECT_EQ(inventory->GetStockCount(), 2);
}

TEST_F(StoreManagerTest, EveryPauseWritesEachFileOnceWithTheBytesOfThePerObjectSaves)
{
    StartManagers();
    for (int i = 0; i < 3; ++i) NewCarton(i == 1 ? soda : yogurt, {static_cast<float>(i), 0, 0});
    NewUnit(fridgeKind);
    NewUnit(rackKind, {5, 0, 0});

    // Each object saving on its own, outside a pause, writes the whole file each time.
    for (ProductBox* b : Cartons()) b->SaveData();
    for (ShelvingSystem* u : Units()) u->SaveData();
    // Three cartons saved one by one make three writes of the box file; two units make two of the
    // shelving file.
    EXPECT_EQ(store->WriteCount(SaveFileType::BoxData), 3);
    EXPECT_EQ(store->WriteCount(SaveFileType::ShelvingSystem), 2);
    const std::string boxesText = SaveText(SaveFileType::BoxData);
    const std::string unitsText = SaveText(SaveFileType::ShelvingSystem);

    // A pause with nothing changed since finds every file holding its bytes already.
    scene->Pause(true);
    scene->Pause(false);
    EXPECT_EQ(store->WriteCount(SaveFileType::BoxData), 3) << "nothing changed, nothing written";
    EXPECT_EQ(store->WriteCount(SaveFileType::ShelvingSystem), 2);
    EXPECT_EQ(SaveText(SaveFileType::BoxData), boxesText);
    EXPECT_EQ(SaveText(SaveFileType::ShelvingSystem), unitsText);

    // Every carton and unit moved: each file is written once at a pause, with
    // the bytes the objects' own saves write.
    for (int pause = 0; pause < 2; ++pause)
    {
        // The first round moves everything by +1 in z and the second by -1. Both steps are exact
        // in a float, so the objects end where they began and the files can be compared byte for
        // byte with the earlier text.
        const glm::vec3 step(0, 0, pause == 0 ? 1.0f : -1.0f);
        for (ProductBox* b : Cartons()) b->transform().SetPosition(b->transform().position() + step);
        for (ShelvingSystem* u : Units()) u->transform().SetPosition(u->transform().position() + step);
        scene->Pause(true);
        scene->Pause(false);
        // Three cartons share one write per pause: the count goes from 3 to 4 and then to 5, that
        // of the shelving file from 2 to 3 and 4.
        EXPECT_EQ(store->WriteCount(SaveFileType::BoxData), 4 + pause) << "one write per pause";
        EXPECT_EQ(store->WriteCount(SaveFileType::ShelvingSystem), 3 + pause);
    }
    EXPECT_EQ(SaveText(SaveFileType::BoxData), boxesText) << "everything is back where the objects saved it";
    EXPECT_EQ(SaveText(SaveFileType::ShelvingSystem), unitsText);
    // Repeated saves update a carton's record instead of adding another.
    EXPECT_EQ(ReadBoxes().boxes.size(), 3u) << "one record per carton after three pauses";
}

TEST_F(StoreManagerTest, AThrownAwayCartonNeverComesBack)
{
    StartManagers();
    ProductBox& kept = NewCarton(soda, {1, 0, 0});
    ProductBox& thrown = NewCarton(yogurt, {2, 0, 0});
    scene->Pause(true);  // both are in the file now
    ASSERT_EQ(ReadBoxes().boxes.size(), 2u);

    // Only the record goes at once. The object is still in the scene, marked with isDispose, until
    // it is destroyed below.
    store->RemoveBox(thrown.gameObject());
    EXPECT_TRUE(thrown.isDispose);
    BoxData after = ReadBoxes();
    ASSERT_EQ(after.boxes.size(), 1u) << "the box file forgets it at once";
    // The record keeps the instance ID as a float, hence the cast before comparing.
    EXPECT_EQ(after.boxes[0].instanceID, static_cast<float>(kept.gameObject().GetInstanceID()));
    scene->Destroy(thrown.gameObject(), 1.0f);
    // Runs past the 1 s delay so that the carton is really gone. No pause follows, so the restart
    // depends on the file as RemoveBox and the destruction left it.
    StepSeconds(1.1);

    Restart();
    ASSERT_EQ(Cartons().size(), 1u);
    EXPECT_EQ(Cartons()[0]->productObject, soda);
}

TEST_F(StoreManagerTest, TheLastCartonEmptiedAndThrownAwayLeavesAnEmptyBoxFile)
{
    StartManagers();
    ShelvingSystem& unit = NewUnit(rackKind);
    // A carton of 2 with a grid of 1 x 4 x 1 = 4 slots, so both pieces fit on one level and the
    // carton can be emptied completely.
    ProductBox& box = NewCarton(MakeProduct(1, "Pair", Placement::Shelf, 2, {0, 0, 0}, 1, 0.1f, 4, 0.1f, 1, 0.1f));
    scene->Pause(true);
    box.OnPickUp();
    UseShelf(unit, 0);
    UseShelf(unit, 0);
    ASSERT_EQ(box.quantity, 0);
    store->RemoveBox(box.gameObject());
    scene->Destroy(box.gameObject());
    // Gives the scene a step to carry out the destruction before the file is read.
    Step();
    // The file must still exist and parse, since ReadBoxes would fail otherwise; it just holds no
    // records.
    EXPECT_TRUE(ReadBoxes().boxes.empty());
}

TEST_F(StoreManagerTest, UnrestorableRecordsAreSkippedNamedAndTheOriginalKeptAside)
{
    StartManagers();
    // Box records follow the order of creation here: 0 is this carton, 1 the soda and 2 the yogurt
    // carton that is opened below.
    NewCarton(yogurt, {1, 0, 0});
    NewCarton(soda, {2, 0, 0});
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt);
    box.OnPickUp();
    // One piece each on levels 0 and 1, so that one level can be damaged while the other stays
    // good.
    UseShelf(unit, 0);
    UseShelf(unit, 1);
    box.OnDropOff();
    scene->Pause(true);

    // Damage the records: carton 1 names no product; the unit gets a fourth level
    // record and its level 1 loses a slot record.
    DataManager& data = *DataManager::instance;
    // The catalogue of this fixture has the ids 0 to 2, so 42 finds nothing.
    data.boxData.boxes[1].productID = 42;
    ShelfData& u = data.shelvingSystemData.shelvingSystems[0];
    // Leaves 11 slot records where the yogurt grid needs 12.
    u.shelvingComponents[1].shelfItems.pop_back();
    u.shelvingComponents.push_back(u.shelvingComponents[0]);
    // The unit has levels 0 to 2, so a record for level 3 has nowhere to go.
    u.shelvingComponents.back().shelfIndex = 3;
    DataManager::SaveData(SaveFileType::BoxData, data.boxData);
    DataManager::SaveData(SaveFileType::ShelvingSystem, data.shelvingSystemData);
    // Taken after the damage and before the restart: this is the text the kept copy must match.
    const std::string damagedBoxes = SaveText(SaveFileType::BoxData);

    Restart();
    EXPECT_EQ(Cartons().size(), 2u) << "the two good cartons are back";
    ASSERT_EQ(Units().size(), 1u);
    ShelvingSystem& back = *Units()[0];
    EXPECT_EQ(back.itemShelves[0].productObj, yogurt) << "the good level is back";
    EXPECT_FALSE(back.itemShelves[1].productObj) << "the level with too few slot records is skipped";
    // Only the piece on level 0 counts. The one on level 1 is lost with its record, and pieces in
    // cartons are not part of the stock count.
    EXPECT_EQ(inventory->GetStockCount(), 1);
    EXPECT_TRUE(log.Contains("\"BoxData.json\": record 1"));
    EXPECT_TRUE(log.Contains("productID 42 names no product of the catalogue; the carton is not restored"));
    EXPECT_TRUE(log.Contains("\"ShelvingSystem.json\": record 0 (\"TestFridge unit\"): 4 level records for a unit of 3 "
                             "levels; the records of level 3 are left out, the unit and its other levels are restored"));
    EXPECT_TRUE(log.Contains("level 1: 11 slot records for a grid of 12 slots"));

    // The original is kept aside byte for byte as soon as a record of it is skipped.
    std::vector<std::string> aside = AsideFiles("BoxData.json");
    ASSERT_EQ(aside.size(), 1u);
    // A copy that cannot be read turns into an empty text and fails the comparison instead of
    // being dereferenced.
    EXPECT_EQ(Storage::ReadText(DataSystem::SAVE_PATH() + aside[0]).value_or(""), damagedBoxes);
    EXPECT_EQ(AsideFiles("ShelvingSystem.json").size(), 1u);
    scene->Pause(true);
    // The new save holds only the two restored cartons; the skipped record lives on in the copy
    // alone.
    EXPECT_EQ(ReadBoxes().boxes.size(), 2u);
    scene->Pause(true);
    EXPECT_EQ(AsideFiles("BoxData.json").size(), 1u) << "kept once, not at every save";
}

TEST_F(StoreManagerTest, ARestoreIsBoundedAndSaysWhatItDoesWithEachDamagedRecord)
{
    // Records as a damaged or edited file may hold them; yogurt cartons hold 4, its grid is 12 slots.
    StoredSettings::SetInt("HasStarted", 1);
    // Piece poses are saved in world space, not relative to the carton.
    auto piece = [](float x) { return ItemTransform{{x, 0.2f, 0.0f}, glm::quat(1, 0, 0, 0)}; };
    BoxData boxes;
    SingleBoxData big;
    big.productName = "YogurtBox";
    big.productID = 0;
    big.quantity = 9;
    big.position = {1, 0, 1};
    for (int i = 0; i < 9; ++i) big.itemTransforms.push_back(piece(1.0f + 0.01f * static_cast<float>(i)));
    // Copied from the first record and only partly changed, so this soda record keeps the name
    // "YogurtBox" that the log line below quotes.
    SingleBoxData fallen = big;
    fallen.productID = 1;  // soda: 3 to a carton
    fallen.quantity = 5;
    fallen.position = {2, -50, 1};
    // The single saved piece lies 0.1 above its carton, which is at -50. That offset has to
    // survive when the carton is moved.
    fallen.itemTransforms = {ItemTransform{{2, -49.9f, 1}, glm::quat(1, 0, 0, 0)}};
    boxes.boxes = {big, fallen};
    ShelvingSystemData units;
    ShelfData unit;
    unit.shelvingSystemName = "TestFridge unit";
    unit.shelvingSystemID = 0;
    ShelfComponents noKind;  // occupied slots but no product kind
    noKind.shelfIndex = 0;
    noKind.shelfProductID = -1;
    noKind.shelfItems.resize(12);
    noKind.shelfItems[3].isOccupied = true;
    noKind.shelfItems[4].isOccupied = true;
    ShelfComponents good;
    good.shelfIndex = 2;
    good.shelfProductID = 0;
    good.shelfItems.resize(12);
    good.shelfItems[0].isOccupied = true;
    good.shelfItems[0].itemTransform.itemRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Two records for a unit of three levels: level 1 has none, and the second record belongs to
    // level 2 by its shelfIndex, not by its place in the list.
    unit.shelvingComponents = {noKind, good};
    units.shelvingSystems = {unit};
    std::vector<std::string> problems;
    // The files must be in place before StartManagers, because the restore runs when the store
    // object is switched on.
    WriteSave(SaveFileType::BoxData, RecordJson::Write(boxes, problems));
    WriteSave(SaveFileType::ShelvingSystem, RecordJson::Write(units, problems));

    StartManagers();
    ASSERT_EQ(Cartons().size(), 2u);
    // The cartons are told apart by product, so the check does not depend on the order in which
    // the scene lists them.
    ProductBox* yogurtBox = Cartons()[0]->productObject == yogurt ? Cartons()[0] : Cartons()[1];
    ProductBox* sodaBox = Cartons()[0]->productObject == yogurt ? Cartons()[1] : Cartons()[0];
    EXPECT_EQ(yogurtBox->quantity, 4) << "never more than its product's carton";
    EXPECT_EQ(sodaBox->quantity, 1) << "the quantity is the products saved, not the saved number";
    EXPECT_TRUE(log.Contains("record 0 (\"YogurtBox\"): 9 products in a carton of 4; the first 4 are restored"));
    EXPECT_TRUE(log.Contains("record 1 (\"YogurtBox\"): quantity 5 but 1 products saved; the carton holds 1"));
    // The carton saved below the world stands on the town's floor, its product with it.
    const glm::vec3 at = sodaBox->transform().position();
    EXPECT_NEAR(at.y, 0.15f, 1e-4f);
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_TRUE(log.Contains("position (2, -50, 1) lies outside the town; moved to the nearest free floor at (2, 0.15, 1)"));
    ASSERT_EQ(sodaBox->itemParent->transform.childCount(), 1u);
    // The piece moved along with its carton: 0.15 + 0.1 = 0.25.
    EXPECT_NEAR(sodaBox->itemParent->transform.children()[0]->position().y, 0.25f, 1e-4f);

    ASSERT_EQ(Units().size(), 1u);
    ShelvingSystem& back = *Units()[0];
    EXPECT_FALSE(back.itemShelves[0].productObj);
    EXPECT_TRUE(log.Contains("level 0: shelfProductID -1 (no product) but 2 occupied slots; their kind is unknown, so "
                             "those 2 products are not restored and the level is empty"));
    EXPECT_EQ(back.itemShelves[2].productObj, yogurt);
    // The two slots of unknown kind add nothing; only the one good product on level 2 is counted.
    EXPECT_EQ(inventory->GetStockCount(), 1);
    EXPECT_EQ(AsideFiles("BoxData.json").size(), 1u);
    EXPECT_EQ(AsideFiles("ShelvingSystem.json").size(), 1u);

    // The next save holds what was restored, with the shelved product's rotation as saved.
    scene->Pause(true);
    ShelvingSystemData saved;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::ShelvingSystem), saved, error)) << error;
    ASSERT_EQ(saved.shelvingSystems.size(), 1u);
    // The save writes level 2 at index 2, although the file that was read held only two level
    // records.
    const ShelfItemData& slot = saved.shelvingSystems[0].shelvingComponents[2].shelfItems[0];
    EXPECT_TRUE(slot.isOccupied);
    // No absolute value here: the sign of the quaternion has to match the saved one too.
    EXPECT_NEAR(glm::dot(slot.itemTransform.itemRotation, good.shelfItems[0].itemTransform.itemRotation), 1.0f, 1e-5f);
    // The 4 yogurts left after the cut and the single soda make 5.
    EXPECT_EQ(ReadBoxes().boxes[0].quantity + ReadBoxes().boxes[1].quantity, 5);
}

// The save must take the pose a product is heading for. Storing the momentary rotation would bring
// it back tilted after a restart.
TEST_F(StoreManagerTest, AProductSavedWhileItsPlacingTurnRunsIsSavedInItsRestPose)
{
    StartManagers();
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt);
    // The products lie in the carton turned; placing one turns it upright over 0.5 s.
    for (Transform* child : box.itemParent->transform.children())
        child->SetLocalRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0)));
    box.OnPickUp();
    UseShelf(unit, 0);
    StepSeconds(0.1);  // mid-turn
    // Saves after 0.1 s of the 0.5 s turn, while the piece is still tilted.
    scene->Pause(true);
    ShelvingSystemData saved;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::ShelvingSystem), saved, error)) << error;
    ASSERT_EQ(saved.shelvingSystems.size(), 1u);
    const ShelfItemData& slot = saved.shelvingSystems[0].shelvingComponents[0].shelfItems[0];
    ASSERT_TRUE(slot.isOccupied);
    EXPECT_NEAR(std::abs(glm::dot(slot.itemTransform.itemRotation, glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f)
        << "the pose the turn ends on";
    SceneObject* piece = unit.itemShelves[0].shelfItems[0].itemObj.Get();
    ASSERT_TRUE(piece);
    // Shows that the save really fell within the turn. The dot product is the cosine of half the
    // angle: about 0.94 at the 40 degree start, and below 0.9999 while more than roughly 1.6
    // degrees are left.
    EXPECT_LT(std::abs(glm::dot(piece->transform.localRotation(), glm::quat(1, 0, 0, 0))), 0.9999f)
        << "the product itself was still turning";
}

TEST_F(StoreManagerTest, ADiskThatFillsUpDuringTheQuitPauseKeepsTheOldSetWholeAndARestartFindsEveryProduct)
{
    StartManagers();
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt, {1, 0, 0});
    scene->Pause(true);  // saved: 4 in the carton, none on the shelf
    scene->Pause(false);
    box.OnPickUp();
    // Memory now differs from the saved set: 2 pieces in the carton and 2 on the shelf, against 4
    // and 0 on disk.
    UseShelf(unit, 0);
    UseShelf(unit, 0);
    box.OnDropOff();
    // The disk fills up after the first new file of the quit's pause.
    int writes = 0;
    // The counter rises only for Write operations, as && stops at others. Write 1 succeeds, and
    // from write 2 on each one fails, while other operations go through.
    StorageFaults::SetHook([&writes](StorageOp op, const std::string&) {
        return op == StorageOp::Write && ++writes > 1 ? StorageFault::Fail : StorageFault::None;
    });
    scene->Pause(true);
    // Removed before the restart so that later writes work again, and before the counter it refers
    // to goes out of scope.
    StorageFaults::SetHook(nullptr);
    EXPECT_TRUE(DataManager::instance->IsSaveFailing());

    Restart();
    ASSERT_EQ(Cartons().size(), 1u);
    ASSERT_EQ(Units().size(), 1u);
    int onShelves = 0;
    for (const ItemPlacementClass& level : Units()[0]->itemShelves)
        for (const ShelfClass& s : level.shelfItems) onShelves += s.isOccupied ? 1 : 0;
    // A mixed set would show in this sum: the new box file with the old shelving file gives 2 + 0
    // = 2, the old box file with the new shelving file 4 + 2 = 6. Only two files of the same save
    // give 4.
    EXPECT_EQ(Cartons()[0]->quantity + onShelves, 4) << "every product, once";
    EXPECT_EQ(Cartons()[0]->quantity, 4) << "the old set: the carton as it was saved";
}
