// Buying through a script, headless: the menu's tabs, tiles, cart lines and
// buy buttons pressed by path, and the buying reports read from the trace.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Options.h"
#include "app/Program.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace
{
/// The reports of a run's trace, by name, in the order written.
std::vector<std::pair<std::string, nlohmann::json>> Reports(const fs::path& trace)
{
    // If the trace cannot be opened the loop does not run and the list stays empty.
    std::ifstream in(trace);
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (std::string l; std::getline(in, l);)
    {
        // With false as the third argument a damaged line gives a discarded value instead of an
        // exception; it is no object, so the next line skips it together with trace lines that
        // hold no report.
        nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_object() && j.contains("report")) out.emplace_back(j["report"].get<std::string>(), j["value"]);
    }
    return out;
}

TEST(BuyingScript, ClicksBuyACartAndTheReportsFollowTheDelivery)
{
    Log::SetConsole(false);
    // The process id keeps test runs at the same time apart, and the removal below clears what an
    // earlier process with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("pr-app-buying-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "Saves");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the program reads it. The 1000 is the start of the cash sum checked at the end.
    std::ofstream(dir / "data" / "Saves" / "PlayerData.json") << R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":1000})";
    // The tile puts one yogurt carton in the cart and Plus makes it two; the sushi goes from one
    // to none with Minus. The deliveries are reported twice, right after the purchase and after
    // the wait, and the checks tell them apart by their order.
    std::ofstream(dir / "buy.txt") << R"(wait 3.2
click UI/ShopButton
click UI/StorePanel/Tabs/Stock
report storeTab
click "UI/StorePanel/Stock/Catalogue/Tiles/Blueberry Yogurt"
click "UI/StorePanel/Stock/Cart/Lines/Blueberry Yogurt/Plus"
click "UI/StorePanel/Stock/Catalogue/Tiles/Sushi"
click "UI/StorePanel/Stock/Cart/Lines/Sushi/Minus"
report cart
click UI/StorePanel/Stock/Cart/Buy
report deliveries
click UI/StorePanel/Tabs/Furniture
click "UI/StorePanel/Furniture/Catalogue/Tiles/Double Rack"
click UI/StorePanel/Furniture/Cart/Buy
click UI/StorePanel/Tabs/Upgrades
click UI/StorePanel/Upgrades/Buy
click UI/StorePanel/Close
wait 1.5
report deliveries
report crates
report placement
report expansion
report cash
)";
    Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.trace = (dir / "trace.jsonl").string();
    o.script = (dir / "buy.txt").string();
    const int code = RunProgram(o);
    auto reports = Reports(o.trace);
    std::string errors;
    {
        // Collects the script's errors from the raw trace, so that a wrong exit code below is
        // shown with its cause.
        std::ifstream in(o.trace);
        for (std::string l; std::getline(in, l);)
            if (l.find("scriptError") != std::string::npos) errors += l + "\n";
    }
    ASSERT_EQ(code, 0) << errors;
    // Gives the nth report of a name, counted from 0, or null. The count goes down only on a
    // matching name: for ("deliveries", 1) the first match lowers 1 to 0 and the second is
    // returned.
    auto get = [&](const std::string& name, int nth = 0) {
        for (auto& [n, v] : reports)
            if (n == name && nth-- == 0) return v;
        return nlohmann::json();
    };
    EXPECT_EQ(get("storeTab")["name"], "Stock");
    EXPECT_TRUE(get("storeTab")["menuOpen"].get<bool>());
    const nlohmann::json cart = get("cart")["stock"];
    // Fatal, because the checks below index the first line.
    ASSERT_EQ(cart["lines"].size(), 1u) << cart.dump() << " (the sushi line went with its minus)";
    EXPECT_EQ(cart["lines"][0]["product"], "Blueberry Yogurt");
    EXPECT_EQ(cart["lines"][0]["count"], 2);
    const double yogurt = 2 * 0.45 * 12;  // the catalogue's purchase price, 12 pieces a carton, two cartons
    EXPECT_NEAR(cart["total"].get<double>(), yogurt, 1e-4);
    EXPECT_TRUE(get("deliveries")["delivering"].get<bool>());
    const nlohmann::json done = get("deliveries", 1);
    EXPECT_FALSE(done["delivering"].get<bool>());
    EXPECT_EQ(done["created"], 3) << "two cartons and a crate";
    const nlohmann::json crates = get("crates");
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0]["path"], "Shop/Stock/Crates/DoubleRackCrate");
    EXPECT_FALSE(crates[0]["opened"].get<bool>());
    EXPECT_FALSE(get("placement")["moving"].get<bool>());
    // One click on the upgrade moves wall A by one step and leaves wall B where it was.
    EXPECT_EQ(get("expansion")["wallAIndex"], 1);
    EXPECT_EQ(get("expansion")["wallBIndex"], 0);
    // The yogurt comes to 10.8, so 1000 - 10.8 - 260 - 400 leaves 329.2.
    EXPECT_NEAR(get("cash").get<double>(), 1000.0 - yogurt - 260.0 - 400.0, 1e-3) << "yogurt, a double rack, the first tier";
    fs::remove_all(dir);
}
}
