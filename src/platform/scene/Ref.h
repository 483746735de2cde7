#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

/// A reference to a scene object or component that reads as empty once its
/// target has been destroyed (deleted by the end-of-frame flush). Keep a Ref,
/// never a raw pointer, across frames.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), life(target ? target->Life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr(other.Get()), life(other.Get() ? other.Get()->Life() : nullptr)
    {
    }

    /// The live target, or nullptr.
    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

/// Liveness test for a raw pointer taken from a Ref during the same call.
template <class T>
bool IsLive(const Ref<T>& r) { return static_cast<bool>(r); }
