/*
 * Holds the one process-wide registry of events and the trace hook, plus the non-template helpers
 * that the event templates use to trace payloads and parse script text.
 */
#include "platform/scene/Event.h"

#include <charconv>
#include <cmath>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace EventHub
{
namespace
{
struct State
{
    TraceHook hook;
    bool traceAll = false;
    std::vector<Raisable*> events;
};
State& state()
{
    // Built on first use, so an event constructed during static initialisation can already
    // register.
    static State s;
    return s;
}
}

void SetTraceHook(TraceHook hook, bool traceAll)
{
    state().hook = std::move(hook);
    state().traceAll = traceAll;
}

bool Tracing(bool everyFrame) { return state().hook && (!everyFrame || state().traceAll); }

void Trace(const std::string& name, const nlohmann::json& args)
{
    if (state().hook) state().hook(name, args);
}

// Keeps a plain pointer without ownership, so a registered event must outlive later lookups.
void Register(Raisable& e) { state().events.push_back(&e); }

Raisable* Find(std::string_view name)
{
    // With duplicate names, the one registered first is found.
    for (Raisable* e : state().events)
        if (e->Name() == name) return e;
    return nullptr;
}

std::vector<Raisable*> All() { return state().events; }

nlohmann::json ObjectTrace(const Object* o)
{
    // Null and destroyed objects both trace as JSON null, before any path is asked for.
    if (!o || !o->IsAlive()) return nullptr;
    if (auto* so = dynamic_cast<const SceneObject*>(o)) return so->Path();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().Path();
    return o->GetInstanceID();
}

bool ParseFloat(const std::string& text, double& out)
{
    if (text.empty()) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    // std::from_chars does not accept a leading plus sign.
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole text must be consumed, so "1.5x" fails, and isfinite turns away "inf" and "nan",
    // which from_chars reads.
    return ec == std::errc() && p == e && std::isfinite(out);
}

bool ParseBool(const std::string& text, bool& out)
{
    if (text == "true" || text == "True" || text == "1")
        out = true;
    else if (text == "false" || text == "False" || text == "0")
        out = false;
    else
        return false;
    return true;
}
}
