#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/Script.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"

// Pieces shared by the command files.
namespace CommandHelpers
{
/// A command that finishes in the frame it starts.
class Immediate : public RunningCommand
{
public:
    explicit Immediate(std::function<bool(ScriptContext&)> fn) : run(std::move(fn)) {}
    CommandStatus Tick(ScriptContext& ctx) override { return run(ctx) ? CommandStatus::Done : CommandStatus::Failed; }

private:
    std::function<bool(ScriptContext&)> run;
};

/// Waits a number of game seconds.
class Wait : public RunningCommand
{
public:
    explicit Wait(double s) : seconds(s) {}
    CommandStatus Tick(ScriptContext& ctx) override
    {
        if (end < 0.0) end = ctx.scene.clock.time + seconds;
        // With time stopped (scale 0) the wait would never end: count real time then.
        if (ctx.scene.clock.timeScale <= 0.0)
        {
            realLeft = realLeft < 0.0 ? seconds : realLeft - ctx.scene.clock.unscaledDeltaTime;
            return realLeft <= 0.0 ? CommandStatus::Done : CommandStatus::Running;
        }
        return ctx.scene.clock.time + 1e-9 >= end ? CommandStatus::Done : CommandStatus::Running;
    }

private:
    double seconds;
    double end = -1.0;
    double realLeft = -1.0;
};

/// Asks for a picture of the next frame drawn and ends once that frame has
/// been drawn, so that the commands after it act on the frame after the picture.
class Screenshot : public RunningCommand
{
public:
    explicit Screenshot(std::string f) : file(std::move(f)) {}
    CommandStatus Tick(ScriptContext& ctx) override
    {
        if (asked) return CommandStatus::Done;
        if (!ctx.screenshot)
        {
            ctx.failure = "screenshots need a window (this run is headless)";
            return CommandStatus::Failed;
        }
        ctx.screenshot(file);
        asked = true;
        return CommandStatus::Running;
    }

private:
    std::string file;
    bool asked = false;
};

inline std::string NeedNumber(const std::string& text, const char* what)
{
    double d;
    if (!EventHub::ParseFloat(text, d) || d < 0.0) return std::string(what) + " must be a non-negative number, got '" + text + "'";
    return "";
}

template <class F>
std::unique_ptr<RunningCommand> Now(F f)
{
    return std::make_unique<Immediate>(std::function<bool(ScriptContext&)>(f));
}

}
