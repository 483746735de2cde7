#pragma once
// A player's moves in the whole game, as the program's automation commands
// make them (walk, look, use, click, drive and the keys and axes behind
// them), each run recorded as a player's session is: buying on the shop
// computer, carrying cartons to the shelves, accepting, packing and
// delivering orders, the day's hours and its end, quitting and starting
// again. The test reads the game between two moves as a player reads the
// screen, and keeps its own books (Ledger).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Ledger.h"
#include "ShopSnapshot.h"

class SceneObject;

/// A helper's fatal failure stops the caller too.
#define PLAY(step) ASSERT_NO_FATAL_FAILURE(step)

class GamePlay : public ::testing::Test
{
protected:
    GamePlay();
    ~GamePlay() override;

    /// An order as its tile and the `orders` report show it.
    struct Order
    {
        int number = 0;
        int house = 0;
        int64_t cents = 0;
        std::map<std::string, int> pieces;
    };
    /// One run of the game, from its start to its quit.
    struct Session
    {
        std::filesystem::path recording;
        std::filesystem::path trace;
        std::map<std::string, std::string> filesAtEnd;  ///< the data folder once it had quit
    };
    // Runs.
    /// Starts a run of the game on the data folder, recorded; past the
    /// loading screen and the start panel when `pastTheStartPanel`.
    void StartRun(bool pastTheStartPanel = true);
    /// Quits as the program does (the application pause saves) and keeps the folder's files.
    void QuitRun();
    /// Quits and starts again on the same data folder.
    void Restart();

    // Input.
    void Do(const std::string& line, double maxSeconds = 120.0);
    void Wait(double seconds);
    /// Waits (in steps of a tenth of a second) until `done`; fails after `maxSeconds`.
    template <class F>
    void WaitFor(F done, double maxSeconds, const std::string& what)
    {
        for (double t = 0.0; !done(); t += 0.1)
        {
            ASSERT_LT(t, maxSeconds) << "waited " << maxSeconds << " s for " << what;
            PLAY(Wait(0.1));
        }
    }
    void Click(const std::string& path);
    void Walk(const std::string& path);
    void Look(const std::string& path);
    void LookAt(SceneObject& target);
    void Use();
    /// Walks to the thing, looks at it and uses it.
    void UseOn(const std::string& path);
    nlohmann::json Report(const std::string& line);
    std::string Label(const std::string& path);
    bool Shown(const std::string& path);

    // What the screen says.
    int64_t Cash();
    int DayNumber();
    std::string Screen() { return Report("screen").get<std::string>(); }
    int TutorialStep() { return Report("tutorialStep").get<int>(); }

    // The shop computer.
    void OpenMenu();
    void CloseMenu();
    /// Buys `count` cartons of one product on the stock tab at the cart's total; they arrive.
    void BuyCartons(const std::string& product, int count);
    void BuyParcelBoxes();
    /// Buys a crate of a unit kind ("Single Rack") on the furniture tab; it arrives.
    void BuyCrate(const std::string& kind);
    void BuyVan();
    void BuyExpansionTier();

    // Stock.
    /// The carton in hand onto a level, piece by piece, until it is empty or the level is full.
    void ShelveHeldCarton(const std::string& unit, int level);
    /// Carries the first carton at `path` to a unit's level, empties it there and throws it away.
    void ShelveCarton(const std::string& path, const std::string& unit, int level);
    void ThrowAwayHeld();
    /// The crate at `path` taken up, opened, its unit put down where the view meets `floorMark`.
    void PlaceCrate(const std::string& path, const std::string& floorMark);

    // Orders.
    void WaitForOrder(double maxSeconds = 60.0);
    /// Accepts the first waiting order on the orders tab; what its tile said.
    Order AcceptOrder();
    /// Takes a parcel box, packs the active order's pieces from the shelves and
    /// seals it (with the complete button, or its key O on the keyboard).
    void PackOrder(const Order& order, bool completeByKey = false);
    void LoadInto(const std::string& vehicle);
    void Board(const std::string& vehicle);
    /// Drives to `target`; a drive that fails is tried again after three
    /// seconds, up to `driveRetriesAllowed` times, each kept in `driveRetries`.
    void Drive(const std::string& target);
    /// Presses the vehicle action button (at rest in a drop-off or the end point).
    void PressVehicleAction();
    /// Drives to the order's address and delivers it there: paid as its tile said.
    void Deliver(const Order& order);
    /// Drives back to the shop's end point and parks; the player walks again.
    void RideBack();
    void GoOutside();
    void GoInside();

    // The day.
    void OpenShop();
    void RunOutTheHours(double maxSeconds);
    /// Ends the day at the top bar's button, checks its figures against the books and starts the next.
    void EndDay();

    std::filesystem::path dataDir;
    std::filesystem::path outDir;
    /// Where the runs' recordings are copied at the end, when not empty (scripts/autoplay.sh).
    std::filesystem::path keepRecordingsIn;
    RunSettings settings;
    GameRun run;
    std::vector<Session> sessions;
    Ledger ledger;
    int64_t startCash = 0;
    std::vector<std::string> alerts;
    /// Drives tried again (Drive): none unless a test allows them.
    int driveRetriesAllowed = 0;
    std::vector<std::string> driveRetries;
};
