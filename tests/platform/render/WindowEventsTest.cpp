/*
 * Feeds hand-built SDL events to WindowEvents::Handle and compares the callbacks that come out, in
 * order, with an expected list. The Recorder turns the pause, quit and input callbacks into one
 * list of words, so both repeats and wrong ordering show up as a mismatch. A second test reads the
 * open and paused state directly after a quit event.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/render/WindowEvents.h"

namespace
{
SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Typed(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

struct Recorder
{
    std::vector<std::string> calls;
    // The callbacks capture this recorder by address, so it must stay alive and in place while the
    // window handles events.
    void Attach(WindowEvents& w)
    {
        w.onPause = [this](bool p) { calls.push_back(p ? "pause" : "resume"); };
        w.onQuit = [this] { calls.push_back("quit"); };
        w.onEvent = [this](const SDL_Event& e) {
            // Key presses alone are recorded; another forwarded event type leaves no trace in the
            // list.
            if (e.type == SDL_KEYDOWN) calls.push_back("key");
        };
    }
};
}

TEST(WindowEventsTest, FocusAndMinimiseDeliverThePauseOnceEachWay)
{
    // In the "both" case the lost focus gives "pause", minimising adds nothing, regained focus
    // adds nothing because the window is still minimised, and restoring gives "resume".
    struct Case { const char* what; std::vector<SDL_Event> events; std::vector<std::string> calls; } cases[] = {
        {"focus lost and back", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"pause", "resume"}},
        {"minimised and restored", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         {"pause", "resume"}},
        {"both: resume only when both are back",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         {"pause", "resume"}},
        {"other window events change nothing", {WindowEvent(SDL_WINDOWEVENT_RESIZED), WindowEvent(SDL_WINDOWEVENT_MOVED)}, {}},
        {"input is forwarded", {Typed(SDL_KEYDOWN), Typed(SDL_KEYDOWN)}, {"key", "key"}},
        {"close pauses, then quits, once",
         {Typed(SDL_QUIT), Typed(SDL_QUIT), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {"pause", "quit"}},
        {"close while paused just quits", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_CLOSE)},
         {"pause", "quit"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WindowEvents w;
        Recorder r;
        r.Attach(w);
        for (const SDL_Event& e : c.events) w.Handle(e);
        EXPECT_EQ(r.calls, c.calls);
    }
}

TEST(WindowEventsTest, ClosingLeavesTheWindowClosed)
{
    WindowEvents w;
    EXPECT_TRUE(w.isOpen());
    w.Handle(Typed(SDL_QUIT));
    EXPECT_FALSE(w.isOpen());
    // Closing also leaves the state paused, with no resume afterwards.
    EXPECT_TRUE(w.isPaused());
}
