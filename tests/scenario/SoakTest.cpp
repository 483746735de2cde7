// Working days played one after another by the real program (the sanitizer
// build in CI), restarted every few days on the same data folder: no
// sanitizer report, no error line the game does not expect, the books of
// every day balanced, and the live scene objects and the resident memory
// flat once the game has settled. The days come from SoakScript.
//
// PR_SOAK_DAYS (default 7), PR_SOAK_RESTART_EVERY (default 1), PR_SOAK_DAY_SPEED
// (game minutes per second; default 60) and PR_SOAK_CSV (a file for the
// curves) set the run; scripts/soak.sh runs thirty days. PR_GAME_BINARY
// names the program.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SoakScript.h"

namespace fs = std::filesystem;

namespace
{
std::string Binary()
{
    const char* given = std::getenv("PR_GAME_BINARY");
    return given && *given ? std::string(given) : std::string(PR_BINARY_DIR) + "/src/pantry-run";
}

double EnvNumber(const char* name, double fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Runs the program with its output in `log`; its exit status, or -1 when it outlived `seconds`.
int RunProgram(const std::vector<std::string>& args, const fs::path& log, double seconds)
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
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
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

/// A figure as the end-of-day screen shows it ("$12.50", "-$3.00", "4950.00", "2") as a number.
double Figure(const nlohmann::json& figures, const char* name)
{
    std::string digits;
    for (char c : figures.value(name, std::string("nan")))
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    return digits.empty() ? std::nan("") : std::atof(digits.c_str());
}

/// Error lines a working day of this play is expected to log, with why.
struct ExpectedError
{
    std::string text;  ///< the start of the line
    std::string why;
};
const std::vector<ExpectedError> kExpectedErrors = {
    {"interstitial ad failed to load an ad with error : Code: 1, Domain: none, Message: No ad network: ads are off.",
     "the play runs with --ads none (a full-screen ad would cover the buttons the script presses at fixed times), so "
     "the ads manager's one start-up request of each full-screen format is refused"},
    {"Rewarded ad failed to load an ad with error : Code: 1, Domain: none, Message: No ad network: ads are off.",
     "the same, for the rewarded ad"},
    {"Interstitial ad is not ready yet.",
     "ending a day asks for the interstitial, which the network that is off never loaded"},
};

/// Marks a sanitizer leaves on the program's output.
const std::vector<std::string> kSanitizerMarks = {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                                                  "runtime error:"};

/// What one day's end reports.
struct DaySample
{
    int session = 0;
    int day = 0;          ///< the day the end-of-day screen's Continue started
    double objects = 0;
    double routines = 0;
    double tweens = 0;
    double memory = 0;    ///< resident megabytes
    double cash = 0;
    int stock = 0, reserved = 0, cartons = 0, boxAmount = 0, cartonPieces = 0;
    nlohmann::json figures;
};

class SoakTest : public ::testing::Test
{
protected:
    SoakTest()
    {
        char tmpl[] = "/tmp/pr-soak-XXXXXX";
        root = ::mkdtemp(tmpl);
        data = root / "data";
        fs::create_directories(data / "Saves");
        nlohmann::json p = nlohmann::json::parse(Read(fs::path(PR_SOURCE_DIR) / "assets/initial/PlayerData.json"));
        p["tutorialDone"] = true;
        p["playerMoney"] = kStartCash;
        p["boxAmount"] = kStartBoxes;
        std::ofstream(data / "Saves" / "PlayerData.json") << p.dump();
    }
    ~SoakTest() override
    {
        std::error_code ec;
        if (!std::getenv("PR_SOAK_KEEP")) fs::remove_all(root, ec);
    }

    /// Reads one session's trace: the day samples in order, and any error line the play does not expect.
    void ReadTrace(const fs::path& trace, int session, std::vector<DaySample>& days, std::vector<std::string>& faults)
    {
        std::ifstream in(trace);
        std::string line;
        std::optional<DaySample> open;
        while (std::getline(in, line))
        {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;
            if (j.contains("log") && j["log"] == "error")
            {
                const std::string text = j.value("text", "");
                const bool expected = std::ranges::any_of(kExpectedErrors, [&](const ExpectedError& e) {
                    return text.rfind(e.text, 0) == 0;
                });
                if (!expected) faults.push_back(fmt::format("session {} frame {}: {}", session, j.value("frame", 0), text));
            }
            if (!j.contains("report")) continue;
            const std::string name = j["report"];
            const nlohmann::json& v = j["value"];
            if (name == "figures")
            {
                open = DaySample{};
                open->session = session;
                open->figures = v;
            }
            if (!open) continue;
            if (name == "day") open->day = v.value("number", 0);
            else if (name == "objects")
            {
                open->objects = v.value("objects", 0.0);
                open->routines = v.value("routines", 0.0);
                open->tweens = v.value("tweens", 0.0);
            }
            else if (name == "memory") open->memory = v.get<double>();
            else if (name == "cash") open->cash = v.get<double>();
            else if (name == "stock") open->stock = v.get<int>();
            else if (name == "reserved") open->reserved = v.get<int>();
            else if (name == "cartons") open->cartons = v.get<int>();
            else if (name == "boxAmount") open->boxAmount = v.get<int>();
            else if (name == "carton")
            {
                open->cartonPieces = v.value("quantity", -1);
                days.push_back(*open);
                open.reset();
            }
        }
    }

    static constexpr double kStartCash = 5000.0;
    static constexpr int kStartBoxes = 3;
    static constexpr int kCartonPieces = 12;  // the yogurt's carton (assets/stock)
    fs::path root, data;
};
}

TEST_F(SoakTest, WorkingDaysWithRestartsLeaveNoSanitizerReportNoUnexpectedErrorBalancedBooksAndFlatCurves)
{
    const int days = static_cast<int>(EnvNumber("PR_SOAK_DAYS", 7));
    const int every = std::max(1, static_cast<int>(EnvNumber("PR_SOAK_RESTART_EVERY", 1)));
    const double speed = EnvNumber("PR_SOAK_DAY_SPEED", 60.0);
    // Twelve working hours of game minutes at `speed` game minutes a second.
    const double daySeconds = 12.0 * 60.0 / speed;
    ASSERT_LT(daySeconds, 25.0) << "a longer day brings orders whose tile numbers a script cannot know";
    SoakScript play(daySeconds, kCartonPieces);

    std::vector<DaySample> samples;
    std::vector<std::string> faults;
    int sessions = 0;
    for (int session = 0; play.Days() < days; ++session)
    {
        ++sessions;
        const int n = std::min(every, days - play.Days());
        const fs::path script = root / fmt::format("session{}.txt", session);
        const fs::path trace = root / fmt::format("session{}.jsonl", session);
        const fs::path log = root / fmt::format("session{}.log", session);
        std::ofstream(script) << play.Session(n, session == 0);
        const int status = RunProgram({Binary(), "--headless", "--data-dir", data.string(), "--script", script.string(),
                                "--trace", trace.string(), "--day-speed", fmt::format("{}", speed), "--ads", "none",
                                "--seed", std::to_string(100 + session)},
                               log, 600.0 * n);
        const std::string out = Read(log);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "session " << session << " ended with status " << status << "\n" << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
        for (const std::string& mark : kSanitizerMarks)
            EXPECT_EQ(out.find(mark), std::string::npos) << "session " << session << ": " << mark << "\n" << out;
        const size_t before = samples.size();
        ReadTrace(trace, session, samples, faults);
        ASSERT_EQ(samples.size() - before, static_cast<size_t>(n)) << "session " << session << ": a day's reports are missing";
    }
    for (const std::string& f : faults) ADD_FAILURE() << "unexpected error line: " << f;
    ASSERT_EQ(samples.size(), static_cast<size_t>(days));

    // The books: the end-of-day screen's figures run over the whole game
    // (deliveries and purchases since its start), so each day's cash is the
    // starting cash plus all income less all purchases, and the stock has the
    // shape the play gives it (one carton in use, a piece a day on the shelves).
    int pieces = kCartonPieces;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const DaySample& s = samples[i];
        const std::string what = fmt::format("day {}: {}", i + 1, s.figures.dump());
        EXPECT_EQ(s.day, static_cast<int>(i) + 2) << what << ": the next day begins";
        const double income = Figure(s.figures, "income"), supplies = Figure(s.figures, "supplies"),
                     others = Figure(s.figures, "others");
        EXPECT_NEAR(Figure(s.figures, "profit"), income - supplies - others, 0.005) << what;
        EXPECT_NEAR(s.cash, kStartCash + income - supplies - others, 0.005) << what;
        EXPECT_NEAR(Figure(s.figures, "balance"), s.cash, 0.005) << what;
        EXPECT_EQ(Figure(s.figures, "customers"), 0.0) << what << ": no parcel reaches a house";
        pieces = pieces == 1 ? kCartonPieces : pieces - 1;
        EXPECT_EQ(s.cartonPieces, pieces) << what;
        EXPECT_EQ(s.cartons, 1) << what;
        EXPECT_EQ(s.stock, static_cast<int>(i) + 1) << what << ": a piece a day onto the shelves";
        EXPECT_EQ(s.reserved, 0) << what << ": the order was declined";
    }
    // No order is packed, so no box is used: restarting costs none.
    EXPECT_EQ(samples.back().boxAmount, kStartBoxes + SoakScript::kBoxLot * play.BoxLotsBought());

    // The curves, once per day, and their slopes from the fifth day on (from
    // the second when the run is shorter): the first days add an object each
    // as the end-of-day chart fills its columns. The pieces in the carton and on the
    // shelves are stock the play buys on purpose (a new carton brings twelve);
    // the objects beyond them are what must stay flat.
    std::ostringstream table;
    table << "day,session,objects,objectsBeyondCarton,routines,tweens,residentMB,cash,cartonPieces\n";
    std::vector<double> x, objects, memory;
    const int settled = days >= 7 ? 5 : 2;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const DaySample& s = samples[i];
        const double beyond = s.objects - s.cartonPieces - s.stock - s.reserved;
        table << fmt::format("{},{},{},{},{},{},{:.1f},{:.2f},{}\n", i + 1, s.session, s.objects, beyond, s.routines, s.tweens,
                             s.memory, s.cash, s.cartonPieces);
        if (static_cast<int>(i) + 1 < settled) continue;
        x.push_back(static_cast<double>(i + 1));
        objects.push_back(beyond);
        memory.push_back(s.memory);
    }
    const double objectSlope = Slope(x, objects), memorySlope = Slope(x, memory);
    // Bounds: less than one object every two days (a leak of one object a
    // day shows), and under a megabyte a day of resident memory.
    constexpr double kObjectBound = 0.5, kMemoryBound = 1.0;
    table << fmt::format("slope from day {}: objects {:.3f} per day (bound {}), resident memory {:.3f} MB per day (bound {})\n",
                         settled, objectSlope, kObjectBound, memorySlope, kMemoryBound);
    std::cout << table.str();
    if (const char* csv = std::getenv("PR_SOAK_CSV"); csv && *csv) std::ofstream(csv) << table.str();
    EXPECT_LT(std::abs(objectSlope), kObjectBound) << table.str();
    // The resident memory of separate runs differs by some megabytes from run
    // to run in the sanitizer build, so a slope is held to its bound only over
    // ten days or more.
    if (x.size() >= 10)
    {
        EXPECT_LT(memorySlope, kMemoryBound) << table.str();
    }
}
