/*
 * Builds input events and converts them to and from the JSON objects of a recording. Writing emits
 * only the fields that the kind uses; reading goes through a small field reader that checks type
 * and range, remembers the names it has read and keeps the first error. The two switches mirror
 * each other: a field added, renamed or dropped in one must change in the other, or written events
 * are refused when they are read back.
 */
#include "app/InputEvent.h"

#include <cmath>
#include <limits>
#include <set>

namespace
{
using Json = nlohmann::json;

// Reads the fields of one event object, remembering which were used, so that
// a field the kind does not have is refused (a foreign or damaged file).
class Fields
{
public:
    // Both arguments are held by reference and must outlive the reader. The error text has to
    // start empty, because Fail writes only into an empty one.
    Fields(const Json& j, std::string& e) : object(j), error(e) {}

    // Reads a required number. Without explicit limits the range is that of a finite float.
    bool Number(const char* key, float& out, float least = -std::numeric_limits<float>::max(),
                float most = std::numeric_limits<float>::max())
    {
        const Json* v = Take(key);
        if (!v) return false;
        if (!v->is_number()) return Fail(std::string("\"") + key + "\" is not a number");
        // The check is made on the double, before narrowing: 1e300 is finite as a double but would
        // not fit the float.
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < least || d > most) return Fail(std::string("\"") + key + "\" is out of range");
        out = static_cast<float>(d);
        return true;
    }
    // Reads a required integer between least and most. A number written with a fraction, such as
    // 3.0, is refused because JSON parsing stores it as floating point.
    bool Whole(const char* key, int& out, int least, int most)
    {
        const Json* v = Take(key);
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(std::string("\"") + key + "\" is not a whole number");
        // Values above the signed range are capped before the cast so they cannot turn negative:
        // 18446744073709551615 becomes 9223372036854775807, which then fails the range check.
        const long long n = v->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                          v->get<unsigned long long>(), std::numeric_limits<long long>::max()))
                                                    : v->get<long long>();
        if (n < least || n > most) return Fail(std::string("\"") + key + "\" is out of range");
        out = static_cast<int>(n);
        return true;
    }
    // Accepts only JSON true and false; 0 and 1 are refused.
    bool Flag(const char* key, bool& out)
    {
        const Json* v = Take(key);
        if (!v) return false;
        if (!v->is_boolean()) return Fail(std::string("\"") + key + "\" is not true or false");
        out = v->get<bool>();
        return true;
    }
    bool Text(const char* key, std::string& out)
    {
        const Json* v = Take(key);
        if (!v) return false;
        if (!v->is_string()) return Fail(std::string("\"") + key + "\" is not a text");
        out = v->get<std::string>();
        // The length is counted in bytes, not characters, so 256 bytes may be fewer than 256
        // letters. The check follows the assignment, so out holds the refused text after a
        // failure.
        if (out.empty() || out.size() > 256) return Fail(std::string("\"") + key + "\" is empty or too long");
        return true;
    }
    // Reads an enum by its name. It goes through Text, so an empty or overlong name is refused
    // before the lookup.
    template <NamedEnum E>
    bool Name(const char* key, E& out)
    {
        std::string text;
        if (!Text(key, text)) return false;
        std::optional<E> e = EnumFromName<E>(text);
        if (!e) return Fail(std::string("\"") + key + "\" names no known value: \"" + text + "\"");
        out = *e;
        return true;
    }
    // Reads a required list. Unlike Text it accepts empty strings, and an empty list passes too,
    // so a command without arguments still needs its "args" field.
    bool Texts(const char* key, std::vector<std::string>& out)
    {
        const Json* v = Take(key);
        if (!v) return false;
        if (!v->is_array() || v->size() > 16) return Fail(std::string("\"") + key + "\" is not a list of up to 16 texts");
        for (const Json& s : *v)
        {
            if (!s.is_string() || s.get_ref<const std::string&>().size() > 256)
                return Fail(std::string("\"") + key + "\" holds something other than a text");
            out.push_back(s.get<std::string>());
        }
        return true;
    }
    /// True when every field of the object was read.
    bool Done()
    {
        // Call this after the kind's fields have been read; a name that Take never saw is reported
        // as unknown.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!used.count(it.key())) return Fail("unknown field \"" + it.key() + "\"");
        return true;
    }

private:
    // Finds a field and marks it as used. The returned pointer leads into the JSON object; null
    // means the field is missing and the error has been noted.
    const Json* Take(const char* key)
    {
        auto it = object.find(key);
        if (it == object.end())
        {
            Fail(std::string("missing \"") + key + "\"");
            return nullptr;
        }
        used.insert(key);
        return &*it;
    }
    bool Fail(std::string why)
    {
        // The first reason wins, so a later failure cannot hide the cause. Returning false lets
        // callers fail in a single statement.
        if (error.empty()) error = std::move(why);
        return false;
    }
    const Json& object;
    std::string& error;
    // "type" counts as used from the start because FromJson reads it before this reader exists.
    std::set<std::string> used{"type"};
};

// Key codes by name, without the "None" and "Count" placeholders.
bool KnownKey(KeyCode k) { return k != KeyCode::None && k != KeyCode::Count; }
// Limit for pointer positions and movements, applied in both directions. Negative values are
// allowed, since a pointer can lie outside the view.
constexpr float kMaxPixels = 1.0e6f;
}

InputEvent InputEvent::Key(KeyCode key, bool down)
{
    InputEvent e;
    e.kind = InputEventKind::Key;
    e.code = static_cast<int>(key);
    e.down = down;
    return e;
}

InputEvent InputEvent::Axis(const std::string& name, float value)
{
    InputEvent e;
    e.kind = InputEventKind::Axis;
    e.name = name;
    e.value = value;
    return e;
}

// A pulse has the same fields as an axis and differs only in its kind.
InputEvent InputEvent::Pulse(const std::string& name, float value)
{
    InputEvent e = Axis(name, value);
    e.kind = InputEventKind::Pulse;
    return e;
}

InputEvent InputEvent::Button(const std::string& name, bool held)
{
    InputEvent e;
    e.kind = InputEventKind::Button;
    e.name = name;
    e.down = held;
    return e;
}

InputEvent InputEvent::Command(const std::string& command, const std::vector<std::string>& args)
{
    InputEvent e;
    e.kind = InputEventKind::Command;
    e.name = command;
    e.args = args;
    return e;
}

// down is true when the focus is lost, not when it is gained.
InputEvent InputEvent::Focus(bool lost)
{
    InputEvent e;
    e.kind = InputEventKind::Focus;
    e.down = lost;
    return e;
}

// The size travels in position, which is where the code that applies a Screen event looks for it.
InputEvent InputEvent::Screen(glm::vec2 size)
{
    InputEvent e;
    e.kind = InputEventKind::Screen;
    e.position = size;
    return e;
}

InputEvent InputEvent::Quit()
{
    InputEvent e;
    e.kind = InputEventKind::Quit;
    return e;
}

// The ordered JSON type keeps fields in the order they are added, so "type" comes first in the
// output.
nlohmann::ordered_json InputEvent::ToJson() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["type"] = EnumName(kind);
    switch (kind)
    {
    case InputEventKind::Key:
        j["key"] = EnumName(static_cast<KeyCode>(code));
        j["down"] = down;
        break;
    case InputEventKind::MouseButton:
        j["button"] = EnumName(static_cast<MouseButton>(code));
        j["down"] = down;
        j["x"] = position.x;
        j["y"] = position.y;
        break;
    case InputEventKind::MouseMove:
        j["x"] = position.x;
        j["y"] = position.y;
        j["dx"] = delta.x;
        j["dy"] = delta.y;
        break;
    case InputEventKind::Wheel: j["notches"] = value; break;
    case InputEventKind::Touch:
        j["finger"] = code;
        j["phase"] = EnumName(phase);
        j["x"] = position.x;
        j["y"] = position.y;
        break;
    case InputEventKind::ControllerAxis:
        j["axis"] = EnumName(static_cast<ControllerAxis>(code));
        j["value"] = value;
        break;
    case InputEventKind::ControllerButton:
        j["button"] = EnumName(static_cast<ControllerButton>(code));
        j["down"] = down;
        break;
    case InputEventKind::ControllerAdded: j["index"] = code; break;
    case InputEventKind::ControllerRemoved: break;
    case InputEventKind::Focus: j["lost"] = down; break;
    case InputEventKind::Screen:
        // Sizes are written as integers because FromJson refuses anything else; a width of 1280.5
        // is written as 1280.
        j["width"] = static_cast<int>(position.x);
        j["height"] = static_cast<int>(position.y);
        break;
    case InputEventKind::Quit: break;
    case InputEventKind::Axis:
    case InputEventKind::Pulse:
        j["name"] = name;
        j["value"] = value;
        break;
    case InputEventKind::Button:
        j["name"] = name;
        j["down"] = down;
        break;
    case InputEventKind::Command:
        j["command"] = name;
        j["args"] = args;
        break;
    }
    return j;
}

// Reads one event. out is reset first, so fields the kind does not use have their defaults; after
// a failure it may be partly filled and should not be used.
bool InputEvent::FromJson(const nlohmann::json& j, InputEvent& out, std::string& error)
{
    out = InputEvent{};
    if (!j.is_object())
    {
        error = "an input is not a JSON object";
        return false;
    }
    auto type = j.find("type");
    if (type == j.end() || !type->is_string())
    {
        error = "an input has no \"type\"";
        return false;
    }
    std::optional<InputEventKind> kind = EnumFromName<InputEventKind>(type->get_ref<const std::string&>());
    if (!kind)
    {
        error = "unknown input type \"" + type->get<std::string>() + "\"";
        return false;
    }
    out.kind = *kind;
    // Collects the bare reason; the input's type is put in front of it at the end.
    std::string why;
    Fields f(j, why);
    bool ok = true;
    switch (out.kind)
    {
    case InputEventKind::Key:
    {
        KeyCode k = KeyCode::None;
        ok = f.Name("key", k) && f.Flag("down", out.down);
        // "None" and "Count" are valid enum names and pass the name lookup, so they are refused
        // separately. The comma makes both assignments depend on the condition.
        if (ok && !KnownKey(k)) ok = false, why = "\"key\" names no key";
        out.code = static_cast<int>(k);
        break;
    }
    case InputEventKind::MouseButton:
    {
        ::MouseButton b{};
        // The && chains stop at the first field that fails, so the reason names that field and
        // later ones stay unread.
        ok = f.Name("button", b) && f.Flag("down", out.down) && f.Number("x", out.position.x, -kMaxPixels, kMaxPixels) &&
             f.Number("y", out.position.y, -kMaxPixels, kMaxPixels);
        out.code = static_cast<int>(b);
        break;
    }
    case InputEventKind::MouseMove:
        ok = f.Number("x", out.position.x, -kMaxPixels, kMaxPixels) && f.Number("y", out.position.y, -kMaxPixels, kMaxPixels) &&
             f.Number("dx", out.delta.x, -kMaxPixels, kMaxPixels) && f.Number("dy", out.delta.y, -kMaxPixels, kMaxPixels);
        break;
    case InputEventKind::Wheel: ok = f.Number("notches", out.value, -1.0e4f, 1.0e4f); break;
    case InputEventKind::Touch:
        // Finger ids run from 1 to 1048576; 0 is refused.
        ok = f.Whole("finger", out.code, 1, 1 << 20) && f.Name("phase", out.phase) &&
             f.Number("x", out.position.x, -kMaxPixels, kMaxPixels) && f.Number("y", out.position.y, -kMaxPixels, kMaxPixels);
        break;
    case InputEventKind::ControllerAxis:
    {
        ::ControllerAxis a{};
        // An axis reading must lie between -1 and 1, both included.
        ok = f.Name("axis", a) && f.Number("value", out.value, -1.0f, 1.0f);
        out.code = static_cast<int>(a);
        break;
    }
    case InputEventKind::ControllerButton:
    {
        ::ControllerButton b{};
        ok = f.Name("button", b) && f.Flag("down", out.down);
        out.code = static_cast<int>(b);
        break;
    }
    case InputEventKind::ControllerAdded: ok = f.Whole("index", out.code, 0, 1 << 16); break;
    case InputEventKind::ControllerRemoved:
    // These kinds have no fields of their own, so anything besides "type" makes Done fail.
    case InputEventKind::Quit: break;
    case InputEventKind::Focus: ok = f.Flag("lost", out.down); break;
    case InputEventKind::Screen:
    {
        int w = 0, h = 0;
        // Zero is refused, so a replayed screen is at least 1 by 1 pixel.
        ok = f.Whole("width", w, 1, 16384) && f.Whole("height", h, 1, 16384);
        out.position = {static_cast<float>(w), static_cast<float>(h)};
        break;
    }
    case InputEventKind::Axis:
    case InputEventKind::Pulse: ok = f.Text("name", out.name) && f.Number("value", out.value, -1.0e6f, 1.0e6f); break;
    case InputEventKind::Button: ok = f.Text("name", out.name) && f.Flag("down", out.down); break;
    case InputEventKind::Command: ok = f.Text("command", out.name) && f.Texts("args", out.args); break;
    }
    // Asked only after success: a chain that stopped early leaves valid fields unread, and they
    // would look unknown.
    if (ok) ok = f.Done();
    // A wheel event without its field gives: input "wheel": missing "notches".
    if (!ok) error = "input \"" + type->get<std::string>() + "\": " + why;
    return ok;
}
