// The stock in the whole authored world, used as a player does: the starter
// carton picked up, a level of the starter unit filled from it, the carton
// thrown away, and the shop found again after a pause and a restart.
#include <cmath>

#include "WorldFixture.h"
#include "core/FPS_Constaints.h"
#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "interaction/Interaction.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"
#include "player/FPS_CameraSetup.h"
#include "store/InventoryManager.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"
#include "tutorial/TutorialManager.h"

namespace
{
const std::string kCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";
// The level's place in the hierarchy goes with index 1 of itemShelves: the tests fill Level1 and
// then count with Occupied(1).
const std::string kLevel = kUnit + "/Model/Level1";

struct Alerts
{
    std::vector<std::string> texts;
    // Subscribes with this as the key and captures this, so the object must stay where it was
    // built and the destructor must unsubscribe by the same key; otherwise a later alert would
    // write into a dead vector.
    Alerts() { FPS_Constaints::newAlert.Subscribe(this, [this](std::string s) { texts.push_back(std::move(s)); }); }
    ~Alerts() { FPS_Constaints::newAlert.UnsubscribeAll(this); }
};

class StockScenario : public WorldFixture
{
protected:
    // Looks the unit up afresh on each call, so it stays valid after a restart builds a new scene.
    // The component is dereferenced unchecked: call it only once the unit is known to exist.
    ShelvingSystem& Unit() { return *Find(kUnit).GetComponent<ShelvingSystem>(); }
    int Occupied(int level)
    {
        int n = 0;
        for (const ShelfClass& s : Unit().itemShelves[static_cast<size_t>(level)].shelfItems) n += s.isOccupied ? 1 : 0;
        return n;
    }
    // A failed ASSERT in this helper returns from the helper only; the calling test runs on, so
    // later checks may fail as a consequence.
    void PickUpStarterCarton()
    {
        glm::vec3 at = Find(kCarton).transform.position();
        Place({at.x - 1.2f, 0.2f, at.z});
        LookAt(kCarton.empty() ? at : Find(kCarton).transform.position());
        ASSERT_EQ(Focused(), kCarton);
        ASSERT_TRUE(PressUse());
        RunSeconds(0.5);
    }
    // Needs an open carton in hand. The aim is set once and each press shelves one piece, so
    // presses must not exceed the pieces left.
    void FillLevelFromHand(int presses)
    {
        glm::vec3 unit = Find(kUnit).transform.position();
        Place({unit.x, 0.2f, unit.z - 1.4f});
        LookAt(Find(kLevel).transform.position() + glm::vec3(0, 0.15f, 0));
        ASSERT_EQ(Focused(), kLevel);
        for (int i = 0; i < presses; ++i) ASSERT_TRUE(PressUse()) << "press " << i;
        RunSeconds(0.6);
    }
    void ThrowAway()
    {
        glm::vec3 can = Find("Shop/TrashCan").transform.position();
        Place({can.x - 1.5f, 0.2f, can.z});
        LookAt("Shop/TrashCan");
        ASSERT_EQ(Focused(), "Shop/TrashCan");
        ASSERT_TRUE(PressUse());
        // The wait has to outlast the carton's removal, because the test checks its reference
        // right afterwards.
        RunSeconds(1.7);
    }

    Alerts alerts;
};

TEST_F(StockScenario, TheStarterCartonFillsAShelfAndTheShopComesBackAfterARestart)
{
    // Written before Start so that the game loads with the tutorial done; at tutorial step 0 the
    // pick-up would be refused.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(1.5);
    ASSERT_NE(scene->Find(kCarton), nullptr);
    ASSERT_NE(scene->Find(kUnit), nullptr);
    // A Ref rather than a plain pointer, since it is tested again after the carton has been
    // destroyed.
    Ref<ProductBox> box(Find(kCarton).GetComponent<ProductBox>());
    const int pieces = box->quantity;
    // With zero pieces the filling loop would press nothing and the later counts would match
    // trivially.
    ASSERT_GT(pieces, 0);

    PickUpStarterCarton();
    EXPECT_TRUE(box->isOpen) << "picking a carton up opens it";
    FillLevelFromHand(pieces);
    EXPECT_EQ(box->quantity, 0);
    EXPECT_EQ(Occupied(1), pieces);
    ThrowAway();
    EXPECT_FALSE(box) << "the carton is gone";
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), pieces);
    // Positions are copied by value because the scene holding the pieces is destroyed before they
    // are compared.
    std::vector<glm::vec3> slots;
    for (const ShelfClass& s : Unit().itemShelves[1].shelfItems)
        if (s.isOccupied) slots.push_back(s.itemObj->transform.position());

    scene->Pause(true);
    scene.reset();
    Start(1.5);
    EXPECT_EQ(scene->FindObjectsOfType<ProductBox>().size(), 0u) << "no carton comes back, no starter is placed again";
    EXPECT_EQ(scene->FindObjectsOfType<ShelvingSystem>().size(), 1u);
    EXPECT_EQ(Occupied(1), pieces);
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), pieces);
    // Both walks go through the slots in the same order, so the n-th occupied slot is compared
    // with the n-th saved position. With 3 saved positions i must end at 3; fewer pieces leave it
    // short, and the bound keeps a surplus piece from reading past the end.
    size_t i = 0;
    for (const ShelfClass& s : Unit().itemShelves[1].shelfItems)
        if (s.isOccupied && i < slots.size())
        {
            EXPECT_NEAR(glm::distance(s.itemObj->transform.position(), slots[i++]), 0.0f, 1e-3f);
        }
    EXPECT_EQ(i, slots.size());

    // The stored settings are lost (a damaged file is set aside): the saved shop still counts as started.
    scene->Pause(true);
    scene.reset();
    std::filesystem::remove(dataDir / "StoredSettings.json");
    // Reloaded after the file is gone and before the next start, so that settings held from the
    // earlier run do not stand in for the lost ones.
    StoredSettings::Reload();
    Start(1.5);
    EXPECT_EQ(scene->FindObjectsOfType<ProductBox>().size(), 0u) << "no second starter carton";
    EXPECT_EQ(scene->FindObjectsOfType<ShelvingSystem>().size(), 1u) << "no second starter unit";
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), pieces);
}

TEST_F(StockScenario, TheTutorialAdvancesFromPickUpToShelfToTrash)
{
    Start(1.5);
    TutorialManager* t = TutorialManager::instance.Get();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->currentTutorialStep, 0);
    // A plain reference, good only until ThrowAway destroys the carton.
    ProductBox& box = *Find(kCarton).GetComponent<ProductBox>();
    glm::vec3 at = Find(kCarton).transform.position();
    Place({at.x - 1.2f, 0.2f, at.z});
    LookAt(kCarton);
    ASSERT_EQ(Focused(), kCarton);
    // The press itself succeeds although the pick-up is refused; the refusal shows only in the
    // alert.
    ASSERT_TRUE(PressUse());
    ASSERT_FALSE(alerts.texts.empty());
    EXPECT_EQ(alerts.texts.back(), "Complete Tutorial First") << "step 0 refuses the pick-up";

    // Step 0 is the welcome screen: its card's continue button, then the
    // controls screen for a few seconds, and the first real step begins.
    ASSERT_TRUE(Find("UI/Tutorial/WelcomeScreen").activeInHierarchy());
    RunSeconds(2.0);
    auto& events = scene->Service<UIEventSystem>();
    std::string why;
    ASSERT_TRUE(events.ClickElement(Find("UI/Tutorial/WelcomeScreen/Inner/Continue"), &why)) << why;
    RunSeconds(1.7);  // the card shrinks (0.5 s), and a second later the controls show
    ASSERT_TRUE(Find("UI/Tutorial/WelcomeScreen/Controls").activeInHierarchy());
    ASSERT_TRUE(events.ClickElement(Find("UI/Tutorial/WelcomeScreen/Controls/Continue"), &why)) << why;
    RunSeconds(0.6);
    EXPECT_FALSE(Find("UI/Tutorial/WelcomeScreen").activeInHierarchy());
    ASSERT_EQ(t->currentTutorialStep, 1);
    // The player has not moved or turned since the refused press, so the same aim now picks the
    // carton up.
    ASSERT_TRUE(PressUse());
    RunSeconds(0.5);
    EXPECT_EQ(t->currentTutorialStep, 2);
    EXPECT_TRUE(Find("UI/Tutorial/Waypoint/Arrow").activeInHierarchy()) << "the arrow shows the shelf";
    const int pieces = box.quantity;
    // Stops one short: a carton of 6 gets 5 presses here, and the sixth below, from the same spot,
    // moves the tutorial on.
    FillLevelFromHand(pieces - 1);
    EXPECT_EQ(t->currentTutorialStep, 2) << "one piece still in the carton";
    ASSERT_TRUE(PressUse());
    EXPECT_EQ(t->currentTutorialStep, 3);
    ThrowAway();
    EXPECT_EQ(t->currentTutorialStep, 4);
}
}

TEST_F(StockScenario, ACartonThrownWhileHeldIntoTheBackWallLandsInsideTheShop)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(1.5);
    PickUpStarterCarton();
    auto* hand = scene->FindObjectOfType<InteractionStateMachine>();
    ASSERT_TRUE(hand->isPickedUp);
    // Against the back wall (its inner face at z 4.9), looking straight at it: the carton reaches into the wall.
    Place({0.0f, 0.2f, 4.5f});
    LookAt(glm::vec3(0.0f, 1.2f, 8.0f));
    input->SetStick({0, 1});
    RunSeconds(0.5);
    // The stick keeps its value until changed, so it is released before the throw.
    input->SetStick({0, 0});
    hand->DropThrow(true);
    RunSeconds(2.0);
    SceneObject* carton = scene->Find("BlueberryYogurtBox");
    ASSERT_NE(carton, nullptr);
    EXPECT_LT(carton->transform.position().z, 4.9f) << "out through the wall";
    // A carton that fell through the floor would also pass the wall check, so its height is
    // checked too.
    EXPECT_GT(carton->transform.position().y, -0.1f);
}
