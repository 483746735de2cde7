// The window's SDL events as the game's inputs: screen points with y up,
// fingers numbered from 1, readings in the input module's ranges, and the
// events that bring no input dropped.
#include <SDL.h>

#include <gtest/gtest.h>

#include "app/SdlEventTranslator.h"

namespace
{
SDL_Event Event(Uint32 type)
{
    // Zeroed, so a field that a test does not set reads as 0: a key event is no repeat unless the
    // test says so.
    SDL_Event e{};
    e.type = type;
    return e;
}
}

TEST(SdlEventTranslator, PointsKeysAndReadingsComeInTheGamesTerms)
{
    const glm::vec2 screen{800.0f, 600.0f};
    SdlEventTranslator t;

    SDL_Event key = Event(SDL_KEYDOWN);
    key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    auto in = t.Translate(key, screen);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, InputEventKind::Key);
    EXPECT_EQ(in->code, static_cast<int>(KeyCode::LeftShift));
    EXPECT_TRUE(in->down);

    SDL_Event click = Event(SDL_MOUSEBUTTONUP);
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 10;
    click.button.y = 100;  // 100 pixels down from the top is 500 up from the bottom
    in = t.Translate(click, screen);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, InputEventKind::MouseButton);
    EXPECT_EQ(in->code, static_cast<int>(MouseButton::Right));
    EXPECT_FALSE(in->down);
    EXPECT_EQ(in->position, glm::vec2(10.0f, 500.0f));

    SDL_Event motion = Event(SDL_MOUSEMOTION);
    motion.motion.x = 0;
    motion.motion.y = 600;
    motion.motion.xrel = 4;
    motion.motion.yrel = 3;  // down the screen is negative y
    in = t.Translate(motion, screen);
    ASSERT_TRUE(in);
    // The flip is the height minus y with no pixel taken off: 600 - 600 gives exactly 0.
    EXPECT_EQ(in->position, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(in->delta, glm::vec2(4.0f, -3.0f));

    SDL_Event stick = Event(SDL_CONTROLLERAXISMOTION);
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = -32767;  // pushed fully up
    in = t.Translate(stick, screen);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->code, static_cast<int>(ControllerAxis::LeftY));
    // SDL reports a stick pushed up as negative, and the sign is turned so that up is positive.
    // The reading -32767 must reach the full 1.0, although SDL's axis goes one step further, to
    // -32768.
    EXPECT_FLOAT_EQ(in->value, 1.0f);
}

TEST(SdlEventTranslator, FingersAreNumberedFromOneForTheLifeOfTheirTouch)
{
    const glm::vec2 screen{1000.0f, 500.0f};
    SdlEventTranslator t;
    // The translator is captured by reference since it remembers fingers between events; a fresh
    // one for each call would number each finger 1.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e = Event(type);
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return t.Translate(e, screen);
    };
    auto a = finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f);
    auto b = finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->code, 1);
    // The number follows the order of touching and not SDL's id: 42 is below 9001 but came second.
    EXPECT_EQ(b->code, 2);
    EXPECT_EQ(a->phase, TouchPhase::Began);
    // SDL gives finger positions as fractions of the window from the top left: 0.25 * 1000 is 250,
    // and (1 - 0.2) * 500 is 400.
    EXPECT_EQ(a->position, glm::vec2(250.0f, 400.0f));
    auto moved = finger(SDL_FINGERMOTION, 9001, 0.3f, 0.2f);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->code, 1);
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    auto up = finger(SDL_FINGERUP, 9001, 0.3f, 0.2f);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, TouchPhase::Ended);
    EXPECT_FALSE(finger(SDL_FINGERMOTION, 9001, 0.4f, 0.2f));  // lifted: unknown now
    // Finger 42 is still down and keeps number 2, so the new finger takes the freed 1 and not 3.
    EXPECT_EQ(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f)->code, 1);  // its number is free again
}

TEST(SdlEventTranslator, EventsThatBringNoInputAreDropped)
{
    SdlEventTranslator t;
    SDL_Event repeat = Event(SDL_KEYDOWN);
    repeat.key.keysym.scancode = SDL_SCANCODE_W;
    repeat.key.repeat = 1;
    SDL_Event unknownKey = Event(SDL_KEYDOWN);
    // A key on the number pad for which the translator gives no input.
    unknownKey.key.keysym.scancode = SDL_SCANCODE_KP_7;
    SDL_Event fromTouch = Event(SDL_MOUSEBUTTONDOWN);
    // SDL can also send a touch as a mouse click, marked with this id. Letting it through would
    // turn one tap into two inputs, the finger's and the button's.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    SDL_Event sideButton = Event(SDL_MOUSEBUTTONDOWN);
    sideButton.button.button = SDL_BUTTON_X1;
    SDL_Event window = Event(SDL_WINDOWEVENT);
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;  // comes through the window's pause callback instead
    for (const SDL_Event& e : {repeat, unknownKey, fromTouch, sideButton, window})
        EXPECT_FALSE(t.Translate(e, {640.0f, 480.0f})) << e.type;
}
