// The recording file: every kind of input written and read back unchanged,
// and damaged or foreign files refused with a reason, by the reader and by
// the program (which changes nothing then).
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Base64.h"
#include "app/InputRecording.h"
#include "app/Options.h"
#include "app/Program.h"
#include "platform/log/Log.h"
#include "support/ErrorStreamCapture.h"

namespace fs = std::filesystem;

namespace
{
// An event with only its kind set. The caller fills in the fields that kind uses, and the rest
// keep their defaults.
InputEvent Make(InputEventKind kind)
{
    InputEvent e;
    e.kind = kind;
    return e;
}

/// One of each kind, with values that are not the defaults.
std::vector<InputEvent> EveryKind()
{
    // A field lost in writing or reading comes back as its default, so the values set here differ
    // from it to make the loss visible.
    std::vector<InputEvent> all;
    all.push_back(InputEvent::Key(KeyCode::LeftShift, true));
    InputEvent b = Make(InputEventKind::MouseButton);
    b.code = static_cast<int>(MouseButton::Right), b.down = true, b.position = {12.5f, 700.0f};
    all.push_back(b);
    InputEvent m = Make(InputEventKind::MouseMove);
    m.position = {1.0f, 2.0f}, m.delta = {-3.25f, 0.1f};
    all.push_back(m);
    InputEvent w = Make(InputEventKind::Wheel);
    w.value = -2.0f;
    all.push_back(w);
    InputEvent t = Make(InputEventKind::Touch);
    t.code = 3, t.phase = TouchPhase::Moved, t.position = {1023.75f, 0.3f};
    all.push_back(t);
    InputEvent a = Make(InputEventKind::ControllerAxis);
    // A float with this many digits comes back changed if it is written with too few of them.
    a.code = static_cast<int>(ControllerAxis::RightTrigger), a.value = 0.123456789f;
    all.push_back(a);
    InputEvent p = Make(InputEventKind::ControllerButton);
    p.code = static_cast<int>(ControllerButton::DPadLeft), p.down = true;
    all.push_back(p);
    InputEvent added = Make(InputEventKind::ControllerAdded);
    added.code = 2;
    all.push_back(added);
    all.push_back(Make(InputEventKind::ControllerRemoved));
    all.push_back(InputEvent::Focus(true));
    all.push_back(InputEvent::Screen({800.0f, 600.0f}));
    all.push_back(InputEvent::Quit());
    all.push_back(InputEvent::Axis("Joystick Move Y", -0.75f));
    all.push_back(InputEvent::Pulse("Mouse X", 33.3f));
    all.push_back(InputEvent::Button("Sprint", true));
    all.push_back(InputEvent::Command("click", {"UI/Some Button"}));
    return all;
}

// Compares floats exactly on purpose: a replay has to get the very values that were recorded. A
// field added to InputEvent must be added here too, or the round trip no longer covers it.
bool Same(const InputEvent& a, const InputEvent& b)
{
    return a.kind == b.kind && a.code == b.code && a.down == b.down && a.position == b.position && a.delta == b.delta &&
           a.value == b.value && a.phase == b.phase && a.name == b.name && a.args == b.args;
}

/// A small valid recording: a start file of text and one of bytes, three frame lines, an end line.
std::string ValidText()
{
    InputRecording r;
    r.seed = 77;
    r.daySpeed = 120.0;
    // The length is given because the literal starts with a zero byte; without it the string would
    // end there and be empty.
    r.files = {{"Saves/PlayerData.json", "{\"playerMoney\":5}"}, {"odd.bin", std::string("\x00\xff\x10", 3)}};
    std::string text = r.HeaderLine() + "\n";
    // The three frames cover the forms of a line: 1 has its own time, 5 has the header's time and
    // so no "dt", and 9 has a time but no inputs. The frames between them have no line, and the
    // end line's 12 lies beyond the last one.
    RecordedFrame f1{1, 0.02, {InputEvent::Key(KeyCode::W, true)}};
    RecordedFrame f2{5, r.frameTime, {InputEvent::Key(KeyCode::W, false), InputEvent::Pulse("Mouse X", 2.0f)}};
    RecordedFrame f3{9, 0.05, {}};
    text += InputRecording::FrameLine(f1, r.frameTime) + "\n" + InputRecording::FrameLine(f2, r.frameTime) + "\n" +
            InputRecording::FrameLine(f3, r.frameTime) + "\n" + InputRecording::EndLine(12) + "\n";
    return text;
}

// Changes the first occurrence only, in a copy. Text that is not found fails the test here;
// otherwise a case meant to be damaged would go on as a valid recording. The first match matters:
// "W" with "down" true is the press in frame 1, not the release in frame 5.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
}

TEST(InputRecordingFile, EveryKindOfInputReadsBackAsWritten)
{
    for (const InputEvent& e : EveryKind())
    {
        InputEvent back;
        std::string error;
        // Goes through text and back, as a file does, so number formatting and string escapes are
        // part of the test.
        const nlohmann::json written = nlohmann::json::parse(e.ToJson().dump());
        ASSERT_TRUE(InputEvent::FromJson(written, back, error)) << written.dump() << ": " << error;
        EXPECT_TRUE(Same(e, back)) << written.dump();
    }
}

TEST(InputRecordingFile, AWholeRecordingReadsBackWithItsFramesTimesAndFiles)
{
    InputRecording r;
    std::string error;
    ASSERT_TRUE(InputRecording::Parse(ValidText(), r, error)) << error;
    EXPECT_EQ(r.seed, 77u);
    EXPECT_EQ(r.daySpeed, 120.0);  // a replay's day clock runs at the recorded pace
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[1].bytes, std::string("\x00\xff\x10", 3));  // bytes that are not text go as base64
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[0].seconds, 0.02);
    EXPECT_EQ(r.frames[1].seconds, r.frameTime);  // a line without "dt" runs with the header's frame time
    EXPECT_EQ(r.frames[1].inputs.size(), 2u);
    EXPECT_EQ(r.frames[2].seconds, 0.05);
    // The end line's count wins over the last frame line: three more frames run after frame 9.
    EXPECT_EQ(r.FramesToRun(), 12);
    // Without its end line (a session that was killed) it plays up to its last frame line.
    std::string cut = ValidText();
    // Cuts from the start of the end line, so the three frame lines before it stay whole.
    cut.resize(cut.rfind("{\"end\""));
    ASSERT_TRUE(InputRecording::Parse(cut, r, error)) << error;
    EXPECT_EQ(r.FramesToRun(), 9);
    // A header written before the day's pace was kept replays at the authored pace.
    ASSERT_TRUE(InputRecording::Parse(Replace(ValidText(), "\"daySpeed\":120.0,", ""), r, error)) << error;
    // The same object held 120 from the first parse, so 0 also shows that a parse does not keep
    // the old value.
    EXPECT_EQ(r.daySpeed, 0.0);
}

TEST(InputRecordingFile, Base64KeepsEveryByte)
{
    // Lengths 1, 2 and 3 need two, one and no padding signs, 0 is the empty case, and the others
    // bring zero bytes, high bytes and a longer run.
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                    std::string("\x00\x01\xfe\xff", 4), std::string(300, '\x9c')})
    {
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
    EXPECT_EQ(Base64::Encode("Man"), "TWFu");
    EXPECT_EQ(Base64::Encode("Ma"), "TWE=");
    // In order: a length that is no multiple of four, data after a padding sign, a character
    // outside the alphabet, padding alone, and padding before a further group.
    for (const char* bad : {"TWF", "TW=u", "T@Fu", "====", "TWE=TWFu"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(InputRecordingFile, DamagedAndForeignFilesAreRefusedWithAReason)
{
    const std::string valid = ValidText();
    const std::string header = valid.substr(0, valid.find('\n'));
    // A label for failure messages, the whole file's text, and a piece of the reason that must be
    // given.
    struct Case
    {
        const char* what;
        std::string text;
        std::string reason;
    };
    // Most cases change one thing in the valid text, so the reason can only come from that change.
    // The ELF literal is split because E would otherwise be read as part of the hex escape, and
    // its length is given to keep the last zero byte. The huge frame number is the largest
    // unsigned 64-bit value: it is valid JSON, so the range check has to refuse it.
    const std::vector<Case> cases{
        {"empty", "", "the file is empty"},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\x00", 8), "its first line is not JSON"},
        {"a trace", R"({"frame":1,"t":0.0,"event":"newAlert","args":["x"]})" "\n", "first line is no recording header"},
        {"another version", Replace(valid, "\"version\":1", "\"version\":2"), "version 2; this build reads version 1"},
        {"no seed", Replace(valid, "\"seed\":77,", ""), "the header: no whole number \"seed\""},
        {"unknown header field", Replace(valid, "\"seed\":77", "\"seed\":77,\"colour\":1"), "unknown field \"colour\""},
        {"frame time of 0", Replace(valid, "\"frameTime\":0.016666666666666666", "\"frameTime\":0"), "\"frameTime\" is out of range"},
        {"a day speed out of range", Replace(valid, "\"daySpeed\":120.0", "\"daySpeed\":-3"), "\"daySpeed\" is out of range"},
        {"cut in a line", valid.substr(0, valid.find("\"inputs\"", header.size()) + 5), "line 2: damaged"},
        {"frames out of order", Replace(valid, "\"frame\":9", "\"frame\":4"), "frame 4 does not come after frame 5"},
        {"negative dt", Replace(valid, "\"dt\":0.05", "\"dt\":-1"), "\"dt\" is not a frame time"},
        {"unknown input", Replace(valid, "\"type\":\"pulse\"", "\"type\":\"telepathy\""), "unknown input type \"telepathy\""},
        {"unknown key", Replace(valid, "\"key\":\"W\",\"down\":true", "\"key\":\"Banana\",\"down\":true"),
         "\"key\" names no known value"},
        {"key without its state", Replace(valid, "\"key\":\"W\",\"down\":true", "\"key\":\"W\""), "missing \"down\""},
        {"extra field in an input", Replace(valid, "\"value\":2.0", "\"value\":2.0,\"extra\":1"), "unknown field \"extra\""},
        {"a start file outside the folder", Replace(valid, "\"odd.bin\"", "\"../../etc/passwd\""), "not a plain path"},
        {"an absolute start file", Replace(valid, "\"odd.bin\"", "\"/tmp/x\""), "not a plain path"},
        {"a start file twice", Replace(valid, "\"odd.bin\"", "\"Saves/PlayerData.json\""), "is listed twice"},
        {"bad base64", Replace(valid, "\"base64\":\"AP8Q\"", "\"base64\":\"A*8Q\""), "not valid base64"},
        {"lines after the end", valid + R"({"frame":20})" "\n", "something follows the end line"},
        {"an end before the frames", Replace(valid, "{\"end\":12}", "{\"end\":3}"), "counts fewer frames"},
        {"a huge frame number", Replace(valid, "\"frame\":9", "\"frame\":18446744073709551615"), "\"frame\" is out of range"},
    };
    for (const Case& c : cases)
    {
        // New for each case, so a reason left from the case before cannot pass for this one.
        InputRecording r;
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, r, error)) << c.what;
        // Looks for a fragment, so the wording around it may change; an empty error fails as well.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Runs the whole program on each refused combination of options, checks exit code and message, and
// only then looks at the disk, so one look covers all the refusals. The last part replays a file
// that is well formed but holds a command the replay does not take.
TEST(InputRecordingFile, TheProgramRefusesADamagedRecordingAndAFolderThatIsNotFresh)
{
    Log::SetConsole(false);
    const fs::path dir = fs::temp_directory_path() / ("pr-recording-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "saves");
    std::ofstream(dir / "damaged.jsonl") << Replace(ValidText(), "\"type\":\"pulse\"", "\"type\":\"telepathy\"");
    std::ofstream(dir / "good.jsonl") << ValidText();
    std::ofstream(dir / "saves" / "mine.json") << "{}";

    // The options of one run and the message expected from it; an empty string leaves that option
    // at nothing.
    struct Case
    {
        std::string file;
        std::string dataDir;
        std::string script;
        std::string message;
        std::string record;
    };
    const std::vector<Case> cases{
        {(dir / "damaged.jsonl").string(), (dir / "a").string(), "", "line 3: frame 5: unknown input type \"telepathy\"", ""},
        {(dir / "missing.jsonl").string(), (dir / "b").string(), "", "cannot read the recording", ""},
        {(dir / "good.jsonl").string(), (dir / "saves").string(), "", "fresh data folder", ""},
        {(dir / "good.jsonl").string(), (dir / "c").string(), (dir / "good.jsonl").string(), "takes no --script", ""},
        {(dir / "good.jsonl").string(), (dir / "c").string(), "", "do not go together", (dir / "again.jsonl").string()},
        {"", (dir / "c").string(), "", "cannot write the recording file", (dir / "no" / "such" / "folder.jsonl").string()},
    };
    for (const Case& c : cases)
    {
        Options o;
        o.headless = true;
        o.replay = c.file;
        o.dataDir = c.dataDir;
        o.script = c.script;
        o.record = c.record;
        // Made anew before each run, so the lines read below belong to this run alone.
        ErrorStreamCapture err;
        // Exit code 2 is the refusal at the start; a replay that stops on a recorded command gives
        // 1, as checked at the end.
        EXPECT_EQ(RunProgram(o), 2) << c.message;
        const auto lines = err.Lines();
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(lines.empty()) << c.message;
        EXPECT_NE(lines.front().find(c.message), std::string::npos) << lines.front();
    }
    // Nothing was written: not the refused folders, not over the player's own files.
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_FALSE(fs::exists(dir / "b"));
    EXPECT_FALSE(fs::exists(dir / "c"));
    EXPECT_FALSE(fs::exists(dir / "again.jsonl"));
    // The folder still holds one entry, the file put there above; the default iterator marks the
    // end of the listing.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "saves"), fs::directory_iterator()), 1);

    // A recorded command this build does not replay stops the replay with exit 1.
    std::ofstream(dir / "wait.jsonl") << Replace(ValidText(), "{\"type\":\"pulse\",\"name\":\"Mouse X\",\"value\":2.0}",
                                                 "{\"type\":\"command\",\"command\":\"wait\",\"args\":[\"1\"]}");
    // The replaced input is of a known type, so the file passes the reader, and the folder d does
    // not exist yet, so it counts as fresh. What stops this run is the command itself.
    Options o;
    o.headless = true;
    o.replay = (dir / "wait.jsonl").string();
    o.dataDir = (dir / "d").string();
    ErrorStreamCapture err;
    EXPECT_EQ(RunProgram(o), 1);
    const auto lines = err.Lines();
    ASSERT_FALSE(lines.empty());
    // The reason is expected on the last line here, while the refusals above have it on the first.
    EXPECT_NE(lines.back().find("frame 5: the recorded command 'wait' is not one this build replays"), std::string::npos)
        << lines.back();
    fs::remove_all(dir);
}
