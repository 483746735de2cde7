// A new game played through by input, as a person plays it: the loading
// screen and the start panel, the tutorial from the welcome card to its exit
// panel, then three working days of buying, shelving, packing and delivering
// (by bike, then by the van with two parcels a run), a crate's unit put down
// on the second day and an expansion tier bought on the third, each day's
// figures checked against the books the test keeps itself; quits and restarts
// between the days and once in the middle of one find everything where it
// was; at the end the cash is the start's plus the payments less the
// purchases, to the cent, and every product is on a shelf, in a carton or
// delivered. Every run of the game is recorded, and each recording replays
// headless to the same hub raises and the same save files.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "GamePlay.h"
#include "app/Options.h"
#include "app/Program.h"
#include "core/Assets.h"
#include "platform/scene/Scene.h"

namespace
{
const std::string kFridge = "Shop/Stock/Furniture/SingleFridge";
const std::string kRack = "Shop/Stock/Furniture/SingleRack";
const std::string kStarterCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
// Twelve working hours in five minutes of game time: room for a day's play.
constexpr double kDaySpeed = 2.4;
constexpr double kDaySeconds = 12.0 * 60.0 / kDaySpeed;
// A new game's player file with more cash than the authored $300: a day's
// orders pay a few dollars, and the van alone costs $1500.
constexpr double kStartCash = 3000.0;
constexpr int kStarterPieces = 12;  // the starter carton's blueberry yogurts

class WholeGame : public GamePlay
{
protected:
    WholeGame()
    {
        settings.daySpeed = kDaySpeed;
        // scripts/autoplay.sh plays the runs again in a window from their recordings.
        if (const char* keep = std::getenv("PR_WHOLE_GAME_RECORDINGS")) keepRecordingsIn = keep;
        std::ifstream in(Assets::Path("initial/PlayerData.json"));
        nlohmann::json player = nlohmann::json::parse(in, nullptr, false);
        player["playerMoney"] = kStartCash;
        std::filesystem::create_directories(dataDir / "Saves");
        std::ofstream(dataDir / "Saves" / "PlayerData.json") << player.dump(2);
    }

    void TheFrontEndAndTheWelcomeCard();
    void TheTutorialsFirstFourSteps();
    void TheTutorialsOrderOnTheBike();
    void TheTutorialsBuyingAndItsEnd();
    /// One order accepted, packed, ridden to its address by bike and back.
    void ABikeRun();
    /// Two orders packed into the van and delivered in one run.
    void AVanRunWithTwoParcels();
};

void WholeGame::TheFrontEndAndTheWelcomeCard()
{
    PLAY(StartRun(false));
    EXPECT_EQ(Screen(), "loading");
    PLAY(WaitFor([this] { return Screen() == "start"; }, 5.0, "the start panel"));
    EXPECT_TRUE(Report("tutorialStep").is_null() || TutorialStep() == 0) << "the tutorial waits for the start panel";
    PLAY(WaitFor([this] { return Screen() == "game"; }, 5.0, "the start panel to go"));
    startCash = Cash();
    EXPECT_EQ(startCash, std::llround(kStartCash * 100.0));
    PLAY(Wait(2.0));
    PLAY(Click("UI/Tutorial/WelcomeScreen/Inner/Continue"));
    PLAY(Wait(1.7));
    ASSERT_TRUE(Shown("UI/Tutorial/WelcomeScreen/Controls")) << "the controls follow the welcome card";
    PLAY(Click("UI/Tutorial/WelcomeScreen/Controls/Continue"));
    PLAY(Wait(0.6));
    ASSERT_EQ(TutorialStep(), 1);
}

void WholeGame::TheTutorialsFirstFourSteps()
{
    // 1: the starter carton taken up; 2: all of it onto the fridge; 3: the
    // empty carton into the trash can; 4: the shop opened at its sign.
    PLAY(Walk("Shop/PlayerStart"));
    PLAY(UseOn(kStarterCarton));
    PLAY(Wait(0.6));
    ASSERT_EQ(TutorialStep(), 2);
    PLAY(ShelveHeldCarton(kFridge, 1));
    ASSERT_EQ(TutorialStep(), 3);
    PLAY(ThrowAwayHeld());
    ASSERT_EQ(TutorialStep(), 4);
    PLAY(OpenShop());
    ASSERT_EQ(TutorialStep(), 5);
    EXPECT_EQ(DayNumber(), 1);
}

void WholeGame::TheTutorialsOrderOnTheBike()
{
    PLAY(ABikeRun());
    ASSERT_EQ(TutorialStep(), 6);
}

void WholeGame::TheTutorialsBuyingAndItsEnd()
{
    // 6: stock bought on the shop computer; 7: the carton it brings carried in.
    PLAY(Walk("Shop/PlayerStart"));
    PLAY(UseOn("Shop/Computer"));
    PLAY(Wait(0.6));
    PLAY(BuyCartons("Blueberry Yogurt", 1));
    ASSERT_EQ(TutorialStep(), 7);
    PLAY(Walk("Shop/PlayerStart"));
    PLAY(UseOn(kStarterCarton));
    PLAY(Wait(0.6));
    ASSERT_EQ(TutorialStep(), 8);
    PLAY(WaitFor([this] { return Shown("UI/Tutorial/ExitPanel/Inner/Continue"); }, 5.0, "the exit panel"));
    PLAY(Wait(2.0));
    PLAY(Click("UI/Tutorial/ExitPanel/Inner/Continue"));
    PLAY(Wait(1.0));
    ASSERT_TRUE(Report("tutorialOver").get<bool>());
    // The carton in hand goes onto the fridge after all.
    PLAY(ShelveHeldCarton(kFridge, 1));
    PLAY(ThrowAwayHeld());
}

void WholeGame::ABikeRun()
{
    PLAY(WaitForOrder());
    const Order order = AcceptOrder();
    if (HasFatalFailure()) return;
    PLAY(PackOrder(order));
    PLAY(LoadInto("Town/Bike"));
    PLAY(Board("Town/Bike"));
    PLAY(Deliver(order));
    PLAY(RideBack());
    PLAY(GoInside());
}

void WholeGame::AVanRunWithTwoParcels()
{
    std::vector<Order> orders;
    for (int i = 0; i < 2; ++i)
    {
        PLAY(WaitForOrder());
        orders.push_back(AcceptOrder());
        if (HasFatalFailure()) return;
        PLAY(PackOrder(orders.back(), /*completeByKey=*/true));
        PLAY(LoadInto("Town/Van"));
        if (i == 0)
        {
            PLAY(GoInside());
        }
    }
    PLAY(Board("Town/Van"));
    for (const Order& o : orders) PLAY(Deliver(o));
    PLAY(RideBack());
    PLAY(GoInside());
}
}

TEST_F(WholeGame, ANewGameThroughTheTutorialAndThreeWorkingDaysKeepsItsBooksAndReplaysTheSame)
{
    PLAY(TheFrontEndAndTheWelcomeCard());
    PLAY(TheTutorialsFirstFourSteps());
    PLAY(TheTutorialsOrderOnTheBike());
    PLAY(TheTutorialsBuyingAndItsEnd());

    // Day 1 goes on after the tutorial: parcel boxes, more stock, an order by bike.
    // Two cartons of butter: one goes onto the fridge, the other stays where it was delivered.
    PLAY(BuyParcelBoxes());
    PLAY(BuyCartons("Butter", 2));
    PLAY(ShelveCarton("Shop/Stock/Boxes/ButterBox", kFridge, 2));
    PLAY(ABikeRun());
    PLAY(RunOutTheHours(kDaySeconds));
    PLAY(EndDay());

    // Between the days: quit, start again, everything where it was.
    ShopSnapshot before = ShopSnapshot::Take(run);
    PLAY(Restart());
    ShopSnapshot::ExpectSame(before, ShopSnapshot::Take(run), 0.0);

    // Day 2: the van, a crate whose unit goes on the floor, stock for it, two parcels a run.
    PLAY(OpenShop());
    PLAY(BuyParcelBoxes());
    PLAY(BuyVan());
    PLAY(BuyCrate("Single Rack"));
    PLAY(PlaceCrate("Shop/Stock/Crates/SingleRackCrate", "Shop/ShelfPlaces/3"));
    PLAY(BuyCartons("Water Bottle", 1));
    PLAY(ShelveCarton("Shop/Stock/Boxes/WaterBottleBox", kRack, 1));
    PLAY(AVanRunWithTwoParcels());
    // A second crate, left standing until the next day.
    PLAY(BuyCrate("Single Rack"));
    // In the middle of the day: quit and start again; the clock goes on from where it stood.
    before = ShopSnapshot::Take(run);
    PLAY(Restart());
    ShopSnapshot::ExpectSame(before, ShopSnapshot::Take(run), 4.0 * kDaySpeed);
    PLAY(RunOutTheHours(kDaySeconds));
    PLAY(EndDay());
    before = ShopSnapshot::Take(run);
    PLAY(Restart());
    ShopSnapshot::ExpectSame(before, ShopSnapshot::Take(run), 0.0);

    // Day 3: an expansion tier, the second crate's unit, more stock, boxes, two parcels by van.
    PLAY(OpenShop());
    PLAY(BuyExpansionTier());
    PLAY(PlaceCrate("Shop/Stock/Crates/SingleRackCrate", "Shop/ShelfPlaces/4"));
    PLAY(BuyParcelBoxes());
    PLAY(BuyCartons("Orange Juice", 1));
    PLAY(ShelveCarton("Shop/Stock/Boxes/OrangeJuiceBox", kFridge, 3));
    PLAY(AVanRunWithTwoParcels());
    PLAY(RunOutTheHours(kDaySeconds));
    PLAY(EndDay());

    // The balance: to the cent, and every product accounted for.
    SCOPED_TRACE("the books:\n" + ledger.Lines());
    const int64_t end = Cash();
    EXPECT_EQ(end, startCash + ledger.Payments() - ledger.Purchases());
    RecordProperty("startCash", Ledger::Label(startCash));
    RecordProperty("payments", Ledger::Label(ledger.Payments()));
    RecordProperty("purchases", Ledger::Label(ledger.Purchases()));
    RecordProperty("endCash", Ledger::Label(end));
    std::cout << "books: start " << Ledger::Label(startCash) << ", payments " << Ledger::Label(ledger.Payments())
              << ", purchases " << Ledger::Label(ledger.Purchases()) << ", end " << Ledger::Label(end) << "\n";
    std::map<std::string, int> had = ledger.productsBought();
    had["Blueberry Yogurt"] += kStarterPieces;
    const std::map<std::string, int> shelved = ShopSnapshot::Shelved(run), cartons = ShopSnapshot::InCartons(run);
    for (const auto& [product, pieces] : had)
    {
        const auto count = [&](const std::map<std::string, int>& m) {
            auto it = m.find(product);
            return it == m.end() ? 0 : it->second;
        };
        EXPECT_EQ(count(shelved) + count(cartons) + count(ledger.productsDelivered()), pieces)
            << product << ": " << count(shelved) << " on shelves, " << count(cartons) << " in cartons, "
            << count(ledger.productsDelivered()) << " delivered";
    }
    for (const auto& [product, pieces] : shelved) EXPECT_TRUE(had.count(product)) << product << " was never bought";
    PLAY(QuitRun());

    // Every run replays headless from its recording to the same raises and the same save files.
    for (size_t i = 0; i < sessions.size(); ++i)
    {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        const std::filesystem::path folder = outDir / ("replay-" + std::to_string(i + 1));
        const std::filesystem::path trace = outDir / ("replay-trace-" + std::to_string(i + 1) + ".jsonl");
        Options o;
        o.headless = true;
        o.replay = sessions[i].recording.string();
        o.dataDir = folder.string();
        o.trace = trace.string();
        ASSERT_EQ(RunProgram(o), 0);
        const std::vector<std::string> raises = GameRun::HubRaises(sessions[i].trace);
        EXPECT_FALSE(raises.empty());
        EXPECT_EQ(GameRun::HubRaises(trace), raises);
        EXPECT_EQ(GameRun::Files(folder), sessions[i].filesAtEnd);
    }
}

TEST_F(GamePlay, TheBikeLeavesItsSpotOnThePavementForTheFarEndOfTheStreetWithoutRunningIntoTheParkedVan)
{
    // A parcel loaded as a player loads it (from the bike's front, on the
    // pavement), then the far end of the street: a line cut from the kerb to
    // the road's next node runs into the van standing on its spot.
    std::filesystem::create_directories(dataDir / "Saves");
    std::ofstream(dataDir / "Saves" / "PlayerData.json") << R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})";
    PLAY(StartRun());
    PLAY(ShelveCarton(kStarterCarton, kFridge, 1));
    PLAY(OpenShop());
    PLAY(WaitForOrder());
    const Order order = AcceptOrder();
    PLAY(PackOrder(order));
    PLAY(LoadInto("Town/Bike"));
    PLAY(Board("Town/Bike"));
    const glm::vec3 van = run.world().Find("Town/Van")->transform.position();
    PLAY(Do("drive Town/DropOffs/12", 120.0));
    EXPECT_LT(glm::distance(run.world().Find("Town/Van")->transform.position(), van), 0.05f) << "the van was not run into";
}
