// Faults found by running the program as a user does: how runs end, what the
// trace holds when a run is cut short, and what the error stream says.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Options.h"
#include "app/Program.h"
#include "app/TraceWriter.h"
#include "platform/log/Log.h"
#include "platform/scene/Event.h"
#include "support/ErrorStreamCapture.h"

namespace fs = std::filesystem;

namespace
{
class ProgramFaultsTest : public ::testing::Test
{
protected:
    ProgramFaultsTest()
    {
        dir = fs::temp_directory_path() / ("pr-faults-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::SetConsole(false);
    }
    ~ProgramFaultsTest() override
    {
        Log::SetConsole(false);
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    Options Headless() const
    {
        Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.trace = (dir / "trace.jsonl").string();
        return o;
    }
    std::vector<nlohmann::json> Trace() const
    {
        std::ifstream in(dir / "trace.jsonl");
        std::vector<nlohmann::json> out;
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    static int Count(const std::vector<std::string>& lines, const std::string& part)
    {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    fs::path dir;
};
}

TEST_F(ProgramFaultsTest, AHeadlessRunWithAnEmptyOrCommentOnlyScriptEndsAtOnce)
{
    for (const char* text : {"", "# only a comment\n\n   # and another\n"})
    {
        SCOPED_TRACE(text);
        Options o = Headless();
        o.script = Write("s.txt", text);
        ASSERT_EQ(RunProgram(o), 0);
        // The run ended with its (empty) script: no frame ran past the first.
        int lastFrame = 0;
        for (const auto& j : Trace()) lastFrame = std::max(lastFrame, j["frame"].get<int>());
        EXPECT_LE(lastFrame, 1);
    }
}

TEST_F(ProgramFaultsTest, EachTraceLineIsOnDiskAsSoonAsItIsWritten)
{
    const std::string path = (dir / "t.jsonl").string();
    TraceWriter trace;
    std::string error;
    ASSERT_TRUE(trace.Open(path, error)) << error;
    trace.Event("updateCash", nlohmann::json::array({-5.0}));
    trace.LogLine(LogLevel::Debug, "Add Position");
    // Read back while the writer is still open and never flushed by hand, as
    // a look at the trace of a hung run would.
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "updateCash");
    EXPECT_EQ(lines[1]["log"], "debug") << "the trace holds diagnostic lines with their level";
    EXPECT_EQ(lines[1]["text"], "Add Position");
}

TEST_F(ProgramFaultsTest, AFailingScriptLineIsPrintedOnceNamingTheBadArgument)
{
    struct Case
    {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"raise playSound Bogus", "event 'playSound': argument 1 is 'Bogus', expected one of "},
        {"raise updateCash nan", "event 'updateCash': argument 1 is 'nan', expected a finite number"},
        {"raise updateCash 5 6", "event 'updateCash' takes 1 argument(s), got 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Options o = Headless();
        o.script = Write("s.txt", c.line + "\n");
        Log::SetConsole(true);
        ErrorStreamCapture err;
        EXPECT_EQ(RunProgram(o), 1);
        const std::vector<std::string> lines = err.Lines();
        Log::SetConsole(false);
        EXPECT_EQ(Count(lines, c.message), 1) << "printed once";
        EXPECT_EQ(Count(lines, "pantry-run: " + o.script + ":1: raise failed: " + c.message), 1);
        EXPECT_EQ(Count(lines, "error: "), 0) << "no second copy through the log";
        // The trace still holds the failure.
        int recorded = 0;
        for (const auto& j : Trace())
            if (j.contains("scriptError")) recorded += j["scriptError"].get<std::string>().find(c.message) != std::string::npos;
        EXPECT_EQ(recorded, 1);
    }
    // The enumeration's names are listed, so the user can pick one.
    std::string error;
    ASSERT_NE(EventHub::Find("playSound"), nullptr);
    EXPECT_FALSE(EventHub::Find("playSound")->RaiseFromText({"Bogus"}, error));
    EXPECT_NE(error.find("CashSound"), std::string::npos) << error;
}

TEST_F(ProgramFaultsTest, DiagnosticLinesStayOffTheConsoleUnlessAskedFor)
{
    struct Case
    {
        std::vector<std::string> args;
        bool shown;
    };
    const Case cases[] = {
        {{}, false},
        {{"--log-level", "info"}, false},
        {{"--log-level", "debug"}, true},
        {{"--verbose"}, true},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> all{"pantry-run", "--headless", "--seconds", "0"};
        all.insert(all.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        Options o;
        std::string message;
        ASSERT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, message), 0) << message;
        o.dataDir = (dir / "data").string();
        o.trace = (dir / "trace.jsonl").string();
        // A diagnostic line written while the run is on (the console level is the run's).
        Log::SetConsole(true);
        ErrorStreamCapture err;
        int sink = Log::AddSink([](LogLevel, const std::string& text) {
            if (text == "Updating Cash: 0.00") Log::Debug("a diagnostic line");
        });
        o.script = Write("s.txt", "wait 1\nraise updateCash 0\n");
        o.seconds.reset();
        EXPECT_EQ(RunProgram(o), 0);
        Log::RemoveSink(sink);
        const std::vector<std::string> lines = err.Lines();
        Log::SetConsole(false);
        EXPECT_EQ(Count(lines, "a diagnostic line"), c.shown ? 1 : 0) << (c.args.empty() ? "default" : c.args[0]);
        EXPECT_EQ(Count(lines, "Updating Cash: 0.00"), 1) << "information lines are shown at every level but error";
        int traced = 0;
        for (const auto& j : Trace()) traced += j.value("text", "") == "a diagnostic line" && j["log"] == "debug";
        EXPECT_EQ(traced, 1) << "the trace always holds them";
    }
    std::vector<std::string> all{"pantry-run", "--log-level", "loud"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    Options o;
    std::string message;
    EXPECT_EQ(ParseOptions(3, argv.data(), o, message), 2);
}

TEST_F(ProgramFaultsTest, TheAdNetworkIsHouseOrNone)
{
    for (const auto& [value, code] : std::vector<std::pair<std::string, int>>{{"house", 0}, {"none", 0}, {"elsewhere", 2}})
    {
        SCOPED_TRACE(value);
        std::vector<std::string> args{"pantry-run", "--ads", value};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        Options o;
        std::string message;
        EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, message), code);
        if (code == 0)
        {
            EXPECT_EQ(o.ads, value);
        }
    }
}

TEST_F(ProgramFaultsTest, TheAdsReportAndCloseAdInARun)
{
    for (const char* network : {"house", "none"})
    {
        SCOPED_TRACE(network);
        Options o = Headless();
        o.ads = network;
        o.script = Write("s.txt", "wait 4\nreport ads\ncloseAd\n");
        EXPECT_EQ(RunProgram(o), 1) << "no ad is on screen to close";
        nlohmann::json report;
        std::string failure;
        for (const auto& j : Trace())
        {
            if (j.contains("report") && j["report"] == "ads") report = j["value"];
            if (j.contains("scriptError")) failure = j["scriptError"].get<std::string>();
        }
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["network"], network);
        EXPECT_EQ(report["banner"], std::string(network) == "house") << "the banner, once the game has started";
        EXPECT_EQ(report["onScreen"], nullptr);
        EXPECT_EQ(report["shows"], 0);
        EXPECT_NE(failure.find("closeAd failed: no full-screen ad is on screen"), std::string::npos) << failure;
        fs::remove_all(dir / "data");
    }
}
