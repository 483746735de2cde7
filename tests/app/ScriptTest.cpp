/*
 * Tests scripts from the splitting of one line into words up to whole headless runs of the
 * program. Each script is written to a file in the test's own temporary folder, then loaded or
 * run, and judged by its error text, the exit code or the JSON lines of the trace. The screenshot
 * test calls the runner's Tick by hand, one call for each frame, with callbacks that merely
 * record. The whole runs go through RunProgram and read the trace after it has returned.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Options.h"
#include "app/Program.h"
#include "app/Script.h"
#include "app/TraceWriter.h"
#include "platform/scene/Scene.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace
{
// A folder that lives as long as the object. Its name is made of the process id and the running
// test's name, so tests run side by side in separate processes do not meet. It has to be created
// inside a running test, and a second one in the same test would be the same folder.
class TempDir
{
public:
    TempDir()
    {
        path = fs::temp_directory_path() / ("pr-app-" + std::to_string(getpid()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was killed may have left a folder of this name, with a trace or
        // saves that would mislead the test.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read as soon as the path is returned.
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
    fs::path path;
};

/// Options of a headless run with its data folder and trace inside `d`.
Options HeadlessRun(const TempDir& d)
{
    Options o;
    o.headless = true;
    o.dataDir = (d.path / "data").string();
    o.trace = (d.path / "trace.jsonl").string();
    return o;
}

// A file that cannot be opened gives no lines and no error, so a caller has to check that it found
// the line it was looking for.
std::vector<std::string> Lines(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}
}

TEST(ScriptWords, SplitsQuotedAndPlainWords)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> words;
        bool ok;
    };
    // Quotes keep inner spaces together and may hold an escaped quote. An empty pair still makes a
    // word, so the fourth case has three words, the last one empty. A quote left open fails the
    // split, and then the words are not looked at.
    for (auto& c : std::vector<Case>{
             {"wait 2", {"wait", "2"}, true},
             {"  raise newAlert \"Complete Tutorial First\"  ", {"raise", "newAlert", "Complete Tutorial First"}, true},
             {"raise newAlert \"say \\\"hi\\\"\"", {"raise", "newAlert", "say \"hi\""}, true},
             {"raise x \"\"", {"raise", "x", ""}, true},
             {"raise newAlert \"open", {}, false},
         })
    {
        std::vector<std::string> w;
        EXPECT_EQ(SplitWords(c.text, w), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(w, c.words) << c.text;
        }
    }
}

TEST(ScriptLoad, BadLinesNameTheFileAndLine)
{
    TempDir d;
    struct Case
    {
        std::string text;
        std::string error;
    };
    // Blank lines and comment lines count towards the number in the error: the first case has its
    // bad command after an empty second line and reports 3. The expected text starts with the
    // colon because the file's path goes in front of it below.
    for (auto& c : std::vector<Case>{
             {"wait 1\n\n  bogus 3\n", ":3: unknown command 'bogus'"},
             {"# comment\nwait\n", ":2: usage: wait SECONDS"},
             {"wait -1\n", ":1: SECONDS must be a non-negative number, got '-1'"},
             {"raise noSuchEvent\n", ":1: no hub event named 'noSuchEvent'"},
             {"report nothing\n", ":1: no report named 'nothing'"},
             {"report exists\n", ":1: usage: report exists PATH"},
             {"raise a \"b\n", ":1: unclosed quote"},
         })
    {
        std::string file = d.Write("s.txt", c.text);
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(LoadScript(file, lines, error)) << c.text;
        EXPECT_EQ(error, file + c.error);
    }
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(LoadScript(d.Write("ok.txt", "wait 0.5 # a comment\nreport exists \"A # not a comment\"\nquit\n"), lines, error))
        << error;
    ASSERT_EQ(lines.size(), 3u);
    // A '#' inside quotes belongs to the word, while the one after "wait 0.5" starts a comment.
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"exists", "A # not a comment"}));
    EXPECT_FALSE(LoadScript((d.path / "missing.txt").string(), lines, error));
}

TEST(ScriptRun, AScreenshotIsTakenBeforeTheNextCommandActs)
{
    // The picture is of the frame drawn after the request: the commands after
    // it wait for that frame, or the picture would show what they did.
    TempDir d;
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(LoadScript(d.Write("s.txt", "screenshot a.png\nquit\n"), lines, error)) << error;
    Scene scene;
    TraceWriter trace;
    bool quitAsked = false;
    std::vector<std::string> shots;
    // Quitting sets a flag and a screenshot adds its file name to a list, so the test can see
    // after each Tick which of the two commands has acted.
    ScriptContext ctx{scene, trace, [&] { quitAsked = true; }, [&](const std::string& f) { shots.push_back(f); }, {}, false, {}};
    ScriptRunner runner(lines);
    ASSERT_TRUE(runner.Tick(ctx));
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_FALSE(quitAsked) << "the next command ran before the frame of the picture was drawn";
    ASSERT_TRUE(runner.Tick(ctx));  // the frame has been drawn
    // The second Tick goes on to the next command and must not ask for the same picture again.
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_TRUE(quitAsked);
    EXPECT_TRUE(runner.Finished());

    // Without a window there is no picture to take: the command fails.
    ScriptContext headless{scene, trace, [] {}, nullptr, {}, false, {}};
    // A new runner over the same lines, as the first has finished; what differs is the null
    // screenshot callback, which stands for the missing window.
    ScriptRunner again(lines);
    EXPECT_FALSE(again.Tick(headless));
    EXPECT_NE(again.FailureMessage().find("screenshots need a window"), std::string::npos) << again.FailureMessage();
}

TEST(ProgramRun, ExitCodesAndTraceOfAHeadlessRun)
{
    Log::SetConsole(false);
    TempDir d;
    Options o = HeadlessRun(d);
    // The second "report time" is there to show that quit ends the script: had it run, two reports
    // would be counted.
    o.script = d.Write("run.txt", "wait 0.5\nreport time\nquit\nreport time\n");
    EXPECT_EQ(RunProgram(o), 0);
    auto lines = Lines(o.trace);
    int reports = 0;
    for (auto& l : lines)
        if (l.find("\"report\":\"time\"") != std::string::npos)
        {
            ++reports;
            auto j = nlohmann::json::parse(l);
            EXPECT_NEAR(j["value"].get<double>(), 0.5, 1e-6);
            // The line must start with frame 30: at 60 frames a second the wait of 0.5 s ends
            // there.
            EXPECT_EQ(l.rfind("{\"frame\":30,\"t\":", 0), 0u) << l;
        }
    EXPECT_EQ(reports, 1) << "nothing runs after quit";

    o.script = d.Write("bad.txt", "nope\n");
    // The exit code tells the failures apart: 2 for a script that does not load, 1 for one that
    // loads but has a command fail as it runs, like the report on an object path that does not
    // exist.
    EXPECT_EQ(RunProgram(o), 2);
    o.script = d.Write("fail.txt", "report active \"No/Such\"\n");
    EXPECT_EQ(RunProgram(o), 1);
    o.script.clear();
    // With no script to quit, the run is ended by its time limit.
    o.seconds = 0.25;
    EXPECT_EQ(RunProgram(o), 0);
}

TEST(ProgramOptions, RejectsBadValues)
{
    struct Case
    {
        std::vector<std::string> args;
        int code;
    };
    // A screenshot needs both a file and a time, written file@seconds, so a missing time and one
    // that is no number are both refused with code 2.
    for (auto& c : std::vector<Case>{{{"--headless", "--seconds", "2"}, 0},
                                     {{"--seconds", "-1"}, 2},
                                     {{"--screenshot", "shot.png"}, 2},
                                     {{"--screenshot", "shot.png@x"}, 2},
                                     {{"--frame-time", "0"}, 2},
                                     {{"--wat"}, 2}})
    {
        std::vector<std::string> all{"pantry-run"};
        all.insert(all.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `all`, which must be complete before this loop and
        // stay unchanged until ParseOptions has returned.
        for (auto& a : all) argv.push_back(a.data());
        Options o;
        std::string msg;
        EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, msg), c.code) << all[1];
    }
    Options o;
    std::string msg;
    std::vector<std::string> all{"pantry-run", "--screenshot", "a@b.png@2.5"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    ASSERT_EQ(ParseOptions(3, argv.data(), o, msg), 0);
    EXPECT_EQ(o.screenshots.at(0).file, "a@b.png");
    EXPECT_DOUBLE_EQ(o.screenshots.at(0).seconds, 2.5);
}

TEST(ProgramRun, AScriptWalksToTheComputerBehindItsCounterAndOpensTheShopScreen)
{
    Log::SetConsole(false);
    TempDir d;
    Options o = HeadlessRun(d);
    o.script = d.Write("computer.txt",
                       "wait 0.5\nwalk Shop/Computer\nlook Shop/Computer\nuse\nwait 0.2\nreport active UI/StorePanel\n");
    ASSERT_EQ(RunProgram(o), 0);
    // Without this flag the test would pass on a trace that holds no such report at all.
    bool reported = false;
    for (auto& l : Lines(o.trace))
        if (l.find("\"report\":\"active\"") != std::string::npos)
        {
            reported = true;
            EXPECT_TRUE(nlohmann::json::parse(l)["value"].get<bool>()) << l;
        }
    EXPECT_TRUE(reported);
}

TEST(ProgramRun, LookingAtEachLevelOfTheStarterUnitFocusesThatLevel)
{
    // With a carton in hand, close up to the unit: a look at a low level must
    // not land on the level above it.
    Log::SetConsole(false);
    TempDir d;
    Options o = HeadlessRun(d);
    fs::create_directories(d.path / "data" / "Saves");
    // The save has to be on disk before the program starts, in the Saves folder under the data
    // folder that HeadlessRun chose. The temporary stream closes it at the end of the statement.
    std::ofstream(d.path / "data" / "Saves" / "PlayerData.json") << R"({"tutorialDone":true,"playerMoney":300})";
    const std::string unit = "Shop/Stock/Furniture/SingleFridge";
    std::string script = "wait 1.2\nwalk Shop/Stock/Boxes/BlueberryYogurtBox\nlook Shop/Stock/Boxes/BlueberryYogurtBox\n"
                         "use\nwait 0.6\nwalk " + unit + "\n";
    // The four looks are made from one standing place, with no walk between them. Each is followed
    // by 0.1 s, six frames, before the focus is reported.
    for (int level = 0; level < 4; ++level)
        script += "look " + unit + "/Model/Level" + std::to_string(level) + "\nwait 0.1\nreport focused\n";
    o.script = d.Write("levels.txt", script);
    ASSERT_EQ(RunProgram(o), 0);
    std::vector<std::string> focused;
    for (auto& l : Lines(o.trace))
        if (l.find("\"report\":\"focused\"") != std::string::npos)
            focused.push_back(nlohmann::json::parse(l)["value"].get<std::string>());
    // Comparing the whole list also checks that there is one report for each level and that they
    // come in the order of the looks.
    EXPECT_EQ(focused, (std::vector<std::string>{unit + "/Model/Level0", unit + "/Model/Level1", unit + "/Model/Level2",
                                                 unit + "/Model/Level3"}));
}
