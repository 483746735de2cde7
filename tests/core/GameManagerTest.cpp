/*
 * Runs the game manager inside a fully built core scene and checks that the cash total, the shop
 * signs and the player file stay in step. The fixture first writes a folder of initial records,
 * then builds the core on it and lets time pass until the managers are up. Tests act by raising
 * the updateCash event or calling StoreStatus, and read the result from the manager's fields, the
 * cash text, the log, the hub recorder and the saved JSON. The save folder outlives the scene, so
 * replacing the scene and starting again plays a restart of the game.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/CoreScene.h"
#include "core/CoreFixture.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "core/RecordJson.h"
#include "core/UIManager.h"
#include "support/HubRecorder.h"
#include "platform/ui/Text.h"

namespace
{
// Stands in for the day manager, whose builder wires the game manager's day check.
class FakeDay : public Component
{
public:
    bool ended = false;
};

// The authored initial player record of these tests.
const char* const initialPlayer = R"({"playerMoney":250.5,"boxAmount":4,"currentDay":2})";
// Its file text by the layout rules: every field, defaults where the authored record is silent.
std::string PlayerText(const std::string& money, bool storeOpen, bool firstEntry, int step = 0)
{
    // The money goes in as ready JSON text because the comparison is made on text: a whole amount
    // has to be passed as "250.0", not "250". The day 2 and box amount 4 are fixed here and must
    // match initialPlayer.
    return std::string(R"({"tutorialDone":false,"savedTutorialStep":)") + std::to_string(step) +
           R"(,"playerMoney":)" + money + R"(,"isStoreOpen":)" + (storeOpen ? "true" : "false") +
           R"(,"isDayOver":false,"isDayRunning":false,"firstEntry":)" + (firstEntry ? "true" : "false") +
           R"(,"currentDay":2,"totalWorkingHours":0.0,"timeOfDay":0,"currentHours":0.0,"currentMinutes":0.0,)"
           R"("isVibrating":true,"musicVolume":1.0,"sfxVolume":1.0,"isVanBought":false,"expansionIndexA":0,)"
           R"("expansionIndexB":0,"boxAmount":4})";
}

class GameManagerTest : public CoreFixture
{
protected:
    GameManagerTest()
    {
        initial = data.path + "/initial";
        Storage::CreateFolder(initial);
        WriteRaw(initial + "/PlayerData.json", initialPlayer);
        // An empty object is a valid record made of defaults, so these four files load without an
        // error line.
        for (const char* f : {"SessionStats.json", "BoxData.json", "ShelvingSystem.json", "CrateData.json"})
            WriteRaw(initial + "/" + f, "{}");
        // Start comes last because the build reads the folder written above. A fatal failure
        // inside it, still within the constructor, keeps gtest from running the test body with a
        // null gm.
        Start();
    }

    /// Builds the core into the scene and runs until every manager is up.
    void Start()
    {
        // The cash text and both signs are wired before any time is stepped, so start-up can
        // already write the label and switch the signs.
        scene->BeginLoad();
        core = CoreScene::Build(*scene, initial);
        SceneObject& ui = scene->CreateObject("UI");
        cash = &scene->CreateObject("Cash", &ui).AddComponent<Text>();
        core.uiManager->playerCashText = Ref<Text>(cash);
        SceneObject& shop = scene->CreateObject("Shop");
        openSign = &scene->CreateObject("OpenSign", &shop);
        closeSign = &scene->CreateObject("CloseSign", &shop);
        core.gameManager->openSign = Ref<SceneObject>(openSign);
        core.gameManager->closeSign = Ref<SceneObject>(closeSign);
        scene->EndLoad();
        StepSeconds(0.35);
        ASSERT_TRUE(GameManager::instance);
        gm = GameManager::instance.Get();
    }

    // Parses the file on disk rather than looking at memory, so a match proves that the save has
    // already happened. An unreadable file is a non-fatal failure and the test goes on.
    PlayerData SavedPlayer() const
    {
        PlayerData p;
        std::string error;
        EXPECT_TRUE(RecordJson::Read(SaveText(SaveFileType::PlayerData), p, error)) << error;
        return p;
    }

    std::string initial;
    CoreScene::Objects core;
    // These pointers lead into objects of the current scene. Once the scene is replaced they must
    // not be used until Start has set them again.
    Text* cash = nullptr;
    SceneObject* openSign = nullptr;
    SceneObject* closeSign = nullptr;
    GameManager* gm = nullptr;
    // Tests compare its lists without clearing them first, so start-up itself must play no sound
    // and raise no setDayStart.
    HubRecorder hub;
};
}

TEST_F(GameManagerTest, StartUpReadsTheInitialRecordAndShowsCashAndTheClosedSign)
{
    EXPECT_EQ(scene->Find("Managers/DataManager")->GetComponent<DataManager>(), DataManager::instance.Get());
    EXPECT_EQ(scene->Find("Managers/UIManager")->GetComponent<UIManager>(), UIManager::instance.Get());
    EXPECT_EQ(scene->Find("Managers/GameManager")->GetComponent<GameManager>(), gm);
    EXPECT_TRUE(log.Has("Game Manager Awake"));
    EXPECT_TRUE(log.Has("Player data GM : " + PlayerText("250.5", false, false))) << "the record as its JSON text";
    EXPECT_EQ(gm->playerCash, 250.5f);
    EXPECT_FALSE(gm->isStoreOpen);
    EXPECT_FALSE(gm->firstOpen);
    EXPECT_EQ(cash->text, "$250.50");
    EXPECT_TRUE(closeSign->activeSelf());
    EXPECT_FALSE(openSign->activeSelf());
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), PlayerText("250.5", false, false));
    EXPECT_EQ(SaveText(SaveFileType::BoxData), R"({"boxes":[]})");
    for (auto& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
}

TEST_F(GameManagerTest, UpdateCashAddsTheSignedAmountShowsItAndSaves)
{
    struct Case
    {
        float amount;
        float cash;  // 250.5 plus the amounts so far
        const char* line;
        const char* label;
    };
    // The cases share one running total, so their order matters. The expected values are written
    // as sums because EXPECT_FLOAT_EQ allows only 4 ULPs, next to nothing near zero, where 19.99 -
    // 30 + 10.01 may leave a small residue. The label still reads "$0.00".
    const Case cases[] = {
        {-250.5f, 0.0f, "Updating Cash: -250.50", "$0.00"},  // exactly all of it
        {19.99f, 19.99f, "Updating Cash: 19.99", "$19.99"},
        {-30.0f, 19.99f - 30.0f, "Updating Cash: -30.00", "$-10.01"},  // no bound is applied
        {10.01f, 19.99f - 30.0f + 10.01f, "Updating Cash: 10.01", "$0.00"},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        FPS_Constaints::updateCash.Raise(c.amount);
        EXPECT_FLOAT_EQ(gm->playerCash, c.cash);
        EXPECT_TRUE(log.Has(c.line)) << c.line;
        EXPECT_TRUE(log.Has("Data saved"));
        EXPECT_EQ(cash->text, c.label);
        EXPECT_EQ(SavedPlayer().playerMoney, gm->playerCash) << "written inside the raise";
        EXPECT_EQ(DataManager::instance->playerData.playerMoney, gm->playerCash);
    }
    // Repeats the raises in the same order, so the float rounding is the same and the comparison
    // can be exact.
    EXPECT_EQ(gm->playerCash, 250.5f - 250.5f + 19.99f - 30.0f + 10.01f);
}

// Disabling drops the subscription and enabling does not bring it back, so a manager that is to
// follow the cash has to stay enabled.
TEST_F(GameManagerTest, ADisabledGameManagerStopsHearingCashChangesForGood)
{
    gm->SetEnabled(false);
    FPS_Constaints::updateCash.Raise(5.0f);
    EXPECT_EQ(gm->playerCash, 250.5f);
    gm->SetEnabled(true);
    FPS_Constaints::updateCash.Raise(5.0f);
    EXPECT_EQ(gm->playerCash, 250.5f) << "subscribed at creation only";
    EXPECT_FALSE(log.Contains("Updating Cash"));
}

TEST_F(GameManagerTest, TheFirstUseOfTheDayStartsTheDayClockWhicheverWayTheSignGoes)
{
    // Closing on a day on which the shop was never opened.
    gm->StoreStatus(false);
    // Either argument counts as the first use: firstOpen is set and setDayStart goes out once. The
    // second call finds firstOpen set and raises nothing more.
    EXPECT_TRUE(gm->firstOpen);
    EXPECT_FALSE(gm->isStoreOpen);
    EXPECT_EQ(hub.Count("setDayStart"), 1);
    EXPECT_EQ(hub.sounds, std::vector<SoundEffects>{SoundEffects::ShopCloseSound});
    EXPECT_TRUE(closeSign->activeSelf());
    EXPECT_FALSE(openSign->activeSelf());
    // Only firstEntry differs from the start-up text, since the shop was closed already.
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), PlayerText("250.5", false, true));

    gm->StoreStatus(true);
    EXPECT_EQ(hub.Count("setDayStart"), 1) << "only the first use of the day";
    EXPECT_TRUE(gm->isStoreOpen);
    EXPECT_TRUE(openSign->activeSelf());
    EXPECT_FALSE(closeSign->activeSelf());
    EXPECT_EQ(hub.sounds.back(), SoundEffects::ShopOpenSound);
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), PlayerText("250.5", true, true));
    EXPECT_TRUE(hub.alerts.empty());
}

TEST_F(GameManagerTest, WithTheDayEndedTheSignRefusesBothWays)
{
    FakeDay& day = scene->CreateObject("Day").AddComponent<FakeDay>();
    // The lambda refers to a component of the scene and is asked anew on each call, so changing
    // day.ended is enough to lift the refusal further down.
    gm->isDayEnded = [&day] { return day.ended; };
    day.ended = true;
    for (bool open : {true, false})
    {
        hub.Clear();
        gm->StoreStatus(open);
        EXPECT_EQ(hub.alerts, std::vector<std::string>{"End Day To Progress"});
        EXPECT_FALSE(gm->isStoreOpen);
        EXPECT_FALSE(gm->firstOpen) << "nothing else changes";
        EXPECT_EQ(hub.Count("setDayStart"), 0);
        EXPECT_TRUE(closeSign->activeSelf());
    }
    day.ended = false;  // the next day began
    hub.Clear();
    gm->StoreStatus(true);
    EXPECT_TRUE(hub.alerts.empty());
    EXPECT_TRUE(gm->isStoreOpen);
}

TEST_F(GameManagerTest, TwoOwnersSavingInOneFrameLeaveBothChangesInThePlayerFile)
{
    // Another owner (the tutorial) writes its field and saves the shared record...
    DataManager& dm = *DataManager::instance;
    dm.playerData.savedTutorialStep = 3;
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    // ...and a cash change in the same frame saves it again.
    FPS_Constaints::updateCash.Raise(-0.5f);
    // Both owners must work on the one record in the data manager. Had the game manager saved a
    // copy of its own from start-up, the step would be back at 0 here instead of 3, next to 250.5
    // - 0.5 = 250.0.
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), PlayerText("250.0", false, false, 3));
}

TEST_F(GameManagerTest, CashAndShopStateSurviveARestart)
{
    gm->StoreStatus(true);
    FPS_Constaints::updateCash.Raise(49.5f);
    scene = std::make_unique<Scene>();
    log.Clear();
    // The initial folder still says 250.5, so reading 250.5 + 49.5 = 300 after this proves that an
    // existing save wins over the initial record.
    Start();
    EXPECT_EQ(gm->playerCash, 300.0f);
    EXPECT_TRUE(gm->isStoreOpen);
    EXPECT_TRUE(gm->firstOpen);
    EXPECT_EQ(cash->text, "$300.00");
    EXPECT_TRUE(openSign->activeSelf());
    EXPECT_FALSE(closeSign->activeSelf());
    EXPECT_TRUE(log.Has("Player data GM : " + PlayerText("300.0", true, true)));
}

TEST_F(GameManagerTest, TheCashIsHeldWithinWhatThePlayerFileStoresSoTheCashShownIsTheCashSaved)
{
    struct Case
    {
        float amount;
        float cash;        // held after the change
        const char* line;  // the error line, or "" for none
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The total carries over from case to case. Floats near 1e9 are 64 apart, so 1e9 + 5 rounds
    // back to 1e9 and a plain float sum would not show the overshoot, yet the error line is
    // expected. An infinite or NaN amount leaves the total as it was, and the last case gives -1e9
    // + 1000000256 = 256 exactly.
    const Case cases[] = {
        {2e9f, 1e9f, "Cash held at 1000000000.00: the player file stores -1000000000.00 to 1000000000.00"},
        {5.0f, 1e9f, "Cash held at 1000000000.00"},
        {-1e9f, 0.0f, ""},
        {-3e9f, -1e9f, "Cash held at -1000000000.00"},
        {inf, -1e9f, "Cash change refused: the amount is not a finite number"},
        {std::numeric_limits<float>::quiet_NaN(), -1e9f, "Cash change refused"},
        {1000000256.0f, 256.0f, ""},  // back inside the range
    };
    for (const Case& c : cases)
    {
        log.Clear();
        FPS_Constaints::updateCash.Raise(c.amount);
        EXPECT_EQ(gm->playerCash, c.cash) << c.amount;
        EXPECT_EQ(SavedPlayer().playerMoney, gm->playerCash) << "what is held is what is saved: " << c.amount;
        if (*c.line)
        {
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        }
        else
        {
            for (auto& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
        }
    }
}
