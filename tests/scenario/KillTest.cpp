// The program killed at random moments of a scripted stocking run with
// pauses: after each kill the next start finds every save file whole, no
// leftover, and every product of the starter carton either on its shelf or in
// its carton, never neither and never both. PR_KILLS and PR_KILL_SEED set the
// number of kills and the seed, PR_GAME_BINARY the program (scripts/kill_test.sh
// runs a long series on a copy of the program).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/BoxData.h"
#include "core/RecordJson.h"
#include "core/ShelvingSystemData.h"
#include "platform/storage/SaveSet.h"

namespace fs = std::filesystem;

namespace
{
/// The program under test: PR_GAME_BINARY, else the one this build made.
std::string Binary()
{
    const char* given = std::getenv("PR_GAME_BINARY");
    return given && *given ? std::string(given) : std::string(PR_BINARY_DIR) + "/src/pantry-run";
}

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

/// Starts the program with its output in `log`; returns its process id.
pid_t Launch(const std::vector<std::string>& args, const fs::path& log)
{
    pid_t pid = ::fork();
    if (pid == 0)
    {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
        {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

/// Waits for the process; its exit status, or -1 when it outlived `seconds` (then it is killed).
int WaitFor(pid_t pid, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > end)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return status;
}

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class KillTest : public ::testing::Test
{
protected:
    KillTest()
    {
        char tmpl[] = "/tmp/pr-kill-XXXXXX";
        root = ::mkdtemp(tmpl);
        const std::string unit = "Shop/Stock/Furniture/SingleFridge";
        std::ofstream s(root / "stock.txt");
        s << "wait 1.2\nwalk Shop/Stock/Boxes/BlueberryYogurtBox\nlook Shop/Stock/Boxes/BlueberryYogurtBox\nuse\n"
             "wait 0.6\nwalk " << unit << "\n";
        for (int level = 0; level < 3; ++level)
            for (int i = 0; i < 4; ++i)
                s << "look " << unit << "/Model/Level" << level << "\nuse\nwait 0.2\npause\nresume\n";
        s << "quit\n";
    }
    ~KillTest() override
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    /// A fresh data folder whose player has finished the tutorial.
    fs::path FreshData(int n)
    {
        fs::path data = root / ("data" + std::to_string(n));
        fs::remove_all(data);
        fs::create_directories(data / "Saves");
        nlohmann::json p = nlohmann::json::parse(Read(fs::path(PR_SOURCE_DIR) / "assets/initial/PlayerData.json"));
        p["tutorialDone"] = true;
        std::ofstream(data / "Saves" / "PlayerData.json") << p.dump();
        return data;
    }
    std::vector<std::string> Stocking(const fs::path& data) const
    {
        return {Binary(), "--headless", "--data-dir", data.string(), "--script", (root / "stock.txt").string()};
    }

    /// Starts the program once more on the folder and checks what it finds
    /// and saves again; false (with the reason added) on a fault.
    bool Check(const fs::path& data, const std::string& what, int& products)
    {
        const fs::path log = root / "check.txt";
        int status = WaitFor(Launch({Binary(), "--headless", "--data-dir", data.string(), "--seconds", "2.5"}, log), 60);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": the next start failed\n" << Read(log);
        const std::string out = Read(log);
        EXPECT_EQ(out.find("error: Save file"), std::string::npos) << what << ": the next start found a damaged file\n" << out;
        for (const auto& e : fs::directory_iterator(data / "Saves"))
        {
            const std::string name = e.path().filename().string();
            EXPECT_FALSE(SaveSet::IsLeftover(name) || name == SaveSet::kCommitName) << what << ": leftover " << name;
            EXPECT_EQ(name.find(".damaged-"), std::string::npos) << what << ": " << name;
        }
        BoxData boxes;
        ShelvingSystemData units;
        std::string error;
        EXPECT_TRUE(RecordJson::Read(Read(data / "Saves/BoxData.json"), boxes, error)) << what << ": " << error;
        EXPECT_TRUE(RecordJson::Read(Read(data / "Saves/ShelvingSystem.json"), units, error)) << what << ": " << error;
        products = 0;
        for (const SingleBoxData& b : boxes.boxes) products += static_cast<int>(b.itemTransforms.size());
        for (const ShelfData& u : units.shelvingSystems)
            for (const ShelfComponents& l : u.shelvingComponents)
                for (const ShelfItemData& slot : l.shelfItems) products += slot.isOccupied ? 1 : 0;
        EXPECT_EQ(units.shelvingSystems.size(), 1u) << what;
        return !::testing::Test::HasFailure();
    }

    fs::path root;
};
}

TEST_F(KillTest, KillsAtRandomMomentsOfStockingWithPausesLoseNothing)
{
    const int kills = EnvInt("PR_KILLS", 30);
    std::mt19937 random(static_cast<unsigned>(EnvInt("PR_KILL_SEED", 11)));

    // One whole run: how long it takes, and that the check counts the carton's 12 products.
    fs::path data = FreshData(0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(WaitFor(Launch(Stocking(data), root / "run.txt"), 60), 0) << Read(root / "run.txt");
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int products = 0;
    ASSERT_TRUE(Check(data, "a whole run", products));
    ASSERT_EQ(products, 12);

    int balanced = 0, interruptedPromptly = 0;
    for (int k = 1; k <= kills; ++k)
    {
        data = FreshData(k % 2);
        const double at = std::uniform_real_distribution<double>(0.0, whole * 1.1)(random);
        // Every fifth stop is a SIGTERM, which must end the program promptly.
        const int sig = k % 5 == 0 ? SIGTERM : SIGKILL;
        pid_t pid = Launch(Stocking(data), root / "run.txt");
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        ::kill(pid, sig);
        const int status = WaitFor(pid, 5.0);
        const std::string what = "kill " + std::to_string(k) + " (signal " + std::to_string(sig) + " at " +
                                 std::to_string(at) + " s)";
        if (sig == SIGTERM)
        {
            EXPECT_NE(status, -1) << what << ": SIGTERM did not end the program within 5 s";
            interruptedPromptly += status != -1;
        }
        if (!Check(data, what, products)) break;
        EXPECT_EQ(products, 12) << what << ": products lost or doubled";
        balanced += products == 12;
    }
    std::printf("kills: %d, balanced: %d, SIGTERM ended promptly: %d of %d\n", kills, balanced, interruptedPromptly,
                kills / 5);
    EXPECT_EQ(balanced, kills);
}

TEST_F(KillTest, SigtermWhileAHugeShopLoadsEndsTheProgramAtOnceAndTouchesNoFile)
{
    // 20,000 cartons saved at one spot: the load takes a while (the first 500 are restored).
    fs::path data = FreshData(0);
    std::string boxes = R"({"boxes":[)";
    const std::string carton =
        R"({"productName":"BlueberryYogurtBox","instanceID":1.0,"productID":0,"quantity":1,"isBoxOpen":false,)"
        R"("position":{"x":3.2,"y":0.15,"z":-2.6},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"itemTransforms":[)"
        R"({"itemPosition":{"x":3.1,"y":0.16,"z":-2.7},"itemRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}]})";
    for (int i = 0; i < 20000; ++i) boxes += (i ? "," : "") + carton;
    boxes += "]}";
    std::ofstream(data / "Saves/BoxData.json") << boxes;
    std::ofstream(data / "StoredSettings.json") << R"({"HasStarted":1})";

    pid_t pid = Launch({Binary(), "--headless", "--data-dir", data.string(), "--seconds", "30"}, root / "run.txt");
    // Signal once the program is reading its files (its handlers are in place by then), however
    // slowly a loaded machine brings it there.
    for (int i = 0; i < 1000 && Read(root / "run.txt").find("Loading save file") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto sent = std::chrono::steady_clock::now();
    ::kill(pid, SIGTERM);
    const int status = WaitFor(pid, 5.0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    ASSERT_NE(status, -1) << "SIGTERM did not end the loading program";
    EXPECT_LT(took, 1.0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 128 + SIGTERM)
    {
        EXPECT_EQ(Read(data / "Saves/BoxData.json"), boxes) << "nothing half-built was saved";
    }
    else
    {
        // The machine loaded it all within the wait: then the pause was delivered and the program ended normally.
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}
