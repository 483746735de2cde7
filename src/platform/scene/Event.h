#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/EnumNames.h"
#include "platform/scene/Object.h"

class SceneObject;
class Component;

/// Process-wide hooks and registry of named events (tracing, scripted raises).
namespace EventHub
{
class Raisable
{
public:
    virtual ~Raisable() = default;
    virtual const std::string& Name() const = 0;
    /// Raises from text arguments; false with a reason when they do not fit.
    virtual bool RaiseFromText(const std::vector<std::string>& args, std::string& error) = 0;
    /// Events raised every frame are left out of traces unless asked for.
    virtual bool EveryFrame() const = 0;
};

using TraceHook = std::function<void(const std::string& event, const nlohmann::json& args)>;
/// Called on every raise of a named event (not for every-frame events unless traceAll).
void SetTraceHook(TraceHook hook, bool traceAll = false);
bool Tracing(bool everyFrame);
void Trace(const std::string& name, const nlohmann::json& args);

void Register(Raisable& e);
Raisable* Find(std::string_view name);
std::vector<Raisable*> All();

// Trace forms of payload values.
template <class T>
nlohmann::json TraceValue(const T& v);

/// Payload types a script can give as text: numbers, bools, texts, named enumerations.
template <class T>
concept ScriptRaisable = !std::is_reference_v<T> && (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                                     NamedEnum<T>);

// Text parsing of payload values for scripted raises.
template <class T>
std::optional<std::remove_cvref_t<T>> ParseArg(const std::string& text);
/// What ParseArg<T> reads, for error messages ("a finite number", "one of A, B").
template <class T>
std::string ArgExpected();
}

/// A typed multicast event. Subscribe appends a handler (the same operation of
/// the same owner twice is in the list twice); Unsubscribe removes the most
/// recently added matching entry; Raise calls a snapshot of the list taken at
/// the raise, in subscription order, synchronously. The list starts with a
/// do-nothing handler. Handlers whose owner has been destroyed are skipped.
template <class... Args>
class Event : public EventHub::Raisable
{
public:
    explicit Event(std::string eventName, bool everyFrame = false) : eventName(std::move(eventName)), everyFrame(everyFrame)
    {
        auto initial = std::make_shared<List>();
        initial->push_back(Entry{nullptr, {}, [](Args...) {}, nullptr});
        entries = initial;
        EventHub::Register(*this);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C>
    void Subscribe(C* owner, void (C::*method)(Args...))
    {
        auto next = std::make_shared<List>(*entries);
        next->push_back(Entry{owner, Key(method), [owner, method](Args... a) { (owner->*method)(a...); }, LifeOf(owner)});
        entries = next;
    }

    /// Subscribes a free function or lambda; it can only be removed with UnsubscribeAll(tag).
    void Subscribe(const void* tag, std::function<void(Args...)> fn)
    {
        auto next = std::make_shared<List>(*entries);
        next->push_back(Entry{tag, {}, std::move(fn), nullptr});
        entries = next;
    }

    template <class C>
    void Unsubscribe(C* owner, void (C::*method)(Args...))
    {
        auto key = Key(method);
        for (size_t i = entries->size(); i-- > 0;)
        {
            const Entry& e = (*entries)[i];
            if (e.owner == owner && e.method == key)
            {
                auto next = std::make_shared<List>(*entries);
                next->erase(next->begin() + static_cast<long>(i));
                entries = next;
                return;
            }
        }
    }

    /// Removes every entry of this owner or tag.
    void UnsubscribeAll(const void* owner)
    {
        auto next = std::make_shared<List>();
        for (auto& e : *entries)
            if (e.owner != owner || e.owner == nullptr) next->push_back(e);
        entries = next;
    }

    void Raise(Args... args)
    {
        if (EventHub::Tracing(everyFrame)) EventHub::Trace(eventName, nlohmann::json::array({EventHub::TraceValue(args)...}));
        std::shared_ptr<const List> snapshot = entries;
        for (const Entry& e : *snapshot)
        {
            if (e.life && !e.life->alive) continue;
            e.fn(args...);
        }
    }

    /// Number of handlers, the do-nothing default included.
    size_t Count() const { return entries->size(); }
    const std::string& Name() const override { return eventName; }
    bool EveryFrame() const override { return everyFrame; }

    bool RaiseFromText(const std::vector<std::string>& args, std::string& error) override
    {
        if (args.size() != sizeof...(Args))
        {
            error = "event '" + eventName + "' takes " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                    std::to_string(args.size());
            return false;
        }
        return RaiseParsed(args, error, std::index_sequence_for<Args...>{});
    }

private:
    struct Entry
    {
        const void* owner;
        std::string method;
        std::function<void(Args...)> fn;
        std::shared_ptr<LifeToken> life;
    };
    using List = std::vector<Entry>;

    template <class M>
    static std::string Key(M method)
    {
        std::string k(sizeof(M), '\0');
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    template <class C>
    static std::shared_ptr<LifeToken> LifeOf(C* owner)
    {
        if constexpr (std::is_base_of_v<Object, C>)
            return owner->Life();
        else
            return nullptr;
    }

    template <size_t... I>
    bool RaiseParsed(const std::vector<std::string>& args, std::string& error, std::index_sequence<I...>)
    {
        if constexpr (!(EventHub::ScriptRaisable<Args> && ...))
        {
            error = "event '" + eventName + "' carries objects and cannot be raised from a script";
            return false;
        }
        else
        {
            std::tuple<std::optional<std::remove_cvref_t<Args>>...> parsed{EventHub::ParseArg<Args>(args[I])...};
            bool ok = true;
            // The first argument that does not read names itself and what it should be.
            ((ok = ok && (std::get<I>(parsed).has_value() ||
                          (error = "event '" + eventName + "': argument " + std::to_string(I + 1) + " is '" + args[I] +
                                   "', expected " + EventHub::ArgExpected<Args>(),
                           false))),
             ...);
            if (!ok) return false;
            Raise(*std::get<I>(parsed)...);
            return true;
        }
    }

    std::string eventName;
    bool everyFrame;
    std::shared_ptr<const List> entries;
};

// ---- payload helpers ----
namespace EventHub
{
nlohmann::json ObjectTrace(const Object* o);

template <class T>
nlohmann::json TraceValue(const T& v)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return v;
    else if constexpr (std::is_arithmetic_v<U>)
        return v;
    else if constexpr (std::is_convertible_v<U, std::string>)
        return std::string(v);
    else if constexpr (NamedEnum<U>)
        return EnumName(v);
    else if constexpr (std::is_enum_v<U>)
        return static_cast<long long>(v);
    else if constexpr (std::is_same_v<U, glm::vec3>)
        return nlohmann::json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
    else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>)
        return ObjectTrace(v);
    else if constexpr (std::is_base_of_v<Object, U>)
        return ObjectTrace(&v);
    else if constexpr (requires { v.TraceJson(); })
        return v.TraceJson();
    else if constexpr (requires { v.begin(); v.end(); })
    {
        nlohmann::json a = nlohmann::json::array();
        for (auto& e : v) a.push_back(TraceValue(e));
        return a;
    }
    else
        return "?";
}

bool ParseFloat(const std::string& text, double& out);
bool ParseBool(const std::string& text, bool& out);

template <class T>
std::string ArgExpected()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return "true or false";
    else if constexpr (std::is_integral_v<U>)
        return "a whole number";
    else if constexpr (std::is_arithmetic_v<U>)
        return "a finite number";
    else if constexpr (std::is_same_v<U, std::string>)
        return "a text";
    else if constexpr (NamedEnum<U>)
    {
        std::string names;
        for (std::string_view n : EnumNames<U>::names) names += (names.empty() ? "" : ", ") + std::string(n);
        return "one of " + names;
    }
    else
        return "a value a script can give";
}

template <class T>
std::optional<std::remove_cvref_t<T>> ParseArg(const std::string& text)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
    {
        bool b;
        if (ParseBool(text, b)) return b;
        return std::nullopt;
    }
    else if constexpr (std::is_arithmetic_v<U>)
    {
        double d;
        if (!ParseFloat(text, d)) return std::nullopt;
        if constexpr (std::is_integral_v<U>)
            if (d != static_cast<double>(static_cast<long long>(d))) return std::nullopt;
        return static_cast<U>(d);
    }
    else if constexpr (std::is_same_v<U, std::string>)
        return text;
    else if constexpr (NamedEnum<U>)
        return EnumFromName<U>(text);
    else
        return std::nullopt;
}
}
