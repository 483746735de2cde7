// Recording a session's input and replaying it: a window-like session (SDL
// events handed in where the window hands them) and a scripted one replay
// headless to the same hub raises and the same save files; so does a
// recording made by a real window session under a virtual X server.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/FrameRateMeter.h"
#include "app/InputSession.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/Script.h"
#include "app/SdlEventTranslator.h"
#include "app/TraceWriter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "scene/World.h"
#include "support/SoftwareGL.h"

namespace fs = std::filesystem;

namespace
{
const char* kPlayerFile =
    R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":500.0,"isStoreOpen":false,"isDayOver":false,)"
    R"("isDayRunning":false,"firstEntry":false,"currentDay":0,"totalWorkingHours":0.0,"timeOfDay":0,"currentHours":0.0,)"
    R"("currentMinutes":0.0,"isVibrating":true,"musicVolume":1.0,"sfxVolume":1.0,"isVanBought":false,)"
    R"("expansionIndexA":0,"expansionIndexB":0,"boxAmount":0})";

class TempDir
{
public:
    TempDir()
    {
        path = fs::temp_directory_path() / ("pr-replay-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

/// A start state: a player file past the tutorial, stored settings, and a
/// file of bytes that are not text (a recording keeps those too).
void WriteStartFiles(const fs::path& data)
{
    fs::create_directories(data / "Saves");
    std::ofstream(data / "Saves" / "PlayerData.json") << kPlayerFile;
    std::ofstream(data / "StoredSettings.json") << R"({"HasStarted":1})";
    std::ofstream(data / "Saves" / "notes.bin", std::ios::binary) << std::string("\xff\x00\xfe\x80 bytes", 10);
}

/// The hub raises of a trace, in order (log lines and reports left out).
std::vector<std::string> HubRaises(const std::string& trace)
{
    std::ifstream in(trace);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (l.find("\"event\":") != std::string::npos) out.push_back(l);
    return out;
}

/// Every file under a folder, by relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
        {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            out[fs::relative(e.path(), folder).generic_string()] = s.str();
        }
    return out;
}

/// Replays `recording` headless into a fresh data folder; returns the exit code.
int ReplayHeadless(const std::string& recording, const std::string& data, const std::string& trace)
{
    Options o;
    o.headless = true;
    o.replay = recording;
    o.dataDir = data;
    o.trace = trace;
    o.traceAll = true;
    return RunProgram(o);
}

bool HasNonZeroMove(const std::vector<std::string>& raises)
{
    for (const std::string& l : raises)
    {
        if (l.find("\"moveDirection\"") == std::string::npos) continue;
        const nlohmann::json v = nlohmann::json::parse(l)["args"][0];
        if (std::abs(v["x"].get<double>()) + std::abs(v["z"].get<double>()) > 0.5) return true;
    }
    return false;
}

SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Click(bool down, int x, int y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event PadAxis(SDL_GameControllerAxis axis, int value)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

SDL_Event PadButton(bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    return e;
}

/// What the window hands the game before one frame: SDL events (through the
/// translator) or its own focus, size and close notices.
struct WindowInput
{
    std::vector<SDL_Event> sdl;
    std::vector<InputEvent> window;
};

/// Runs a session as the window does (program loop, entry, translator, a
/// frame time that varies from frame to frame), recording it; the world
/// itself is built headless. Ends before the frame holding a Quit.
void RunWindowLikeSession(const Options& options, const std::map<int64_t, WindowInput>& input)
{
    Options o = options;
    InputSession session;
    std::string error;
    ASSERT_TRUE(session.Prepare(o, error)) << error;
    TraceWriter trace;
    ASSERT_TRUE(trace.Open(o.trace, error)) << error;
    EventHub::SetTraceHook([&trace](const std::string& name, const nlohmann::json& args) { trace.Event(name, args); },
                           o.traceAll);
    {
        Scene scene;
        scene.Service<FrameRateMeter>();
        trace.Attach(scene);
        InputEntry& entry = session.Attach(scene);
        WorldOptions world;
        world.dataDir = o.dataDir;
        world.seed = o.seed;
        AudioSystem::Init(true);
        ASSERT_TRUE(BuildWorld(scene, world, error)) << error;
        entry.Deliver(InputEvent::Screen({1280.0f, 720.0f}));  // the window's size as it opens
        ScriptContext ctx{scene, trace, [] {}, nullptr, {}, false, {}};
        session.Start(ctx, true);
        SdlEventTranslator translator;
        glm::vec2 screen{1280.0f, 720.0f};
        bool quit = false;
        for (int64_t frame = 1; frame <= 400 && !quit; ++frame)
        {
            if (auto it = input.find(frame); it != input.end())
            {
                for (const InputEvent& w : it->second.window)
                {
                    if (w.kind == InputEventKind::Screen) screen = w.position;
                    entry.Deliver(w);
                    quit = quit || w.kind == InputEventKind::Quit;
                }
                for (const SDL_Event& e : it->second.sdl)
                    if (auto in = translator.Translate(e, screen)) entry.Deliver(*in);
            }
            if (quit) break;
            ASSERT_TRUE(session.BeforeFrame(ctx, error)) << error;
            scene.Frame(session.FrameSeconds(1.0 / 60.0 + static_cast<double>(frame % 7) * 0.0031));
            session.FrameRan();
        }
        session.Finish();
        if (!scene.isPaused()) scene.Pause(true);
    }
    EventHub::SetTraceHook(nullptr);
    trace.Flush();
}

class RecordAndReplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetConsole(false);
        screen = Canvas::ScreenSize();
    }
    void TearDown() override { Canvas::SetScreenSize(screen); }
    glm::vec2 screen;
};
}

TEST_F(RecordAndReplay, AWindowSessionReplaysHeadlessToTheSameRaisesAndSaveFiles)
{
    TempDir d;
    WriteStartFiles(d.path / "data");
    const auto startFiles = Files(d.path / "data");
    std::map<int64_t, WindowInput> input;
    input[30].sdl = {Click(true, 640, 360)};  // a click in the view captures the pointer for looking
    input[31].sdl = {Click(false, 640, 360)};
    for (int64_t f = 35; f < 60; ++f) input[f].sdl.push_back(MouseMotion(640, 360, 6, 1));
    input[40].sdl.push_back(Key(SDL_SCANCODE_W, true));
    input[70].sdl.push_back(Key(SDL_SCANCODE_W, true, true));  // a repeat: no input
    input[100].sdl.push_back(Key(SDL_SCANCODE_W, false));
    input[110].sdl.push_back([] { SDL_Event e{}; e.type = SDL_MOUSEWHEEL; e.wheel.y = 1; return e; }());
    input[120].window = {InputEvent::Focus(true)};  // the application pause saves everything
    input[130].window = {InputEvent::Focus(false)};
    input[140].window = {InputEvent::Screen({1024.0f, 768.0f})};
    input[150].sdl = {Finger(SDL_FINGERDOWN, 77, 0.8f, 0.5f)};
    for (int64_t f = 151; f < 161; ++f) input[f].sdl.push_back(Finger(SDL_FINGERMOTION, 77, 0.8f + 0.01f * (f - 150), 0.5f));
    input[161].sdl = {Finger(SDL_FINGERUP, 77, 0.9f, 0.5f)};
    input[170].sdl = {PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -20000)};
    input[200].sdl = {PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0), PadButton(true)};
    input[201].sdl = {PadButton(false)};
    // Closing the window: the pause, then the close, before frame 240 runs.
    input[240].window = {InputEvent::Focus(true), InputEvent::Quit()};

    Options o;
    o.dataDir = d / "data";
    o.record = d / "session.jsonl";
    o.trace = d / "window.jsonl";
    o.traceAll = true;
    RunWindowLikeSession(o, input);
    ASSERT_FALSE(HasFailure());

    InputRecording rec;
    std::ifstream in(o.record);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    ASSERT_TRUE(InputRecording::Parse(text.str(), rec, error)) << error;
    EXPECT_EQ(rec.FramesToRun(), 239);
    EXPECT_TRUE(rec.window);
    EXPECT_EQ(rec.screenWidth, 1280);
    std::map<std::string, std::string> recorded;
    for (const RecordedFile& f : rec.files) recorded[f.path] = f.bytes;
    EXPECT_EQ(recorded, startFiles);  // the start state, copied before the game touched it
    std::map<InputEventKind, int> kinds;
    int wKeys = 0;
    for (const RecordedFrame& f : rec.frames)
        for (const InputEvent& e : f.inputs)
        {
            ++kinds[e.kind];
            wKeys += e.kind == InputEventKind::Key && e.code == static_cast<int>(KeyCode::W);
        }
    EXPECT_EQ(wKeys, 2);  // down and up; the repeat brings none
    for (InputEventKind k : {InputEventKind::MouseButton, InputEventKind::MouseMove, InputEventKind::Wheel,
                             InputEventKind::Touch, InputEventKind::ControllerAxis, InputEventKind::ControllerButton,
                             InputEventKind::Focus, InputEventKind::Screen, InputEventKind::Quit})
        EXPECT_GT(kinds[k], 0) << EnumName(k);
    EXPECT_EQ(kinds[InputEventKind::MouseMove], 25);
    EXPECT_EQ(kinds[InputEventKind::Touch], 12);
    // The frames' own times are kept (they vary, as a window's do).
    EXPECT_GT(rec.frames.size(), 200u);

    ASSERT_EQ(ReplayHeadless(o.record, d / "replay", d / "replay.jsonl"), 0);
    const auto original = HubRaises(o.trace);
    EXPECT_TRUE(HasNonZeroMove(original));  // the keys walked the player
    EXPECT_EQ(HubRaises(d / "replay.jsonl"), original);
    EXPECT_EQ(Files(d.path / "replay"), Files(d.path / "data"));
}

TEST_F(RecordAndReplay, AScriptedSessionBecomesARecordingThatReplaysTheSame)
{
    TempDir d;
    WriteStartFiles(d.path / "data");
    std::ofstream(d.path / "play.txt") << R"(wait 3.2
walk Shop/Computer
look Shop/Computer
use
wait 0.2
click UI/StorePanel/Tabs/Stock
click "UI/StorePanel/Stock/Catalogue/Tiles/Blueberry Yogurt"
click UI/StorePanel/Stock/Cart/Buy
click UI/StorePanel/Close
key S down
axis "Joystick Move X" 0.5
wait 0.5
key S up
axis "Joystick Move X" 0
pause
resume
wait 2
)";
    Options o;
    o.headless = true;
    o.dataDir = d / "data";
    o.script = d / "play.txt";
    o.record = d / "scripted.jsonl";
    o.trace = d / "scripted-trace.jsonl";
    o.traceAll = true;
    ASSERT_EQ(RunProgram(o), 0);

    InputRecording rec;
    std::ifstream in(o.record);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    ASSERT_TRUE(InputRecording::Parse(text.str(), rec, error)) << error;
    std::vector<std::string> commands;
    int pulses = 0, keys = 0;
    for (const RecordedFrame& f : rec.frames)
        for (const InputEvent& e : f.inputs)
        {
            if (e.kind == InputEventKind::Command) commands.push_back(e.name + (e.args.empty() ? "" : " " + e.args[0]));
            pulses += e.kind == InputEventKind::Pulse;
            keys += e.kind == InputEventKind::Key;
        }
    const std::vector<std::string> expected{"use",
                                            "click UI/StorePanel/Tabs/Stock",
                                            "click UI/StorePanel/Stock/Catalogue/Tiles/Blueberry Yogurt",
                                            "click UI/StorePanel/Stock/Cart/Buy",
                                            "click UI/StorePanel/Close",
                                            "pause",
                                            "resume"};
    EXPECT_EQ(commands, expected);
    EXPECT_GT(pulses, 0);  // walking and looking steer through look pulses
    EXPECT_EQ(keys, 2);

    ASSERT_EQ(ReplayHeadless(o.record, d / "replay", d / "replay.jsonl"), 0);
    const auto original = HubRaises(o.trace);
    bool bought = false;
    for (const std::string& l : original) bought = bought || l.find("\"updateCash\"") != std::string::npos;
    EXPECT_TRUE(bought);  // the clicks reached the shop computer
    EXPECT_EQ(HubRaises(d / "replay.jsonl"), original);
    EXPECT_EQ(Files(d.path / "replay"), Files(d.path / "data"));
}

TEST_F(RecordAndReplay, ARecordingOfARealWindowSessionReplaysTheSameHeadlessAndInAWindow)
{
    // Recorded with `pantry-run --record` in a window under Xvfb, driven by
    // xdotool: a click that captures the mouse, a look to the right, W held
    // for a second, D, the wheel, Escape, and a click with the pointer free.
    const std::string recording = std::string(PR_SOURCE_DIR) + "/tests/app/recordings/window-walk.jsonl";
    TempDir d;
    ASSERT_EQ(ReplayHeadless(recording, d / "first", d / "first.jsonl"), 0);
    const auto raises = HubRaises(d / "first.jsonl");
    EXPECT_TRUE(HasNonZeroMove(raises));  // W walked, after the mouse turned the view
    ASSERT_EQ(ReplayHeadless(recording, d / "second", d / "second.jsonl"), 0);
    EXPECT_EQ(HubRaises(d / "second.jsonl"), raises);
    EXPECT_EQ(Files(d.path / "second"), Files(d.path / "first"));

    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the replay in a window (the test command starts one)";
    UseSingleThreadedSoftwareGL();
    Options o;
    o.replay = recording;
    o.dataDir = d / "window";
    o.trace = d / "window.jsonl";
    o.traceAll = true;
    ASSERT_EQ(RunProgram(o), 0);
    EXPECT_EQ(HubRaises(d / "window.jsonl"), raises);
    EXPECT_EQ(Files(d.path / "window"), Files(d.path / "first"));
}
