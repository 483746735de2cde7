// The shop's fixed interactables in the whole authored world, used the way a
// player does: turn the view onto them and press the on-screen use button.
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "core/FPS_Constaints.h"
#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "interaction/Interaction.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "support/HubRecorder.h"
#include "player/FPS_CameraSetup.h"

namespace
{
/// The hub traffic of a case (the shared recorder).
using ShopHub = HubRecorder;

// The cases that need a certain save write it before Start(), so that the run begins from it. The
// recorder belongs to the fixture, so each case starts with empty lists and counts.
class ShopFixtures : public WorldFixture
{
protected:
    // Parsed with exceptions off: a missing or malformed file gives a discarded value here, and
    // the value() call made on it then throws and fails the case.
    nlohmann::json PlayerFile()
    {
        std::ifstream in(dataDir / "Saves" / "PlayerData.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    float SignOutline() { return Find("Shop/Sign").GetComponent<OutlineHighlight>()->appliedWidth(); }

    // Gathers over the whole case. A case clears `sounds` just before a press so that the list it
    // compares holds that press alone, while the counts run on.
    ShopHub hub;
};

// Two presses on one aim: the first opens, the second closes. After each, the two sign boards, the
// sound, the day's start and the saved file have to agree.
TEST_F(ShopFixtures, TheSignTogglesTheShopOpenAndClosedOnceTheTutorialIsDone)
{
    // Parcel boxes in stock: the only alerts are the sign's.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10})");
    Start();
    LookAt("Shop/Sign");
    ASSERT_EQ(Focused(), "Shop/Sign");
    EXPECT_EQ(SignOutline(), 7.0f);
    ASSERT_NE(UseButton(), nullptr);
    EXPECT_TRUE(UseButton()->gameObject().activeInHierarchy());
    // Looked up among the button's own children; the assertion below ends the case before a null
    // result could be dereferenced.
    Transform* keys = UseButton()->gameObject().transform.Find("Keys");
    ASSERT_NE(keys, nullptr) << "the use button shows its keys";
    EXPECT_EQ(keys->gameObject().GetComponent<Text>()->text, "E / LMB");

    hub.sounds.clear();
    ASSERT_TRUE(PressUse());
    EXPECT_TRUE(Find("Shop/Sign/OpenSign").activeSelf());
    EXPECT_FALSE(Find("Shop/Sign/ClosedSign").activeSelf());
    EXPECT_EQ(hub.sounds, (std::vector<SoundEffects>{SoundEffects::ShopOpenSound}));
    EXPECT_EQ(hub.Count("setDayStart"), 1);
    // The fallback is the opposite of what is expected, so a save without the key fails instead of
    // passing by default. The closing check further down turns it round for the same reason.
    EXPECT_EQ(PlayerFile().value("isStoreOpen", false), true);
    EXPECT_TRUE(hub.alerts.empty());

    hub.sounds.clear();
    // No new LookAt() comes before this press: it works only if toggling left the sign focused.
    ASSERT_TRUE(PressUse()) << "the sign keeps focus and its use button";
    EXPECT_FALSE(Find("Shop/Sign/OpenSign").activeSelf());
    EXPECT_TRUE(Find("Shop/Sign/ClosedSign").activeSelf());
    EXPECT_EQ(hub.sounds, (std::vector<SoundEffects>{SoundEffects::ShopCloseSound}));
    // Only the sounds were cleared, so this is the total of both presses: still 1 means that
    // closing added none.
    EXPECT_EQ(hub.Count("setDayStart"), 1) << "the day starts with the first opening only";
    EXPECT_EQ(PlayerFile().value("isStoreOpen", true), false);

    // Looking away: the outline goes and the use button hides.
    LookAt(Find("Shop/Sign").transform.position() + glm::vec3(0, -1.8f, 0));
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(SignOutline(), 0.0f);
    EXPECT_FALSE(UseButton()->gameObject().activeInHierarchy());
    // With nothing focused the button is hidden, and the press has to report that it did not
    // happen.
    EXPECT_FALSE(PressUse());
}

// The same save as the toggle case but for `tutorialDone`. The ten boxes stay, so that the refusal
// is the one alert in the list.
TEST_F(ShopFixtures, DuringTheTutorialsFirstStepTheSignRefuses)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":false,"savedTutorialStep":0,"boxAmount":10})");
    Start();
    LookAt("Shop/Sign");
    ASSERT_EQ(Focused(), "Shop/Sign");
    ASSERT_TRUE(PressUse());
    EXPECT_EQ(hub.alerts, (std::vector<std::string>{"Complete Tutorial First"}));
    EXPECT_FALSE(Find("Shop/Sign/OpenSign").activeSelf());
    EXPECT_TRUE(Find("Shop/Sign/ClosedSign").activeSelf());
    // A refused press must not start the day either, or the clock would run with the shop closed.
    EXPECT_EQ(hub.Count("setDayStart"), 0);
}

// Goes from the world into the menu and back: the panel and the top bar swap visibility on the way
// in and again on the way out.
TEST_F(ShopFixtures, TheComputerOpensTheShopScreenAndItsCloseControlReturnsToTheGame)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start();
    Place(Find("Shop/Computer").transform.position() + glm::vec3(0, -1.0f, 1.3f));  // behind the counter
    LookAt("Shop/Computer/Monitor");
    // The aim is at the monitor, a child, but the focus is named after the computer that owns the
    // interaction.
    ASSERT_EQ(Focused(), "Shop/Computer");
    ASSERT_TRUE(PressUse());
    EXPECT_TRUE(Find("UI/StorePanel").activeSelf());
    EXPECT_FALSE(Find("UI/TopBar").activeSelf());
    // The menu covers the HUD's buttons (the use key with them); the alert banner stays above it.
    auto& events = scene->Service<UIEventSystem>();
    // The reason is checked as well as the refusal: a button that was merely hidden would give
    // another text and fail here.
    EXPECT_NE(events.WhyNotPressable(UseButton()->gameObject()).find("covered by UI/StorePanel"), std::string::npos);
    EXPECT_NE(events.WhyNotPressable(Find("UI/ShopButton")).find("covered by UI/StorePanel"), std::string::npos);
    // Siblings under one UI parent are drawn in order, so the higher index puts the alert over the
    // panel.
    EXPECT_GT(Find("UI/Alert").transform.GetSiblingIndex(), Find("UI/StorePanel").transform.GetSiblingIndex());

    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(Find("UI/StorePanel/Close")));
    RunSeconds(0.1);
    EXPECT_FALSE(Find("UI/StorePanel").activeSelf());
    EXPECT_TRUE(Find("UI/TopBar").activeSelf());
}
}

namespace
{
// Asks the state machine's layer masks directly for all three hands, then proves the empty-handed
// row in the world with the crosshair.
TEST_F(ShopFixtures, TheTrashCanAndCargoSpacesAreSelectableOnlyWithTheRightThingInHand)
{
    Start();
    auto* m = scene->FindObjectOfType<InteractionStateMachine>();
    ASSERT_NE(m, nullptr);
    const int trash = scene->layers.NameToLayer("Interaction/TrashCan");
    const int cargo = scene->layers.NameToLayer("Interaction/Cargo");
    // An unknown layer name must stop the case here, before a negative number is put to the masks.
    ASSERT_GE(trash, 0);
    ASSERT_GE(cargo, 0);
    struct Case
    {
        const char* hand;
        LayerMask mask;
        bool trashCan;
        bool cargoSpace;
    };
    // One row for each hand. A carton may go into the trash can but not into a cargo space; a
    // parcel box may go to both.
    const Case cases[] = {
        {"empty", m->unequippedLayer, false, false},
        {"carton", m->pickedUpLayer, true, false},
        {"parcel box", m->onProductLayer, true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.mask.Contains(trash), c.trashCan) << c.hand;
        EXPECT_EQ(c.mask.Contains(cargo), c.cargoSpace) << c.hand;
    }

    // Empty-handed, the crosshair on the trash can selects nothing.
    Place(Find("Shop/TrashCan").transform.position() + glm::vec3(-1.5f, -0.3f, 0));
    LookAt("Shop/TrashCan");
    EXPECT_EQ(Focused(), "none");
    // Shows that the hand really was empty, so the missing focus above belongs to the first row of
    // the table.
    EXPECT_EQ(m->currentStateDebug, InteractState::UnEquipped);
}
}

namespace
{
// Follows one carton from the floor to the hand to the trash can, checking the state machine at
// both ends: PickedUp while it is held, UnEquipped once it is gone.
TEST_F(ShopFixtures, TheStarterCartonCanBeCarriedToTheTrashCanAndThrownAway)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(1.5);  // the store places the starter carton during start-up
    const std::string carton = "Shop/Stock/Boxes/BlueberryYogurtBox";
    ASSERT_NE(scene->Find(carton), nullptr);
    auto* m = scene->FindObjectOfType<InteractionStateMachine>();
    ASSERT_NE(m, nullptr);

    // Read before the pick-up, while the carton still stands on its spot; the player is put 1.2 to
    // the side of it.
    glm::vec3 at = Find(carton).transform.position();
    Place({at.x - 1.2f, 0.2f, at.z});
    LookAt(carton);
    ASSERT_EQ(Focused(), carton);
    ASSERT_TRUE(PressUse());
    RunSeconds(0.5);
    EXPECT_EQ(m->currentStateDebug, InteractState::PickedUp);
    ASSERT_NE(m->HeldObject(), nullptr);
    // A Ref turns false when its object is destroyed, which the end of the case relies on; a plain
    // pointer would be left dangling.
    Ref<SceneObject> held(&m->HeldObject()->gameObject());
    EXPECT_EQ(held->transform.parent(), &Find("Player/Head/HoldPoint").transform);

    glm::vec3 can = Find("Shop/TrashCan").transform.position();
    Place({can.x - 1.5f, 0.2f, can.z});
    LookAt("Shop/TrashCan");
    ASSERT_EQ(Focused(), "Shop/TrashCan");
    // Drops what the pick-up recorded, so that the list below holds the disposal sound alone.
    hub.sounds.clear();
    ASSERT_TRUE(PressUse());
    EXPECT_EQ(hub.sounds, (std::vector<SoundEffects>{SoundEffects::DisposeBoxSound}));
    // 0.5 + 1 makes 1.5 s, and the other 0.2 s is margin for the frame in which the carton is
    // removed.
    RunSeconds(1.7);  // half a second's jump, then one second before it goes
    EXPECT_FALSE(held);
    EXPECT_EQ(m->currentStateDebug, InteractState::UnEquipped);
    EXPECT_EQ(m->HeldObject(), nullptr);
}
}
