#pragma once
#include <memory>
#include <string>

/// Shared liveness flag of an engine object; cleared when the object is deleted.
struct LifeToken
{
    bool alive = true;
};

/// Base of everything the scene owns: scene objects and components.
/// Each object has a process-wide instance number and a liveness token that
/// `Ref<T>` reads.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The engine instance number: unique among all objects made in this process.
    int GetInstanceID() const { return instanceId; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }
    /// False once the object has been deleted by the end-of-frame flush.
    bool IsAlive() const { return life->alive; }

    /// The instance number the next object made will get.
    static int NextInstanceID();
    /// Makes the next object made get this number (and the ones after it the
    /// numbers after it), so that a replayed run numbers its objects as the
    /// recorded run did. Only for when none of the numbers from there on
    /// belongs to a live object (before a run's scene is built).
    static void SetNextInstanceID(int next);

private:
    int instanceId;
    std::shared_ptr<LifeToken> life;
};
