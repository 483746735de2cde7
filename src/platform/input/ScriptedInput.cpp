/*
 * Turns automation text or direct calls into key, axis and button input for a scene. Execute
 * splits a line into words, takes the first as the command and the last as the value, and joins
 * what lies between into a name. It then goes through the same public methods that code can call
 * directly. Those first tell the scene's ScriptedInputTap, if one is listening, and then write to
 * Input or TouchControls, so a recorder hears of both routes.
 */
#include "platform/input/ScriptedInput.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInputTap.h"
#include "platform/input/TouchControls.h"

namespace
{
std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits on spaces; a double-quoted run is one word. Returns false on an unclosed quote.
bool Words(std::string_view line, std::vector<std::string>& out)
{
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // Only a quote at the start of a word groups: "Mouse X" is one word, but ab"c d" splits
        // into ab"c and d".
        if (line[i] == '"')
        {
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        out.emplace_back(line.substr(start, i - start));
    }
    return true;
}

// The name between the command word and the last word, joined by single spaces.
std::string NameBetween(const std::vector<std::string>& w)
{
    std::string name;
    // For axis Joystick Move Y 1 this takes words 1 to 3 and gives "Joystick Move Y", the same
    // name a quoted argument gives. Writing i + 1 keeps the test from wrapping below zero on an
    // empty list.
    for (size_t i = 1; i + 1 < w.size(); ++i)
    {
        if (!name.empty()) name += ' ';
        name += w[i];
    }
    return name;
}

std::optional<float> ParseFloat(const std::string& s)
{
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be a number: "1.5x" stops early and is refused. from_chars also reads
    // "inf" and "nan", which isfinite keeps out of the axes.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The scene's tap, when a recorder listens.
ScriptedInputTap* Tap(Scene& scene) { return scene.FindService<ScriptedInputTap>(); }

ScriptLineResult Fail(std::string* message, std::string text)
{
    // The caller may pass no message; the result is Failed either way.
    if (message) *message = std::move(text);
    return ScriptLineResult::Failed;
}
}

ScriptedInput::ScriptedInput(Scene& s) : scene(s)
{
    // Made now: making them later from inside a frame hook would add hooks while hooks run.
    TouchControls::Of(scene);
}

std::optional<KeyCode> ScriptedInput::ParseKey(std::string_view name)
{
    // Lowercased once so that the comparisons below ignore case. A lone digit is handled first,
    // since the enum names spell it Alpha0 to Alpha9: "7" gives Alpha0 + 7 = Alpha7.
    std::string low = Lower(name);
    if (low.size() == 1 && low[0] >= '0' && low[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (low[0] - '0'));
    // Names that give no side pick the left key.
    static const std::pair<const char*, KeyCode> aliases[] = {
        {"shift", KeyCode::LeftShift},   {"ctrl", KeyCode::LeftControl}, {"control", KeyCode::LeftControl},
        {"alt", KeyCode::LeftAlt},       {"enter", KeyCode::Return},     {"esc", KeyCode::Escape},
        {"up", KeyCode::UpArrow},        {"down", KeyCode::DownArrow},   {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
    };
    for (const auto& [alias, key] : aliases)
        if (low == alias) return key;
    // Starts at 1 so that the text "None" is not accepted as a key.
    for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i)
        if (Lower(EnumNames<KeyCode>::names[i]) == low) return static_cast<KeyCode>(i);
    return std::nullopt;
}

void ScriptedInput::Key(KeyCode key, bool down)
{
    if (auto* tap = Tap(scene); tap && tap->onKey) tap->onKey(key, down);
    Input::Of(scene).OnKey(key, down);
}

void ScriptedInput::TapKey(KeyCode key)
{
    // Applied in the same frame: held for it, released on the next.
    Key(key, true);
    Key(key, false);
}

void ScriptedInput::SetStick(glm::vec2 stick)
{
    SetAxis("Joystick Move X", stick.x);
    SetAxis("Joystick Move Y", stick.y);
}

void ScriptedInput::Look(glm::vec2 delta)
{
    TouchControls& tc = TouchControls::Of(scene);
    ScriptedInputTap* tap = Tap(scene);
    // Reported as a pulse rather than an axis, so a recorder can tell a one-frame movement from a
    // value held until changed.
    if (tap && tap->onPulse) tap->onPulse("Mouse X", delta.x);
    tc.AddAxisPulse("Mouse X", delta.x);
    if (tap && tap->onPulse) tap->onPulse("Mouse Y", delta.y);
    tc.AddAxisPulse("Mouse Y", delta.y);
}

void ScriptedInput::SetAxis(const std::string& name, float value)
{
    if (auto* tap = Tap(scene); tap && tap->onAxis) tap->onAxis(name, value);
    TouchControls::Of(scene).SetAxis(name, value);
}

void ScriptedInput::SetButton(const std::string& name, bool held)
{
    if (auto* tap = Tap(scene); tap && tap->onButton) tap->onButton(name, held);
    TouchControls::Of(scene).SetButton(name, held);
}

ScriptLineResult ScriptedInput::Execute(std::string_view line, std::string* message)
{
    std::vector<std::string> w;
    if (!Words(line, w)) return Fail(message, "unclosed quote in: " + std::string(line));
    // A blank line is left to other handlers, not reported as an error.
    if (w.empty()) return ScriptLineResult::NotInput;
    const std::string command = Lower(w[0]);
    if (command != "key" && command != "axis" && command != "button") return ScriptLineResult::NotInput;
    // Guarantees at least one word between the command and the value for NameBetween.
    if (w.size() < 3) return Fail(message, command + ": expected a name and a value");

    const std::string name = NameBetween(w);
    // Lowercased for comparing keywords; the messages quote w.back() as it was typed.
    const std::string last = Lower(w.back());
    if (command == "key")
    {
        std::optional<KeyCode> key = ParseKey(name);
        if (!key) return Fail(message, "key: unknown key \"" + name + "\"");
        if (last == "down")
            Key(*key, true);
        else if (last == "up")
            Key(*key, false);
        else if (last == "tap")
            TapKey(*key);
        else
            return Fail(message, "key: expected down, up or tap, not \"" + w.back() + "\"");
        return ScriptLineResult::Done;
    }
    if (command == "axis")
    {
        std::optional<float> v = ParseFloat(w.back());
        if (!v) return Fail(message, "axis: not a number: \"" + w.back() + "\"");
        SetAxis(name, *v);
        return ScriptLineResult::Done;
    }
    if (last != "down" && last != "up")
        return Fail(message, "button: expected down or up, not \"" + w.back() + "\"");
    SetButton(name, last == "down");
    return ScriptLineResult::Done;
}
