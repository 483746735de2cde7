#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

/// Where a module's per-frame work runs inside Scene::Frame, in this order.
enum class FramePhase
{
    Input,          ///< before the clock advances (input polling)
    FixedStep,      ///< inside each fixed step, after the components' OnPhysicsStep
    Tweens,         ///< after OnUpdate, before the routines
    UI,             ///< after OnLateUpdate
    Render,
    EndOfFrame,     ///< just before the destroy flush
    Count,
};

/// A per-scene service a module attaches to the scene (the physics world,
/// the tween runner, the input state...). Destroyed after every object.
class SceneService
{
public:
    virtual ~SceneService() = default;
};

/// A template: a builder that composes an object tree under the given root.
/// Whether the root starts active is the template's choice.
struct Template
{
    std::string name;
    std::function<void(SceneObject& root)> build;
    bool startActive = true;
};

/// Owns every scene object, runs the frame, the routines and destruction.
class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene being run (the most recently made one that still lives).
    static Scene& Current();
    static Scene* CurrentOrNull();

    // Objects.
    /// Makes an object (active self) under `parent`, or at the root.
    SceneObject& CreateObject(const std::string& name, SceneObject* parent = nullptr);
    /// Builds a fresh object tree from a template at a world pose under a parent.
    SceneObject& Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& t, SceneObject* parent = nullptr);
    /// Marks for destruction at the end of this frame, or `delay` game seconds later.
    void Destroy(SceneObject& obj, float delay = 0.0f);
    void Destroy(Component& c, float delay = 0.0f);
    /// Finds an object by path name ("Shop/Sign"); inactive ones included.
    SceneObject* Find(const std::string& path) const;
    std::vector<SceneObject*> Roots() const;
    /// The first component of the type on an object active in the hierarchy.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t ObjectCount() const { return liveObjects; }

    // Loading: objects made between BeginLoad and EndLoad stay asleep; EndLoad
    // wakes every active one, roots in creation order, parents before children.
    void BeginLoad();
    void EndLoad();
    bool isRunning() const { return running; }

    // Frame.
    /// Runs one frame of `frameSeconds` real seconds.
    void Frame(double frameSeconds);
    /// Delivers the application pause (true) or resume (false) to every component.
    void Pause(bool paused);
    /// The last application pause state delivered.
    bool isPaused() const { return pausedState; }
    void AddFrameHook(FramePhase phase, std::function<void()> hook);
    /// Adds work that runs once per Pause call, after every component's OnPause
    /// (modules that collect what the components saved and write it once).
    void AddPauseHook(std::function<void(bool paused)> hook);
    /// Adds work that runs once per Pause call, before any component's OnPause
    /// (modules that hold what the components save until the pause hooks).
    void AddPauseStartHook(std::function<void(bool paused)> hook);
    Clock clock;

    // Layers, templates, services.
    LayerTable layers;
    void RegisterTemplate(Template t);
    const Template* FindTemplate(const std::string& name) const;
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // Routines (called through Component).
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    void StopRoutinesOnObject(const SceneObject& obj);
    size_t RunningRoutineCount() const;

    /// Current routine frame bookkeeping for the wait objects.
    void SetWait(Routine::Handle h);

private:
    friend class SceneObject;
    friend class Component;
    struct RoutineEntry
    {
        int id;
        Routine::Handle handle;
        Ref<Component> owner;
        const SceneObject* object;
        bool stopped = false;
    };
    struct Delayed
    {
        Ref<Object> target;
        double when;
        bool isComponent;
    };

    void Register(Component& c, bool update, bool late, bool physics);
    void RefreshActivation(SceneObject& root);
    void ActivateObject(SceneObject& obj);
    void DeactivateObject(SceneObject& obj);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunStarts();
    void RunRoutines();
    void ResumeRoutine(RoutineEntry& e);
    void Flush();
    void DestroyNow(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void DeleteDying();
    void Compact();
    void RunHooks(FramePhase p);

    static Scene* current;
    Scene* previous = nullptr;
    bool running = true;
    bool pausedState = false;
    bool loading = false;
    size_t liveObjects = 0;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> allComponents;
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> physicsSteppers;
    std::vector<Component*> pausers;
    std::vector<Component*> startQueue;
    std::vector<SceneObject*> destroyQueue;
    std::vector<SceneObject*> dying;  ///< destroyed this flush, deleted at its end
    std::vector<Component*> destroyComponentQueue;
    std::vector<Delayed> delayed;
    std::vector<RoutineEntry> routines;
    int nextRoutineId = 1;
    std::vector<int> resuming;
    bool needsCompact = false;
    std::map<std::string, Template> templates;
    std::vector<std::function<void()>> hooks[static_cast<size_t>(FramePhase::Count)];
    std::vector<std::function<void(bool)>> pauseHooks;
    std::vector<std::function<void(bool)>> pauseStartHooks;
    std::vector<std::type_index> serviceOrder;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const
{
    for (auto& o : objects)
    {
        if (!o || o->markedForDestroy) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (auto& o : objects)
    {
        if (!o || o->markedForDestroy) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T& Scene::Service()
{
    auto key = std::type_index(typeid(T));
    auto it = services.find(key);
    if (it != services.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services.emplace(key, std::move(owned));
    serviceOrder.push_back(key);
    return ref;
}

template <class T>
T* Scene::FindService() const
{
    auto it = services.find(std::type_index(typeid(T)));
    return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
}
