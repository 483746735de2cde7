/*
 * Plays the whole game by automation commands and checks what it reports against books kept on the
 * test's side. StartRun brings up a run on the data folder, moves go in through Do, and the state
 * is read back through Report, Label and Shown. The helpers that buy or deliver read the price off
 * the screen, act, assert that the cash moved by exactly that sum, and then write it to the
 * ledger. EndDay can therefore compare the game's totals with independent ones. An order passes
 * through AcceptOrder, PackOrder, LoadInto, Board, Deliver and RideBack in that order, each
 * relying on where the one before left the player.
 */
#include "GamePlay.h"

#include <cmath>
#include <fstream>

#include <unistd.h>

#include <fmt/format.h>

#include "app/PlayerAutomation.h"
#include "core/FPS_Constaints.h"
#include "interaction/Interaction.h"
#include "interaction/InteractionStateMachine.h"
#include "orders/OrderManager.h"
#include "pools/NpcController.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "store/ProductBox.h"
#include "store/ProductItem.h"
#include "store/ShelvingSystem.h"
#include "store/StoreManager.h"

namespace fs = std::filesystem;

namespace
{
const std::string kMenu = "UI/StorePanel";
// The trailing slash is needed: child names are appended directly, and the same text serves as the
// prefix that tells a held object from one elsewhere.
const std::string kHand = "Player/Head/HoldPoint/";
// Every walk inside the shop goes by the aisle in front of the counter, so
// that no unit, the counter or the packing table stands in a straight way.
const std::string kAisle = "Shop/PlayerStart";

// Keeps a path with spaces, such as a tile named Single Rack, together in the command line. Quote
// marks inside the path are not escaped.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Searches depth first: the object's own text wins, then the first one found below its children in
// their order. This lets a button be named by its path although its caption sits on a child. Gives
// null when the whole branch holds no text.
Text* TextUnder(SceneObject& o)
{
    if (Text* t = o.GetComponent<Text>()) return t;
    for (Transform* c : o.transform.children())
        if (Text* t = TextUnder(c->gameObject())) return t;
    return nullptr;
}

std::string Round(float v) { return fmt::format("{:.2f}", v); }
}

GamePlay::GamePlay()
{
    Log::SetConsole(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders.
    const std::string name = std::string("pr-play-") + std::to_string(getpid()) + "-" + info->name();
    outDir = fs::temp_directory_path() / name;
    // A folder left by an earlier process with the same id would otherwise hand its saved game to
    // this test.
    fs::remove_all(outDir);
    dataDir = outDir / "data";
    fs::create_directories(dataDir);
    settings.dataDir = dataDir;
    // The list grows over the whole test, restarts included. Code that wants the alerts of one
    // move notes the size beforehand and looks at what was added after it.
    FPS_Constaints::newAlert.Subscribe(this, [this](std::string s) { alerts.push_back(std::move(s)); });
}

GamePlay::~GamePlay()
{
    // The run ends before its recordings are copied and the folder is removed, also when a failure
    // kept the test from reaching QuitRun.
    run.Quit();
    if (!keepRecordingsIn.empty())
    {
        // With an error code the file calls report trouble instead of throwing, which in a
        // destructor would end the whole test program. A copy that fails is passed over.
        std::error_code ec;
        fs::create_directories(keepRecordingsIn, ec);
        for (const Session& s : sessions)
            fs::copy_file(s.recording, keepRecordingsIn / s.recording.filename(), fs::copy_options::overwrite_existing, ec);
    }
    // The event is static and outlives the fixture, so a callback left behind would write into a
    // destroyed alerts list.
    FPS_Constaints::newAlert.UnsubscribeAll(this);
    // After a failure the folder stays, with its save data, recordings and traces, for looking
    // into what happened.
    if (!HasFailure()) fs::remove_all(outDir);
}

// ---- runs ----

void GamePlay::StartRun(bool pastTheStartPanel)
{
    // Numbers start at 1 and rise with each run, so the first writes session-1.jsonl and
    // trace-1.jsonl, and a restart writes session-2.jsonl without overwriting them.
    const size_t n = sessions.size() + 1;
    Session s;
    s.recording = outDir / fmt::format("session-{}.jsonl", n);
    s.trace = outDir / fmt::format("trace-{}.jsonl", n);
    // Entered before the start, so that the session is listed for the destructor's copying even if
    // the start fails.
    sessions.push_back(s);
    settings.recording = s.recording;
    settings.trace = s.trace;
    std::string error;
    ASSERT_TRUE(run.Start(settings, error)) << error;
    if (!pastTheStartPanel) return;
    PLAY(WaitFor([this] { return Screen() == "game"; }, 10.0, "the loading screen and the start panel to go"));
}

void GamePlay::QuitRun()
{
    run.Quit();
    ASSERT_FALSE(sessions.empty());
    // Read after the quit, so that whatever is saved while quitting is part of the snapshot.
    sessions.back().filesAtEnd = GameRun::Files(dataDir);
}

// The settings keep the same data folder, so the new run begins from what the old one saved. The
// ledger and the alerts carry on across the restart.
void GamePlay::Restart()
{
    PLAY(QuitRun());
    PLAY(StartRun());
}

// ---- input ----

void GamePlay::Do(const std::string& line, double maxSeconds)
{
    // Alerts raised while the command runs are added to the failure message, since they often hold
    // the game's own reason for refusing a move.
    const size_t before = alerts.size();
    std::string error;
    const bool ok = run.Do(line, error, maxSeconds);
    std::string said;
    for (size_t i = before; i < alerts.size(); ++i) said += " \"" + alerts[i] + "\"";
    ASSERT_TRUE(ok) << line << ": " << error << (said.empty() ? "" : "; alerts:" + said);
}

void GamePlay::Wait(double seconds) { PLAY(Do(fmt::format("wait {}", seconds))); }
void GamePlay::Click(const std::string& path) { PLAY(Do("click " + Quoted(path))); }
void GamePlay::Walk(const std::string& path) { PLAY(Do("walk " + Quoted(path))); }
void GamePlay::Look(const std::string& path) { PLAY(Do("look " + Quoted(path))); }
void GamePlay::Use() { PLAY(Do("use")); }

// Takes the object itself and not a path, which lets PackOrder aim at one particular piece that it
// found by its instance id.
void GamePlay::LookAt(SceneObject& target)
{
    std::string error;
    ASSERT_TRUE(run.Run(StartLookAt(target), "look at " + target.Path(), error)) << error;
}

// The walk comes first because a view aimed from the old position would miss after moving. Nothing
// is waited for after the use; callers add the pause that their action needs.
void GamePlay::UseOn(const std::string& path)
{
    PLAY(Walk(path));
    PLAY(Look(path));
    PLAY(Use());
}

nlohmann::json GamePlay::Report(const std::string& line) { return run.Report(line); }

// A missing object and an object without text both give an empty string, so the caller's own check
// reports the problem with its context.
std::string GamePlay::Label(const std::string& path)
{
    SceneObject* o = run.world().Find(path);
    Text* t = o ? TextUnder(*o) : nullptr;
    return t ? t->text : std::string();
}

bool GamePlay::Shown(const std::string& path)
{
    SceneObject* o = run.world().Find(path);
    return o && o->activeInHierarchy();
}

// Rounds to whole cents, because a product of doubles can fall just short: 19.99 * 100.0 gives
// 1998.9999..., which a plain cast would turn into 1998 instead of 1999.
int64_t GamePlay::Cash() { return std::llround(Report("cash").get<double>() * 100.0); }

int GamePlay::DayNumber() { return Report("day")["number"].get<int>(); }

// ---- the shop computer ----

void GamePlay::OpenMenu()
{
    // A panel that is already open is left alone, so the buying helpers can call this without
    // knowing the state.
    if (!Shown(kMenu))
    {
        PLAY(Click("UI/ShopButton"));
    }
    ASSERT_TRUE(Shown(kMenu));
}

// Unlike OpenMenu this has no check first: the panel must be open, or there is no shown button to
// click.
void GamePlay::CloseMenu()
{
    PLAY(Click(kMenu + "/Close"));
    ASSERT_FALSE(Shown(kMenu));
}

void GamePlay::BuyCartons(const std::string& product, int count)
{
    PLAY(OpenMenu());
    PLAY(Click(kMenu + "/Tabs/Stock"));
    PLAY(Wait(0.6));
    // One click on the tile per carton; the cart's total read next then covers all of them.
    for (int i = 0; i < count; ++i) PLAY(Click(kMenu + "/Stock/Catalogue/Tiles/" + product));
    const auto price = Ledger::Cents(Label(kMenu + "/Stock/Cart/Total"));
    ASSERT_TRUE(price) << "the cart's total: " << Label(kMenu + "/Stock/Cart/Total");
    // Cash and carton count are taken before the purchase, because the checks below compare
    // against them.
    const int64_t cash = Cash();
    const size_t cartons = Report("cartons").get<size_t>();
    PLAY(Click(kMenu + "/Stock/Cart/Buy"));
    ASSERT_EQ(Cash(), cash - *price) << "paid the cart's total";
    ledger.Purchase(DayNumber(), fmt::format("{} x {}", count, product), *price, Ledger::Kind::Supplies);
    // The product list gives the pieces in one carton: 3 cartons of 12 enter the books as 36
    // pieces. A name that matches no product leaves 0, and 0 pieces are booked.
    int pieces = 0;
    for (const ProductRef& p : StoreManager::instance->items)
        if (p && p->productName == product) pieces = p->quantity;
    ledger.Bought(product, pieces * count);
    PLAY(CloseMenu());
    // Waits for an exact count: with 2 cartons before and 3 bought it ends at 5. No carton may be
    // thrown away meanwhile, or the count is missed.
    PLAY(WaitFor([&] { return Report("cartons").get<size_t>() == cartons + static_cast<size_t>(count); }, 10.0,
                 "the cartons to arrive"));
    PLAY(Wait(1.0));  // the last one lands
}

void GamePlay::BuyParcelBoxes()
{
    PLAY(OpenMenu());
    PLAY(Click(kMenu + "/Tabs/Orders"));
    // The button's caption carries the price, so it is read before the click.
    const std::string caption = Label(kMenu + "/Orders/BuyBoxes");
    const auto price = Ledger::Cents(caption);
    ASSERT_TRUE(price) << caption;
    const int64_t cash = Cash();
    const int boxes = Report("boxAmount").get<int>();
    PLAY(Click(kMenu + "/Orders/BuyBoxes"));
    ASSERT_EQ(Cash(), cash - *price) << caption;
    // How many boxes one purchase brings is left open; the amount just has to rise.
    EXPECT_GT(Report("boxAmount").get<int>(), boxes);
    // Booked as Other, like crates, the van and expansion tiers. Of the purchases made here,
    // cartons alone count as Supplies, and EndDay compares the two sums separately.
    ledger.Purchase(DayNumber(), "parcel boxes", *price, Ledger::Kind::Other);
    PLAY(CloseMenu());
}

void GamePlay::BuyCrate(const std::string& kind)
{
    PLAY(OpenMenu());
    PLAY(Click(kMenu + "/Tabs/Furniture"));
    PLAY(Wait(0.6));
    PLAY(Click(kMenu + "/Furniture/Catalogue/Tiles/" + kind));
    const auto price = Ledger::Cents(Label(kMenu + "/Furniture/Cart/Total"));
    ASSERT_TRUE(price) << "the furniture cart's total: " << Label(kMenu + "/Furniture/Cart/Total");
    const int64_t cash = Cash();
    // This report is a list of crates, so its size is the count, whereas the cartons report is a
    // number itself.
    const size_t crates = Report("crates").size();
    PLAY(Click(kMenu + "/Furniture/Cart/Buy"));
    ASSERT_EQ(Cash(), cash - *price);
    ledger.Purchase(DayNumber(), "a crate of " + kind, *price, Ledger::Kind::Other);
    PLAY(CloseMenu());
    PLAY(WaitFor([&] { return Report("crates").size() == crates + 1; }, 10.0, "the crate to arrive"));
    PLAY(Wait(1.0));
}

void GamePlay::BuyVan()
{
    PLAY(OpenMenu());
    PLAY(Click(kMenu + "/Tabs/Upgrades"));
    // The same label shows the price before the purchase and a notice after it, so the price has
    // to be read now.
    const std::string caption = Label(kMenu + "/Upgrades/VanSheet/Price");
    const auto price = Ledger::Cents(caption);
    ASSERT_TRUE(price) << caption;
    const int64_t cash = Cash();
    PLAY(Click(kMenu + "/Upgrades/VanSheet/BuyVan"));
    ASSERT_EQ(Cash(), cash - *price) << caption;
    EXPECT_EQ(Label(kMenu + "/Upgrades/VanSheet/Price"), "Vehicle is Bought");
    EXPECT_TRUE(Report("cargo")["DeliveryVan"]["unlocked"].get<bool>());
    ledger.Purchase(DayNumber(), "the van", *price, Ledger::Kind::Other);
    PLAY(CloseMenu());
}

void GamePlay::BuyExpansionTier()
{
    PLAY(OpenMenu());
    PLAY(Click(kMenu + "/Tabs/Upgrades"));
    const std::string caption = Label(kMenu + "/Upgrades/Price");
    const auto price = Ledger::Cents(caption);
    ASSERT_TRUE(price) << caption;
    const int64_t cash = Cash();
    // The index moves up by one per purchase: from 0 it must reach 1, and the ledger line then
    // reads "expansion tier 1".
    const int tier = Report("expansion")["currentIndex"].get<int>();
    PLAY(Click(kMenu + "/Upgrades/Buy"));
    ASSERT_EQ(Cash(), cash - *price) << caption;
    EXPECT_EQ(Report("expansion")["currentIndex"].get<int>(), tier + 1);
    ledger.Purchase(DayNumber(), "expansion tier " + std::to_string(tier + 1), *price, Ledger::Kind::Other);
    PLAY(CloseMenu());
}

// ---- stock ----

void GamePlay::ShelveHeldCarton(const std::string& unit, int level)
{
    // Empty hands are reported as something other than a string; they become an empty path here,
    // which the next check turns down with a readable message.
    const std::string carton = Report("held").is_string() ? Report("held").get<std::string>() : "";
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    ASSERT_EQ(carton.rfind(kHand, 0), 0u) << "a carton in hand, not " << carton;
    PLAY(Walk(kAisle));
    PLAY(Walk(unit));
    PLAY(Look(fmt::format("{}/Model/Level{}", unit, level)));
    // Each use must move exactly one piece. A carton of 12 has to report 11 after the first use,
    // then 10, until 0 ends the loop; an empty carton skips it.
    for (int left = Report("carton " + Quoted(carton))["quantity"].get<int>(); left > 0; --left)
    {
        const size_t said = alerts.size();
        PLAY(Use());
        PLAY(Wait(0.1));
        // A full level ends the loop before the quantity check, since no piece left the carton.
        // Only an alert raised by this very use counts, so an older "Shelf is Full" cannot stop a
        // new carton early.
        if (alerts.size() > said && (alerts.back() == "Shelf is Full" || alerts.back() == "No More Vacant Positions")) break;
        ASSERT_EQ(Report("carton " + Quoted(carton))["quantity"].get<int>(), left - 1) << "one piece onto the level";
    }
    PLAY(Wait(0.6));
}

void GamePlay::ShelveCarton(const std::string& path, const std::string& unit, int level)
{
    PLAY(Walk(kAisle));
    PLAY(UseOn(path));
    PLAY(Wait(0.6));
    PLAY(ShelveHeldCarton(unit, level));
    // Stricter than ShelveHeldCarton, which accepts stopping at a full level: here the level must
    // have room for the whole carton.
    ASSERT_EQ(Report("carton " + Quoted(Report("held").get<std::string>()))["quantity"].get<int>(), 0) << "emptied";
    PLAY(ThrowAwayHeld());
}

void GamePlay::ThrowAwayHeld()
{
    PLAY(Walk(kAisle));
    PLAY(UseOn("Shop/TrashCan"));
    // The hand is checked after the pause, not straight after the use, to give the throw time to
    // finish.
    PLAY(Wait(1.7));
    EXPECT_TRUE(Report("held").is_null());
}

void GamePlay::PlaceCrate(const std::string& path, const std::string& floorMark)
{
    const size_t units = Report("units").get<size_t>();
    PLAY(Walk(kAisle));
    PLAY(UseOn(path));
    PLAY(Wait(0.6));
    PLAY(Click("UI/ContextButtons/OpenBox"));
    ASSERT_TRUE(Report("placement")["moving"].get<bool>()) << "the crate opened into a unit being placed";
    // The unit being placed follows the view, so the player goes back to the known spot in the
    // aisle before aiming at the mark.
    PLAY(Walk(kAisle));
    PLAY(Look(floorMark));
    PLAY(Wait(0.3));
    // The spot must be reported free before the button is pressed; otherwise the failure prints
    // the whole placement report.
    ASSERT_EQ(Report("placement")["state"], "free") << Report("placement").dump();
    PLAY(Click("UI/ContextButtons/PlaceFurniture"));
    EXPECT_FALSE(Report("placement")["moving"].get<bool>());
    PLAY(Wait(1.2));  // the crate goes a second after opening
    EXPECT_EQ(Report("units").get<size_t>(), units + 1);
}

// ---- orders ----

void GamePlay::WaitForOrder(double maxSeconds)
{
    PLAY(WaitFor(
        [this] {
            // Orders in other states are passed over. One that is already waiting ends the wait at
            // once, and it is not accepted here.
            for (const auto& o : Report("orders"))
                if (o["state"] == "waiting") return true;
            return false;
        },
        maxSeconds, "an order"));
}

GamePlay::Order GamePlay::AcceptOrder()
{
    Order order;
    nlohmann::json waiting;
    for (const auto& o : Report("orders"))
        if (o["state"] == "waiting")
        {
            waiting = o;
            break;
        }
    // The fatal assertions need a function returning void, so this one records a plain failure and
    // returns an order numbered 0, which PackOrder refuses.
    EXPECT_FALSE(waiting.is_null()) << "an order waits";
    if (waiting.is_null()) return order;
    order.number = waiting["number"].get<int>();
    order.house = waiting["address"]["houseNo"].get<int>();
    for (const auto& [name, count] : waiting["pieces"].items()) order.pieces[name] = count.get<int>();
    // The tile is named by the order's number: order 7 is found at UI/StorePanel/Orders/List/7.
    const std::string tile = fmt::format("{}/Orders/List/{}", kMenu, order.number);
    // The lambda returns void, which allows the fatal assertions inside. A failure there leaves
    // the lambda alone, and the checks on the active order below still run.
    [&] {
        PLAY(OpenMenu());
        PLAY(Click(kMenu + "/Tabs/Orders"));
        const auto price = Ledger::Cents(Label(tile + "/Price"));
        ASSERT_TRUE(price) << Label(tile + "/Price");
        order.cents = *price;
        PLAY(Click(tile + "/Buttons/Accept"));
        PLAY(CloseMenu());
    }();
    const nlohmann::json active = Report("activeOrder");
    EXPECT_FALSE(active.is_null());
    if (!active.is_null())
    {
        EXPECT_EQ(active["number"].get<int>(), order.number);
    }
    return order;
}

void GamePlay::PackOrder(const Order& order, bool completeByKey)
{
    // Zero is the number of a default Order, the sign that AcceptOrder found nothing.
    ASSERT_NE(order.number, 0);
    const std::string box = "Shop/PackingSpot/ParcelBox";
    PLAY(WaitFor([&] { return run.world().Find(box) != nullptr; }, 5.0, "an empty parcel box on the stack"));
    PLAY(Walk(kAisle));
    PLAY(UseOn(box));
    PLAY(Wait(1.2));
    ASSERT_EQ(Report("held"), kHand + "ParcelBox") << "a parcel box in hand";
    // The order's own pieces, where the player sees them on the shelves.
    OrderManager& orders = *OrderManager::instance;
    ASSERT_TRUE(orders.currentActiveOrder);
    // The list is read from the game's active order and not from the argument, because it names
    // the exact pieces by instance id, while the argument has just counts per product.
    for (const OrderListClass& line : orders.currentActiveOrder->orderList)
    {
        SceneObject* piece = nullptr;
        ShelvingSystem* unit = nullptr;
        // Looks through every slot of each unit's levels for the one piece with this id; a
        // neighbour of the same product would not do. The search runs anew for each line, as the
        // shelves change while packing.
        for (ShelvingSystem* u : run.world().FindObjectsOfType<ShelvingSystem>())
            for (const ItemPlacementClass& l : u->itemShelves)
                for (const ShelfClass& slot : l.shelfItems)
                    if (slot.itemObj && slot.itemObj->GetInstanceID() == line.itemInstanceID)
                    {
                        piece = slot.itemObj.Get();
                        unit = u;
                    }
        ASSERT_NE(piece, nullptr) << "the ordered piece stands on a shelf";
        PLAY(Walk(kAisle));
        PLAY(Walk(unit->gameObject().Path()));
        PLAY(LookAt(*piece));
        PLAY(Wait(0.1));  // the hand's probe sees from where the camera has come to
        auto* hand = run.world().FindObjectOfType<InteractionStateMachine>();
        // The hand must be focused on this very object before the use, or a piece in front of it
        // would be taken instead. The long message gives positions and angles to show why the aim
        // missed.
        ASSERT_TRUE(hand && hand->currentInteractable && &hand->currentInteractable->gameObject() == piece)
            << "the crosshair on the ordered piece " << piece->Path() << " at " << Report("playerPosition").dump()
            << ", piece at " << Round(piece->transform.position().x) << "," << Round(piece->transform.position().y) << ","
            << Round(piece->transform.position().z) << "; focused " << Report("focused").dump() << " pitch "
            << Report("lookPitch").dump() << " yaw " << Report("playerYaw").dump();
        PLAY(Use());
        PLAY(Wait(0.7));
    }
    if (completeByKey)
    {
        PLAY(Do("key O tap"));
    }
    else
    {
        PLAY(Click("UI/OrderMessage/Message/Complete"));
    }
    PLAY(Wait(0.6));
    // The box is still in the hand after sealing, so it is found under the hold point.
    const nlohmann::json parcel = Report("parcel " + Quoted(kHand + "ParcelBox"));
    ASSERT_TRUE(parcel["sealed"].get<bool>()) << parcel.dump();
    EXPECT_EQ(parcel["address"]["houseNo"].get<int>(), order.house);
}

// Goes by the aisle and the door mat so that each leg is a straight walk through the door.
// GoInside takes the same points in reverse.
void GamePlay::GoOutside()
{
    PLAY(Walk(kAisle));
    PLAY(Walk("Shop/DoorMat"));
    PLAY(Walk("Town/PavementNear"));
}

void GamePlay::GoInside()
{
    PLAY(Walk("Town/PavementNear"));
    PLAY(Walk("Shop/DoorMat"));
    PLAY(Walk(kAisle));
}

void GamePlay::LoadInto(const std::string& vehicle)
{
    // Any path other than "Town/Van" is taken for the bike.
    const std::string which = vehicle == "Town/Van" ? "DeliveryVan" : "DeliveryBike";
    // Counted before loading, so a vehicle that already carries parcels passes too: 2 must become
    // 3.
    const int parcels = Report("cargo")[which]["parcels"].get<int>();
    PLAY(GoOutside());
    // Up to the vehicle's reach, not into it (a vehicle walked into is pushed off its spot).
    PLAY(Walk(vehicle + "/Body"));
    PLAY(Look(vehicle + "/Storage"));
    PLAY(Use());
    PLAY(Wait(1.0));
    ASSERT_EQ(Report("cargo")[which]["parcels"].get<int>(), parcels + 1) << "the parcel went into the cargo space";
}

// Does not walk: the player must already stand within reach, as LoadInto leaves them.
void GamePlay::Board(const std::string& vehicle)
{
    PLAY(Look(vehicle + "/Body"));
    PLAY(Use());
    PLAY(Wait(0.3));
    ASSERT_EQ(Report("playerState"), "DriverState");
}

void GamePlay::Drive(const std::string& target)
{
    // With 0 retries allowed the loop is skipped and a single drive decides. With 2 there can be
    // three drives, the last one outside the loop.
    for (int attempt = 0; attempt < driveRetriesAllowed; ++attempt)
    {
        std::string error;
        // Calls the run directly instead of the fixture's Do, so a failed try is noted in
        // driveRetries without failing the test.
        if (run.Do("drive " + target, error, 240.0)) return;
        driveRetries.push_back(fmt::format("day {}: {}", DayNumber(), error));
        PLAY(Wait(3.0));
    }
    // The last try goes through the asserting Do, so its failure is the test's failure.
    Do("drive " + target, 240.0);
}

void GamePlay::Deliver(const Order& order)
{
    // Not wrapped in PLAY on purpose of the block below: after a failed drive the positions of
    // pedestrians and vehicles are still added to the output before returning.
    Drive(fmt::format("Town/DropOffs/{}", order.house));
    if (HasFatalFailure())
    {
        for (NpcController* n : run.world().FindObjectsOfType<NpcController>())
            if (n->gameObject().activeInHierarchy())
                ADD_FAILURE() << "pedestrian at " << Round(n->transform().position().x) << ", " << Round(n->transform().position().z);
        ADD_FAILURE() << Report("vehicle").dump();
        for (const char* other : {"Town/Van", "Town/Bike"})
            if (SceneObject* v = run.world().Find(other))
                ADD_FAILURE() << other << " at " << Round(v->transform.position().x) << ", " << Round(v->transform.position().z);
        return;
    }
    PLAY(Wait(0.2));
    // Taken after the drive, so the difference holds nothing but what the delivery itself brings
    // in.
    const int64_t cash = Cash();
    PLAY(PressVehicleAction());
    ASSERT_EQ(Cash(), cash + order.cents) << "paid what the order's tile said";
    ledger.Payment(DayNumber(), fmt::format("order #{} to house {}", order.number, order.house), order.cents);
    // The pieces leave the books' stock by product, the counterpart of the Bought entry in
    // BuyCartons.
    for (const auto& [name, count] : order.pieces) ledger.Delivered(name, count);
}

void GamePlay::PressVehicleAction()
{
    SceneObject* button = run.world().Find("UI/ContextButtons/VehicleAction");
    ASSERT_NE(button, nullptr);
    // Checked before the click, so that a vehicle stopped outside the right area gives its own
    // report instead of a failed click.
    ASSERT_TRUE(button->activeInHierarchy()) << "the vehicle action is not offered where the drive stopped: " << Report("vehicle").dump();
    PLAY(Click("UI/ContextButtons/VehicleAction"));
}

void GamePlay::RideBack()
{
    PLAY(Drive("Town/EndPoint"));
    PLAY(Wait(0.2));
    // The same button that delivers at a drop-off ends the ride at the end point.
    PLAY(PressVehicleAction());
    PLAY(Wait(0.3));
    ASSERT_EQ(Report("playerState"), "BaseState") << "the player walks again";
}

// ---- the day ----

void GamePlay::OpenShop()
{
    PLAY(Walk(kAisle));
    PLAY(UseOn("Shop/Sign"));
    PLAY(Wait(0.1));
    ASSERT_TRUE(Report("storeOpen").get<bool>());
}

void GamePlay::RunOutTheHours(double maxSeconds)
{
    PLAY(WaitFor([this] { return Report("day")["over"].get<bool>(); }, maxSeconds, "the working hours to run out"));
    EXPECT_FALSE(Report("storeOpen").get<bool>()) << "the shop closes by itself";
    PLAY(Wait(1.0));
}

void GamePlay::EndDay()
{
    // Kept from before the change of day, since the number goes up once Continue is pressed.
    const int day = DayNumber();
    PLAY(Click("UI/TopBar/DayEndButton"));
    PLAY(Wait(1.6));
    ASSERT_TRUE(Report("dayEndShown")["screen"].get<bool>());
    // The screen's figures run over the whole game; the chart's entry for the day is the day's own.
    const nlohmann::json f = Report("figures");
    // The ranges include both ends: 0 to day covers the whole game so far, while day to day below
    // covers this day alone.
    const int64_t income = ledger.Payments(0, day);
    const int64_t supplies = ledger.Purchases(0, day, Ledger::Kind::Supplies);
    const int64_t others = ledger.Purchases(0, day, Ledger::Kind::Other);
    SCOPED_TRACE("day " + std::to_string(day) + "'s books:\n" + ledger.Lines());
    // The screen's figures are texts, so the expected values are formatted the same way and
    // compared as strings.
    EXPECT_EQ(f["customers"], std::to_string(ledger.Customers(0, day)));
    EXPECT_EQ(f["income"], Ledger::Label(income));
    EXPECT_EQ(f["supplies"], Ledger::Label(supplies));
    EXPECT_EQ(f["others"], Ledger::Label(others));
    // With 5000 cents of income, 2000 of supplies and 1000 of others, the profit must read as 2000
    // cents.
    EXPECT_EQ(f["profit"], Ledger::Label(income - supplies - others));
    // Starts from startCash, which is 0 by default, so a test must set it to the cash the game
    // began with before ending a day.
    EXPECT_EQ(f["balance"], Ledger::Label(startCash + ledger.Payments() - ledger.Purchases(), false));
    const nlohmann::json history = Report("history");
    ASSERT_FALSE(history.empty());
    const nlohmann::json& today = history.back();
    EXPECT_EQ(today["day"].get<int>(), day);
    // The history holds amounts as decimal numbers; rounding to cents allows an exact comparison
    // with the ledger's integers.
    const auto cents = [](const nlohmann::json& v) { return std::llround(v.get<double>() * 100.0); };
    EXPECT_EQ(today["customers"].get<int>(), ledger.Customers(day, day));
    EXPECT_EQ(cents(today["income"]), ledger.Payments(day, day));
    EXPECT_EQ(cents(today["suppliesCost"]), ledger.Purchases(day, day, Ledger::Kind::Supplies));
    EXPECT_EQ(cents(today["otherCost"]), ledger.Purchases(day, day, Ledger::Kind::Other));
    EXPECT_EQ(cents(today["profit"]), ledger.Payments(day, day) - ledger.Purchases(day, day));
    PLAY(Click("UI/DayEnd/Continue"));
    PLAY(Wait(2.0));
    ASSERT_EQ(DayNumber(), day + 1);
    EXPECT_FALSE(Report("storeOpen").get<bool>()) << "the next day waits closed";
}
