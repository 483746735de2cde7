// Working days played one after another in the game's own frame loop, by the
// same moves a player makes (GamePlay), restarted every few days on the same
// data folder: each day the shop opens, parcel boxes (and a carton of stock
// when the shelves run low) are bought, one order is accepted, packed from
// the shelves, sealed, loaded and delivered by bike (by the van, once it is
// bought after the first days), the hours run out and the day is ended. No
// sanitizer report (in the sanitizer build a report ends the test program),
// no error line the game does not expect, the books of every day balanced
// against the test's own ledger with each payment in them, and the live
// scene objects and the resident memory flat once the game has settled.
//
// PR_SOAK_DAYS (default 7), PR_SOAK_RESTART_EVERY (default 1), PR_SOAK_DAY_SPEED
// (game minutes per second; default 60) and PR_SOAK_CSV (a file for the
// curves) set the run; scripts/soak.sh runs thirty days.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "GamePlay.h"

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

const std::string kFridge = "Shop/Stock/Furniture/SingleFridge";
constexpr int kFridgeLevels = 4;
const std::string kStarterCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
const std::string kProduct = "Blueberry Yogurt";
constexpr int kCartonPieces = 12;  // the yogurt's carton (assets/stock)
// An order asks for one to three pieces: a new carton comes before the shelves could run short.
constexpr int kRestockBelow = 4;
constexpr double kStartCash = 5000.0;
constexpr int kStartBoxes = 3;
constexpr int kBoxLot = 10;  // parcel boxes in a lot bought on the shop computer
// The longest wait for an order after the opening (assets/orders.json: 25 to 45 s; a run's first: 2 s).
constexpr double kOrderWait = 47.0;

double EnvNumber(const char* name, double fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

/// Error lines a working day of this play is expected to log, with why.
struct ExpectedError
{
    std::string text;  ///< the start of the line
    std::string why;
};
const std::vector<ExpectedError> kExpectedErrors = {
    {"interstitial ad failed to load an ad with error : Code: 1, Domain: none, Message: No ad network: ads are off.",
     "the play runs with ads off (a full-screen ad would cover the buttons the player presses), so the ads "
     "manager's one start-up request of each full-screen format is refused"},
    {"Rewarded ad failed to load an ad with error : Code: 1, Domain: none, Message: No ad network: ads are off.",
     "the same, for the rewarded ad"},
    {"Interstitial ad is not ready yet.",
     "ending a day asks for the interstitial, which the network that is off never loaded"},
};

/// What one day's end shows.
struct DaySample
{
    int session = 0;
    int day = 0;  ///< the day the end-of-day screen's Continue started
    double objects = 0, routines = 0, tweens = 0;
    double memory = 0;  ///< resident megabytes
    int64_t cash = 0;
    int shelved = 0, inCartons = 0, cartons = 0, boxAmount = 0;
    std::string vehicle;
    int64_t paid = 0;
};

int Sum(const std::map<std::string, int>& m)
{
    int n = 0;
    for (const auto& [product, pieces] : m) n += pieces;
    return n;
}

/// The least-squares slope of `y` over `x`.
double Slope(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0.0 : (n * sxy - sx * sy) / d;
}

class SoakTest : public GamePlay
{
protected:
    SoakTest()
    {
        std::ifstream in(std::string(PR_SOURCE_DIR) + "/assets/initial/PlayerData.json");
        nlohmann::json p = nlohmann::json::parse(in, nullptr, false);
        p["tutorialDone"] = true;
        p["playerMoney"] = kStartCash;
        p["boxAmount"] = kStartBoxes;
        std::filesystem::create_directories(dataDir / "Saves");
        std::ofstream(dataDir / "Saves" / "PlayerData.json") << p.dump();
    }

    /// A new carton of yogurt bought, carried to the fridge, emptied level by level and thrown away.
    void Restock();
    /// Every order still waiting declined on its tile: one order a day is what the play delivers.
    void DeclineWaiting();
    /// One working day from the closed shop to the next day's start.
    void Day(int day, double daySeconds);
    /// Error lines of every run's trace the play does not expect.
    std::vector<std::string> UnexpectedErrors();

    /// The day the van is bought; from then on every parcel goes by van.
    int vanDay = 0;
    int boxLots = 0;
    int deliveries = 0;
    bool vanBought = false;
    std::vector<DaySample> samples;
};

void SoakTest::Restock()
{
    PLAY(BuyCartons(kProduct, 1));
    PLAY(Walk("Shop/PlayerStart"));
    PLAY(UseOn("Shop/Stock/Boxes/BlueberryYogurtBox"));
    PLAY(Wait(0.6));
    const std::string carton = Report("held").get<std::string>();
    for (int level = 1; level <= kFridgeLevels; ++level)
    {
        if (Report("carton \"" + carton + "\"")["quantity"].get<int>() == 0) break;
        PLAY(ShelveHeldCarton(kFridge, level));
    }
    ASSERT_EQ(Report("carton \"" + carton + "\"")["quantity"].get<int>(), 0) << "the fridge took the whole carton";
    PLAY(ThrowAwayHeld());
}

void SoakTest::DeclineWaiting()
{
    std::vector<int> numbers;
    for (const auto& o : Report("orders"))
        if (o["state"] == "waiting") numbers.push_back(o["number"].get<int>());
    if (numbers.empty()) return;
    PLAY(OpenMenu());
    PLAY(Click("UI/StorePanel/Tabs/Orders"));
    // The newest first: a later tile stands over the one before while the list lays them out.
    std::ranges::reverse(numbers);
    for (int n : numbers)
    {
        PLAY(Click(fmt::format("UI/StorePanel/Orders/List/{}/Buttons/Decline", n)));
        PLAY(Wait(0.5));
    }
    PLAY(CloseMenu());
    EXPECT_TRUE(Report("orders").empty()) << Report("orders").dump();
    EXPECT_EQ(Report("reserved").get<int>(), 0) << "a declined order's pieces go back to the stock";
}

void SoakTest::Day(int day, double daySeconds)
{
    SCOPED_TRACE(fmt::format("day {}", day));
    ASSERT_EQ(DayNumber(), day);
    // Stock first: the day's clock starts when the shop first opens.
    if (Report("stock").get<int>() < kRestockBelow)
    {
        PLAY(Restock());
    }
    PLAY(OpenShop());
    PLAY(BuyParcelBoxes());
    ++boxLots;
    // The stock tab is looked through every day (its catalogue is built the
    // first time a run shows it), whether or not a carton is bought.
    PLAY(OpenMenu());
    PLAY(Click("UI/StorePanel/Tabs/Stock"));
    PLAY(Wait(0.6));
    PLAY(CloseMenu());
    if (day == vanDay)
    {
        PLAY(BuyVan());
        vanBought = true;
    }
    // The order comes while the shop is open; the day must be long enough for it.
    const auto waiting = [this] {
        for (const auto& o : Report("orders"))
            if (o["state"] == "waiting") return true;
        return false;
    };
    for (double t = 0.0; !waiting() && !Report("day")["over"].get<bool>(); t += 0.1)
    {
        ASSERT_LT(t, kOrderWait) << "no order came; orders " << Report("orders").dump() << ", stock "
                                 << Report("stock").dump() << ", destinations " << Report("destinations").dump()
                                 << ", open " << Report("storeOpen").dump() << ", day " << Report("day").dump();
        PLAY(Wait(0.1));
    }
    ASSERT_FALSE(Report("day")["over"].get<bool>())
        << "the hours ran out before an order came: a day of " << daySeconds << " s is too short for the wait after the "
        << "first day of a run (25 to 45 s); orders " << Report("orders").dump() << ", day " << Report("day").dump();
    const Order order = AcceptOrder();
    if (HasFatalFailure()) return;
    const std::string vehicle = vanBought ? "Town/Van" : "Town/Bike";
    PLAY(PackOrder(order, vehicle == "Town/Van"));
    PLAY(LoadInto(vehicle));
    PLAY(Board(vehicle));
    PLAY(Deliver(order));
    ++deliveries;
    PLAY(RideBack());
    PLAY(GoInside());
    PLAY(RunOutTheHours(daySeconds + kOrderWait));
    PLAY(DeclineWaiting());
    PLAY(EndDay());

    DaySample s;
    s.session = static_cast<int>(sessions.size());
    s.day = DayNumber();
    const nlohmann::json o = Report("objects");
    s.objects = o.value("objects", 0.0);
    s.routines = o.value("routines", 0.0);
    s.tweens = o.value("tweens", 0.0);
    s.memory = Report("memory").get<double>();
    s.cash = Cash();
    s.shelved = Sum(ShopSnapshot::Shelved(run));
    s.inCartons = Sum(ShopSnapshot::InCartons(run));
    s.cartons = Report("cartons").get<int>();
    s.boxAmount = Report("boxAmount").get<int>();
    s.vehicle = vehicle;
    s.paid = order.cents;
    samples.push_back(s);
    // Each day's line as it comes, so that a run that stops still shows its curves so far.
    std::cout << fmt::format("day {} (run {}, {}): {} objects, {} on shelves, {:.1f} MB resident\n", day, s.session,
                             vehicle == "Town/Van" ? "van" : "bike", s.objects, s.shelved, s.memory)
              << std::flush;
}

std::vector<std::string> SoakTest::UnexpectedErrors()
{
    std::vector<std::string> faults;
    for (size_t i = 0; i < sessions.size(); ++i)
    {
        std::ifstream in(sessions[i].trace);
        for (std::string line; std::getline(in, line);)
        {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.contains("log") || j["log"] != "error") continue;
            const std::string text = j.value("text", "");
            const bool expected = std::ranges::any_of(kExpectedErrors, [&](const ExpectedError& e) {
                return text.rfind(e.text, 0) == 0;
            });
            if (!expected) faults.push_back(fmt::format("run {} frame {}: {}", i + 1, j.value("frame", 0), text));
        }
    }
    return faults;
}
}

TEST_F(SoakTest, WorkingDaysWithDeliveriesAndRestartsLeaveNoUnexpectedErrorBalancedBooksAndFlatCurves)
{
    const int days = static_cast<int>(EnvNumber("PR_SOAK_DAYS", 7));
    const int every = std::max(1, static_cast<int>(EnvNumber("PR_SOAK_RESTART_EVERY", 1)));
    const double speed = EnvNumber("PR_SOAK_DAY_SPEED", 60.0);
    // Twelve working hours of game minutes at `speed` game minutes a second.
    const double daySeconds = 12.0 * 60.0 / speed;
    // The first days by bike (half of a short run, three of a long one),
    // the rest by the van bought on the first of them: the drive command's
    // ways for the bike through the street (from the pavement, and turning
    // on the far side of it) get stuck more often than a long run can bear.
    vanDay = std::min(days / 2 + 1, 4);
    // A drive that gets stuck (pedestrians in the way, a corner taken onto
    // the pavement) is tried again after a few seconds, as a player backs off
    // and goes on; each retry is printed with the curves.
    driveRetriesAllowed = 2;
    settings.daySpeed = speed;
    settings.seed = 100;
    PLAY(StartRun());
    startCash = Cash();
    ASSERT_EQ(startCash, std::llround(kStartCash * 100.0));
    // The first day: the starter carton onto the fridge.
    PLAY(ShelveCarton(kStarterCarton, kFridge, 1));
    for (int day = 1; day <= days; ++day)
    {
        PLAY(Day(day, daySeconds));
        if (day < days && day % every == 0)
        {
            PLAY(QuitRun());
            settings.seed = 100 + static_cast<uint32_t>(sessions.size());
            PLAY(StartRun());
        }
    }
    PLAY(QuitRun());
    for (const std::string& f : UnexpectedErrors()) ADD_FAILURE() << "unexpected error line: " << f;
    ASSERT_EQ(samples.size(), static_cast<size_t>(days));

    // The books beyond each day's figures (EndDay): the cash at every day's
    // end is the start's plus the payments less the purchases so far, a
    // delivery a day was paid, and every piece bought is on a shelf or delivered.
    SCOPED_TRACE("the books:\n" + ledger.Lines());
    EXPECT_EQ(static_cast<int>(ledger.payments().size()), days) << "an order delivered every day";
    EXPECT_EQ(samples.back().cash, startCash + ledger.Payments() - ledger.Purchases());
    const int had = kCartonPieces + ledger.productsBought().at(kProduct);
    const auto delivered = ledger.productsDelivered();
    EXPECT_EQ(samples.back().shelved + samples.back().inCartons + delivered.at(kProduct), had);
    for (const DaySample& s : samples)
    {
        EXPECT_EQ(s.cartons, 0) << "day " << s.day - 1 << ": every carton was emptied and thrown away";
        EXPECT_EQ(s.inCartons, 0) << "day " << s.day - 1;
    }
    // Every parcel took a box, and restarting neither cost one nor gave one
    // back (the count includes the box waiting on the packing spot's stack).
    EXPECT_EQ(samples.back().boxAmount, kStartBoxes + kBoxLot * boxLots - deliveries);

    // The curves, once per day, and their slopes from the fifth day on (from
    // the second when the run is shorter). The pieces on the shelves are stock
    // the play buys on purpose and the orders take away; the objects beyond
    // them are what must stay flat.
    std::ostringstream table;
    table << "day,session,vehicle,paid,objects,objectsBeyondStock,routines,tweens,residentMB,cash,shelved\n";
    std::vector<double> x, objects, memory;
    const int settled = days >= 7 ? 5 : 2;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const DaySample& s = samples[i];
        const double beyond = s.objects - s.shelved - s.inCartons;
        table << fmt::format("{},{},{},{},{},{},{},{},{:.1f},{},{}\n", i + 1, s.session,
                             s.vehicle == "Town/Van" ? "van" : "bike", Ledger::Label(s.paid), s.objects, beyond,
                             s.routines, s.tweens, s.memory, Ledger::Label(s.cash), s.shelved);
        if (static_cast<int>(i) + 1 < settled) continue;
        x.push_back(static_cast<double>(i + 1));
        objects.push_back(beyond);
        memory.push_back(s.memory);
    }
    const double objectSlope = Slope(x, objects), memorySlope = Slope(x, memory);
    // Bounds: less than one object every two days (a leak of one object a
    // day shows), and under a megabyte a day of resident memory.
    constexpr double kObjectBound = 0.5, kMemoryBound = 1.0;
    table << fmt::format("slope from day {}: objects {:.3f} per day (bound {}), resident memory {:.3f} MB per day (bound {}{})\n",
                         settled, objectSlope, kObjectBound, memorySlope, kMemoryBound,
                         kSanitized ? "; not held in the sanitizer build" : "");
    for (const std::string& r : driveRetries) table << "drive tried again: " << r << "\n";
    std::cout << table.str();
    if (const char* csv = std::getenv("PR_SOAK_CSV"); csv && *csv) std::ofstream(csv) << table.str();
    EXPECT_LT(std::abs(objectSlope), kObjectBound) << table.str();
    // The sanitizers keep freed memory in quarantine and every allocation's
    // stack, which grows the sanitizer build's resident memory with every day
    // of play in one process; the game's own memory curve is the release
    // build's, held over ten days or more.
    if (!kSanitized && x.size() >= 10)
    {
        EXPECT_LT(memorySlope, kMemoryBound) << table.str();
    }
}
