#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

/// A timed sequence that belongs to a component: a C++20 coroutine that
/// suspends on WaitSeconds (game seconds), NextFrame or WaitUntil. Started
/// with Component::StartRoutine; it runs synchronously up to its first wait.
class Routine
{
public:
    struct promise_type
    {
        enum class Wait
        {
            None,
            Seconds,
            Frame,
            Until,
        };
        Wait wait = Wait::None;
        double wakeTime = 0.0;
        int64_t suspendFrame = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            if (handle) handle.destroy();
            handle = o.handle;
            o.handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle) handle.destroy();
    }

    Handle Release()
    {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    Handle handle;
};

/// Identifies a started routine for StopRoutine; 0 is "none".
struct RoutineHandle
{
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Waits this many seconds of game time (scaled; a time scale of 0 stops it).
/// Resumes at the first later frame whose game time has reached the end.
struct WaitSeconds
{
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the condition holds, tested once per frame from the next frame on.
struct WaitUntil
{
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
