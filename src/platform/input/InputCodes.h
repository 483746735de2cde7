/*
 * Gives keys, mouse buttons, controller inputs and touch phases one vocabulary of their own, and
 * pairs each enum with a table of names. An enumerator's value is its index into that table, so
 * both lists must keep the same order. SdlInputMap produces most of these values from device
 * codes, while ScriptedInput searches the key names to read script text. Inserting or moving an
 * enumerator therefore affects the name table and, for keys, the arithmetic done on ranges.
 */
#pragma once
#include <array>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// Keyboard keys, by the symbol printed on them (a US layout).
enum class KeyCode
{
    None,
    // Must stay contiguous and alphabetical: SdlInputMap adds a letter's distance from A, so the
    // third letter is A + 2 = C.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // Contiguous for the same reason, and ScriptedInput::ParseKey counts from Alpha0 as well.
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote,
    Count,
};

template <>
struct EnumNames<KeyCode>
{
    // Sized by Count, so a surplus name fails to compile, but a missing one leaves an empty string
    // at the end instead of an error.
    static constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> names{
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
        "V", "W", "X", "Y", "Z",
        "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
        "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
        "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash",
        "Backslash", "BackQuote",
    };
};

/// Mouse buttons.
enum class MouseButton
{
    Left,
    Right,
    Middle,
    Count,
};

template <>
struct EnumNames<MouseButton>
{
    static constexpr std::array<std::string_view, 3> names{"Left", "Right", "Middle"};
};

/// Game-controller axes. Sticks read -1..1 with right and up positive;
/// triggers read 0..1.
enum class ControllerAxis
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count,
};

template <>
struct EnumNames<ControllerAxis>
{
    static constexpr std::array<std::string_view, 6> names{"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger",
                                                           "RightTrigger"};
};

/// Game-controller buttons, by position (South is the lowest face button).
enum class ControllerButton
{
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    Back,
    Start,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count,
};

template <>
struct EnumNames<ControllerButton>
{
    static constexpr std::array<std::string_view, 14> names{
        "South", "East", "West", "North", "LeftShoulder", "RightShoulder", "LeftStick",
        "RightStick", "Back", "Start", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
    };
};

/// Where a touch is in its life this frame.
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

template <>
struct EnumNames<TouchPhase>
{
    // The length is written by hand because the enum has no Count; a new phase needs both a name
    // and a larger size.
    static constexpr std::array<std::string_view, 5> names{"Began", "Moved", "Stationary", "Ended", "Canceled"};
};
