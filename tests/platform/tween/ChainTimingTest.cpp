#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace
{
/// One link of a timed chain: a nested routine that waits, or a tween whose
/// completion goes on to the next link.
struct Link
{
    enum Kind
    {
        Wait,
        Tween,
    } kind;
    double seconds;
};

/// Runs a chain of links, each started by the one before (from inside a
/// routine for a wait, from a tween's completion for a tween), and notes the
/// game time at which the chain ends.
struct Chain : Component
{
    std::vector<Link> links;
    double endedAt = -1.0;

    void Go(size_t i)
    {
        if (i >= links.size())
        {
            endedAt = scene().clock.time;
            return;
        }
        if (links[i].kind == Link::Wait)
        {
            StartRoutine(WaitThen(links[i].seconds, i + 1));
            return;
        }
        Ref<Chain> self(this);
        Tweens::Float(*this, 0.0f, 1.0f, static_cast<float>(links[i].seconds), [](float) {})
            .OnComplete([self, i] {
                if (self) self->Go(i + 1);
            });
    }
    Routine WaitThen(double seconds, size_t next)
    {
        co_await WaitSeconds(seconds);
        Go(next);
    }
    /// Starts the chain from inside a running routine, `lead` seconds from now.
    Routine StartInside(double lead)
    {
        co_await WaitSeconds(lead);
        Go(0);
    }
};

class ChainTiming : public TweenTest
{
};
}

// Wherever a chain starts (between frames, as a click or a script does, or
// inside a running routine), it ends when its waits and tweens add up to:
// nothing a routine starts moves before the next frame.
TEST_F(ChainTiming, NestedWaitsAndTweensEndAtTheSumOfTheirTimesWhereverTheChainStarts)
{
    frameTime = 0.1;
    using L = Link;
    struct Case
    {
        const char* name;
        std::vector<Link> links;
    };
    const Case cases[] = {
        {"one wait", {{L::Wait, 1.0}}},
        {"three nested waits", {{L::Wait, 0.1}, {L::Wait, 0.1}, {L::Wait, 0.1}}},
        {"tween, then wait (a card grows, then its button routine)", {{L::Tween, 0.5}, {L::Wait, 1.0}}},
        {"wait, then tween", {{L::Wait, 1.0}, {L::Tween, 0.5}}},
        {"wait, wait, tween (the controls screen, then the button shrinks)",
         {{L::Wait, 1.0}, {L::Wait, 3.0}, {L::Tween, 0.5}}},
        {"tween, wait, tween", {{L::Tween, 0.5}, {L::Wait, 1.0}, {L::Tween, 0.5}}},
        {"two tweens", {{L::Tween, 0.3}, {L::Tween, 0.2}}},
    };
    const double start = 0.5;
    for (const Case& c : cases)
        for (bool inside : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (inside ? ", started inside a routine" : ", started between frames"));
            scene = std::make_unique<Scene>();
            Chain& chain = scene->CreateObject("Chain").AddComponent<Chain>();
            chain.links = c.links;
            double total = 0.0;
            for (const Link& l : c.links) total += l.seconds;
            if (inside)
            {
                chain.StartRoutine(chain.StartInside(start));
                Step(static_cast<int>(start / frameTime + 0.5));
            }
            else
            {
                Step(static_cast<int>(start / frameTime + 0.5));
                chain.Go(0);
            }
            EXPECT_NEAR(scene->clock.time, start, 1e-6);
            Step(static_cast<int>(total / frameTime + 0.5) + 3);
            EXPECT_NEAR(chain.endedAt, start + total, 1e-6);
        }
}
