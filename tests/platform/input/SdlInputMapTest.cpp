/*
 * Checks how SDL's key, mouse, controller and touch values turn into the engine's own codes and
 * coordinates. The functions are called without an object and fed SDL constants or plain numbers,
 * so the tests need no window, device or scene and share no state. A code without a counterpart is
 * expected as an empty optional, while readings and points are clamped, flipped or scaled.
 */
#include <vector>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_scancode.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include "platform/input/SdlInputMap.h"

TEST(SdlInputMap, KeySymbolsAndScancodesTranslate)
{
    struct Case
    {
        int code;
        // Picks the function to call. Both kinds of code are plain ints with different numbering,
        // so the number alone can't tell whether it is a key's symbol or its position on the
        // keyboard.
        bool scancode;
        std::optional<KeyCode> key;
    };
    // SDL's digit scancodes run from 1 to 9 with 0 after the 9, while its digit keycodes follow
    // ASCII with 0 first. Checking both ends of each range catches an offset that suits only one
    // of the orders. Keypad Enter shares a key with Return.
    const std::vector<Case> cases = {
        {SDLK_a, false, KeyCode::A},
        {SDLK_w, false, KeyCode::W},
        {SDLK_z, false, KeyCode::Z},
        {SDLK_0, false, KeyCode::Alpha0},
        {SDLK_9, false, KeyCode::Alpha9},
        {SDLK_ESCAPE, false, KeyCode::Escape},
        {SDLK_LSHIFT, false, KeyCode::LeftShift},
        {SDLK_RSHIFT, false, KeyCode::RightShift},
        {SDLK_UP, false, KeyCode::UpArrow},
        {SDLK_F1, false, KeyCode::F1},
        {SDLK_F12, false, KeyCode::F12},
        {SDLK_KP_ENTER, false, KeyCode::Return},
        {SDLK_CAPSLOCK, false, std::nullopt},
        {SDL_SCANCODE_A, true, KeyCode::A},
        {SDL_SCANCODE_S, true, KeyCode::S},
        {SDL_SCANCODE_1, true, KeyCode::Alpha1},
        {SDL_SCANCODE_9, true, KeyCode::Alpha9},
        {SDL_SCANCODE_0, true, KeyCode::Alpha0},
        {SDL_SCANCODE_F5, true, KeyCode::F5},
        {SDL_SCANCODE_SPACE, true, KeyCode::Space},
        {SDL_SCANCODE_LCTRL, true, KeyCode::LeftControl},
        {SDL_SCANCODE_CAPSLOCK, true, std::nullopt},
    };
    for (const Case& c : cases)
    {
        auto got = c.scancode ? SdlInputMap::KeyFromScancode(c.code) : SdlInputMap::KeyFromKeycode(c.code);
        EXPECT_EQ(got, c.key) << (c.scancode ? "scancode " : "keycode ") << c.code;
    }
}

TEST(SdlInputMap, MouseAndControllerCodesTranslate)
{
    EXPECT_EQ(SdlInputMap::MouseButtonFromSdl(SDL_BUTTON_LEFT), MouseButton::Left);
    EXPECT_EQ(SdlInputMap::MouseButtonFromSdl(SDL_BUTTON_RIGHT), MouseButton::Right);
    EXPECT_EQ(SdlInputMap::MouseButtonFromSdl(SDL_BUTTON_MIDDLE), MouseButton::Middle);
    EXPECT_EQ(SdlInputMap::MouseButtonFromSdl(SDL_BUTTON_X1), std::nullopt);
    // SDL names the face buttons by letter and the engine by place: A is the lower one and Y the
    // upper one.
    EXPECT_EQ(SdlInputMap::ControllerButtonFromSdl(SDL_CONTROLLER_BUTTON_A), ControllerButton::South);
    EXPECT_EQ(SdlInputMap::ControllerButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), ControllerButton::North);
    EXPECT_EQ(SdlInputMap::ControllerButtonFromSdl(SDL_CONTROLLER_BUTTON_LEFTSTICK), ControllerButton::LeftStick);
    EXPECT_EQ(SdlInputMap::ControllerButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), ControllerButton::DPadRight);
    EXPECT_EQ(SdlInputMap::ControllerAxisFromSdl(SDL_CONTROLLER_AXIS_RIGHTY), ControllerAxis::RightY);
    EXPECT_EQ(SdlInputMap::ControllerAxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERLEFT), ControllerAxis::LeftTrigger);
}

TEST(SdlInputMap, AxisReadingsAndPointsTurnIntoOurConventions)
{
    struct Case
    {
        int axis, raw;
        float value;
    };
    // Full scale is 32767, so -32768 would come out slightly below -1 without the clamp. Both
    // sticks' y readings change sign, triggers do not, and a trigger reading below zero counts as
    // released.
    const std::vector<Case> cases = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f},  // clamped
        {SDL_CONTROLLER_AXIS_LEFTY, -32767, 1.0f},   // stick pushed up: SDL's y is negative
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -100, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SdlInputMap::ControllerAxisValue(c.axis, c.raw), c.value) << c.axis << " " << c.raw;
    // The second argument is the window height. SDL measures y down from the top and the engine up
    // from the bottom, so 450 becomes 600 - 450 = 150.
    EXPECT_EQ(SdlInputMap::ToScreen({10, 0}, 600), glm::vec2(10, 600));
    EXPECT_EQ(SdlInputMap::ToScreen({10, 450}, 600), glm::vec2(10, 150));
    // A movement has no origin, so only the sign of y changes and no height is needed.
    EXPECT_EQ(SdlInputMap::ToScreenDelta({3, 4}), glm::vec2(3, -4));
}

TEST(SdlInputMap, TouchPointsAndTouchMiceAreRecognised)
{
    // SDL gives touches as fractions of the window, so they are scaled as well as flipped: 0.25 *
    // 800 = 200 across, and (1 - 0.75) * 600 = 150 up in the next case.
    EXPECT_EQ(SdlInputMap::TouchToScreen({0.25f, 0.0f}, {800, 600}), glm::vec2(200, 600));
    EXPECT_EQ(SdlInputMap::TouchToScreen({1.0f, 0.75f}, {800, 600}), glm::vec2(800, 150));
    // SDL can report a finger a second time as a mouse with this id. Recognising it lets a caller
    // avoid counting one touch twice.
    EXPECT_TRUE(SdlInputMap::IsTouchEmulatedMouse(SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(SdlInputMap::IsTouchEmulatedMouse(0));
}
