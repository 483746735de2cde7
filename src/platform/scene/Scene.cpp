/*
 * Drives objects and components through their callbacks, frame by frame. Frame advances the clock,
 * runs fixed steps, starts, updates, tweens, routines, late updates and closing hooks, then lets
 * Flush carry out queued destruction. RefreshActivation turns changes in activity into create,
 * enable and disable callbacks, while OnStart is queued for RunStarts. Callbacks may add or
 * destroy things meanwhile, so many loops go by index or over Ref snapshots, and deleted
 * components leave nulls in the lists until Compact.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>
#include <cmath>
#include <stdexcept>

#include "platform/log/Log.h"

Scene* Scene::current = nullptr;

Scene::Scene() : previous(current) { current = this; }

// current is restored last, so teardown callbacks can still reach this scene through Current().
Scene::~Scene()
{
    // Every object leaves: disable and destroy callbacks run, so components
    // can unsubscribe from process-wide lists.
    for (auto& o : objects)
        if (o && !o->transform.parent() && !o->markedForDestroy) Destroy(*o);
    // Only roots were queued, as DestroyNow takes their children along. The bound keeps teardown
    // finite if deletions go on queueing more.
    for (int guard = 0; guard < 8 && (!destroyQueue.empty() || !destroyComponentQueue.empty()); ++guard) Flush();
    // Leftover coroutine frames go while the objects still exist, since destroying a frame runs
    // the destructors of its locals.
    for (auto& r : routines)
        if (r.handle) r.handle.destroy();
    routines.clear();
    objects.clear();
    for (auto it = serviceOrder.rbegin(); it != serviceOrder.rend(); ++it) services.erase(*it);
    if (current == this) current = previous;
}

Scene& Scene::Current()
{
    if (!current) throw std::logic_error("no scene");
    return *current;
}

Scene* Scene::CurrentOrNull() { return current; }

SceneObject& Scene::CreateObject(const std::string& name, SceneObject* parent)
{
    objects.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& o = *objects.back();
    ++liveObjects;
    if (parent)
    {
        o.transform.parentT = &parent->transform;
        parent->transform.childList.push_back(&o.transform);
    }
    RefreshActivation(o);
    return o;
}

SceneObject& Scene::Instantiate(const Template& t, SceneObject* parent)
{
    return Instantiate(t, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
}

// Builds the object inactive, so components added by build get OnCreate only on activation, when
// position and parent are already set. Without startActive they stay uncreated until the object is
// activated later.
SceneObject& Scene::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent)
{
    SceneObject& root = CreateObject(t.name, nullptr);
    root.isActiveSelf = false;  // asleep while it is being built
    RefreshActivation(root);
    if (t.build) t.build(root);
    root.transform.SetPositionAndRotation(position, rotation);
    if (parent) root.transform.SetParent(&parent->transform, true);
    if (t.startActive) root.SetActive(true);
    return root;
}

void Scene::RegisterTemplate(Template t)
{
    std::string key = t.name;
    templates[key] = std::move(t);
}

const Template* Scene::FindTemplate(const std::string& name) const
{
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

// For "A/B/C", "A" must name a root and "B/C" is looked up below it. Roots sharing a name are
// tried in creation order until one has the rest of the path.
SceneObject* Scene::Find(const std::string& path) const
{
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& o : objects)
    {
        if (!o || o->markedForDestroy || o->transform.parent() || o->name != head) continue;
        if (slash == std::string::npos) return o.get();
        if (Transform* t = o->transform.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const
{
    std::vector<SceneObject*> out;
    for (auto& o : objects)
        if (o && !o->transform.parent()) out.push_back(o.get());
    return out;
}

// While running is false, RefreshActivation works out roots as inactive, so objects built during a
// load stay asleep until EndLoad.
void Scene::BeginLoad()
{
    loading = true;
    running = false;
}

void Scene::EndLoad()
{
    loading = false;
    running = true;
    for (SceneObject* r : Roots()) RefreshActivation(*r);
}

void Scene::Register(Component& c, bool update, bool late, bool physics)
{
    c.wantsUpdate = update;
    c.wantsLateUpdate = late;
    c.wantsPhysicsStep = physics;
    allComponents.push_back(&c);
    if (update) updaters.push_back(&c);
    if (late) lateUpdaters.push_back(&c);
    if (physics) physicsSteppers.push_back(&c);
    if (c.wantsPause) pausers.push_back(&c);
    SceneObject& o = *c.owner;
    if (o.activeInHierarchy())
    {
        Ref<Component> alive(&c);
        c.created = true;
        c.OnCreate();
        // OnCreate may itself delete, disable or enable the component, or deactivate its object,
        // so everything is tested again.
        if (alive && c.isEnabled && o.activeInHierarchy() && !c.onEnableCalled) EnableComponent(c);
    }
}

namespace
{
// Parents come before their children, so RefreshActivation reads a parent flag that is already up
// to date.
void CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out)
{
    out.push_back(&obj);
    for (Transform* c : obj.transform.children()) CollectSubtree(c->gameObject(), out);
}
}

// Settles isActiveInHierarchy for the whole subtree before running any callback, so callbacks
// don't see a half-updated hierarchy. Only objects whose flag changed are notified.
void Scene::RefreshActivation(SceneObject& root)
{
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<SceneObject>> activated, deactivated;
    for (SceneObject* o : subtree)
    {
        const Transform* p = o->transform.parent();
        bool parentActive = p ? p->gameObject().isActiveInHierarchy : running;
        bool now = o->isActiveSelf && parentActive && !o->markedForDestroy;
        if (now == o->isActiveInHierarchy) continue;
        o->isActiveInHierarchy = now;
        (now ? activated : deactivated).push_back(Ref<SceneObject>(o));
    }
    // An earlier callback may have deleted the object or flipped its flag again through a nested
    // refresh, hence the second test.
    for (auto& r : deactivated)
        if (r && !r->isActiveInHierarchy) DeactivateObject(*r);
    for (auto& r : activated)
        if (r && r->isActiveInHierarchy) ActivateObject(*r);
}

// Each component gets OnCreate, once in its life, then OnEnable before the next one's turn. A
// disabled component is created but not enabled.
void Scene::ActivateObject(SceneObject& obj)
{
    std::vector<Ref<Component>> list;
    for (auto& c : obj.componentList) list.emplace_back(c.get());
    for (auto& r : list)
    {
        Component* c = r.Get();
        if (!c || c->markedForDestroy || !obj.isActiveInHierarchy) continue;
        if (!c->created)
        {
            c->created = true;
            c->OnCreate();
        }
        if (r && c->isEnabled && obj.isActiveInHierarchy && !c->onEnableCalled) EnableComponent(*c);
    }
}

// Deactivation ends the object's routines for good; activating it again does not resume them.
// DisableComponent on its own leaves routines alone.
void Scene::DeactivateObject(SceneObject& obj)
{
    StopRoutinesOnObject(obj);
    std::vector<Ref<Component>> list;
    for (auto& c : obj.componentList) list.emplace_back(c.get());
    for (auto& r : list)
        if (Component* c = r.Get(); c && c->onEnableCalled) DisableComponent(*c);
}

// onEnableCalled pairs OnEnable with OnDisable and is set before the callback, so a nested call
// returns early. pendingStart keeps a component toggled before its first start from being queued
// twice.
void Scene::EnableComponent(Component& c)
{
    if (c.onEnableCalled) return;
    c.onEnableCalled = true;
    if (!c.started && !c.pendingStart)
    {
        c.pendingStart = true;
        startQueue.push_back(&c);
    }
    c.OnEnable();
}

void Scene::DisableComponent(Component& c)
{
    if (!c.onEnableCalled) return;
    c.onEnableCalled = false;
    c.OnDisable();
}

// An immediate call only marks and queues; the object exists until Flush. A delay counts in game
// time: 2 seconds requested at time 10 fall due in the first Flush at 12 or later. The object
// stays unmarked until then, so an immediate Destroy can still overtake it.
void Scene::Destroy(SceneObject& obj, float delay)
{
    if (obj.markedForDestroy) return;
    if (delay > 0.0f)
    {
        delayed.push_back({Ref<Object>(&obj), clock.time + delay, false});
        return;
    }
    destroyQueue.push_back(&obj);
    obj.markedForDestroy = true;
}

void Scene::Destroy(Component& c, float delay)
{
    if (c.markedForDestroy) return;
    if (delay > 0.0f)
    {
        delayed.push_back({Ref<Object>(&c), clock.time + delay, true});
        return;
    }
    c.markedForDestroy = true;
    destroyComponentQueue.push_back(&c);
}

void Scene::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    hooks[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Scene::RunHooks(FramePhase p)
{
    // By index: a hook may add hooks (a service made on first use); they run from the next frame.
    auto& list = hooks[static_cast<size_t>(p)];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
    {
        // A copy, because a hook that adds another may move the list's storage while the function
        // is running.
        auto hook = list[i];
        hook();
    }
}

void Scene::Frame(double frameSeconds)
{
    RunHooks(FramePhase::Input);

    clock.unscaledDeltaTime = frameSeconds;
    clock.unscaledTime += frameSeconds;
    clock.deltaTime = frameSeconds * clock.timeScale;
    clock.time += clock.deltaTime;
    ++clock.frameCount;

    // Fixed steps: as many whole steps as game time allows, capped per frame.
    int steps = 0;
    // With equal times and a fixed step of 0.02, a frame of 0.05 makes steps at 0.02 and 0.04 and
    // carries 0.01 over. The 1e-9 keeps rounding from putting off a step that is due now.
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-9 && steps < clock.maxFixedStepsPerFrame)
    {
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        // RunStarts comes after the fixed steps, so a component's first OnPhysicsStep falls in a
        // frame after its OnStart.
        for (size_t i = 0; i < physicsSteppers.size(); ++i)
            if (Component* c = physicsSteppers[i]; c && c->started && c->isActiveAndEnabled()) c->OnPhysicsStep();
        RunHooks(FramePhase::FixedStep);
        clock.inFixedStep = false;
        ++steps;
    }
    if (steps == clock.maxFixedStepsPerFrame && clock.fixedTime + clock.fixedDeltaTime <= clock.time)
        clock.fixedTime = clock.time;  // drop the backlog instead of spiralling

    RunStarts();
    // size() is read anew each time, as OnUpdate may register components; those are passed over
    // because they haven't started.
    for (size_t i = 0; i < updaters.size(); ++i)
        if (Component* c = updaters[i]; c && c->started && c->isActiveAndEnabled()) c->OnUpdate();
    // Tweens before routines: whatever a routine starts (a tween, a nested
    // routine, a chain of both) first moves on the next frame, exactly as
    // when a click or a script starts it, so every chain keeps its timing.
    RunHooks(FramePhase::Tweens);
    RunRoutines();
    for (size_t i = 0; i < lateUpdaters.size(); ++i)
        if (Component* c = lateUpdaters[i]; c && c->started && c->isActiveAndEnabled()) c->OnLateUpdate();
    RunHooks(FramePhase::UI);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    Flush();
}

// Gives each component its single OnStart. One found inactive is queued again with pendingStart
// still set, so EnableComponent does not add it a second time.
void Scene::RunStarts()
{
    // Components enabled during a start run start next frame.
    std::vector<Component*> batch;
    batch.swap(startQueue);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs)
    {
        Component* c = r.Get();
        if (!c || c->markedForDestroy) continue;
        if (!c->isActiveAndEnabled())
        {
            startQueue.push_back(c);  // waits until it is enabled again
            continue;
        }
        c->pendingStart = false;
        c->started = true;
        c->OnStart();
    }
}

// Notifies start hooks, then components, then the remaining hooks. It stops no time by itself:
// Frame goes by timeScale and does not look at pausedState.
void Scene::Pause(bool paused)
{
    pausedState = paused;
    // Only components that handle the pause are asked (snapshot: a handler may add or destroy).
    std::vector<Ref<Component>> list;
    list.reserve(pausers.size());
    for (Component* c : pausers)
        if (c) list.emplace_back(c);
    for (size_t i = 0, n = pauseStartHooks.size(); i < n; ++i) pauseStartHooks[i](paused);
    for (auto& r : list)
        if (Component* c = r.Get(); c && c->created && !c->markedForDestroy && c->owner->activeInHierarchy()) c->OnPause(paused);
    // By index: a hook may add hooks; those run from the next Pause call.
    for (size_t i = 0, n = pauseHooks.size(); i < n; ++i) pauseHooks[i](paused);
}

void Scene::AddPauseHook(std::function<void(bool paused)> hook) { pauseHooks.push_back(std::move(hook)); }

void Scene::AddPauseStartHook(std::function<void(bool paused)> hook) { pauseStartHooks.push_back(std::move(hook)); }

// ---- routines ----

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine)
{
    // On refusal the Routine parameter still owns the coroutine frame and destroys it; the caller
    // gets the empty handle.
    if (!owner.owner->activeInHierarchy() || owner.markedForDestroy)
    {
        Log::Error("Routine couldn't be started because the object '" + owner.owner->name + "' is inactive");
        return {};
    }
    // Release passes ownership of the frame to the entry, which must be listed before the first
    // resume because ResumeRoutine finds it by id.
    RoutineEntry e{nextRoutineId++, routine.Release(), Ref<Component>(&owner), owner.owner};
    routines.push_back(e);
    ResumeRoutine(routines.back());
    // A routine without waits has already finished here, and its handle then matches nothing that
    // is running.
    int id = e.id;
    return RoutineHandle{id};
}

// RunRoutines passes over a routine until frameCount exceeds this number, so even a zero-second
// wait cannot end within the same count.
void Scene::SetWait(Routine::Handle h) { h.promise().suspendFrame = clock.frameCount; }

// The end is fixed at suspension: 0.5 seconds from time 5 gives 5.5, and with frames at 5.49 and
// 5.52 the routine resumes at 5.52.
void WaitSeconds::await_suspend(Routine::Handle h) const
{
    Scene& s = Scene::Current();
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Seconds;
    p.wakeTime = s.clock.time + seconds;
    s.SetWait(h);
}

void NextFrame::await_suspend(Routine::Handle h) const
{
    h.promise().wait = Routine::promise_type::Wait::Frame;
    Scene::Current().SetWait(h);
}

void WaitUntil::await_suspend(Routine::Handle h) const
{
    h.promise().wait = Routine::promise_type::Wait::Until;
    h.promise().until = condition;
    Scene::Current().SetWait(h);
}

void Scene::ResumeRoutine(RoutineEntry& e)
{
    // The entry may move when a resumed routine starts another: work on copies.
    Routine::Handle h = e.handle;
    int id = e.id;
    // A stack, as a routine can start others from inside. StopRoutine reads it to avoid destroying
    // a frame that is still executing.
    resuming.push_back(id);
    h.resume();
    resuming.pop_back();
    auto it = std::find_if(routines.begin(), routines.end(), [id](const RoutineEntry& r) { return r.id == id; });
    // A stop during the resume leaves the handle in the entry, so the frame is destroyed here,
    // once it has suspended.
    bool stoppedWhileRunning = it != routines.end() && it->stopped && it->handle;
    if (h.done() || stoppedWhileRunning)
    {
        // Taken out before the frame holding it is destroyed, and rethrown only after the entry is
        // cleared.
        std::exception_ptr err = h.promise().error;
        if (it != routines.end())
        {
            it->stopped = true;
            it->handle = nullptr;
        }
        h.destroy();
        needsCompact = true;
        if (err) std::rethrow_exception(err);
    }
}

void Scene::RunRoutines()
{
    // Routines started during this pass lie beyond count; they have already run to their first
    // wait.
    size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i)
    {
        RoutineEntry& e = routines[i];
        if (e.stopped || !e.handle) continue;
        // The owner is tested first, because e.object is a plain pointer that is valid only while
        // its component lives.
        if (!e.owner || e.owner->markedForDestroy || !e.object->activeInHierarchy())
        {
            StopRoutine(RoutineHandle{e.id});
            continue;
        }
        auto& p = e.handle.promise();
        if (p.suspendFrame >= clock.frameCount) continue;
        bool ready = false;
        switch (p.wait)
        {
        case Routine::promise_type::Wait::None:
        case Routine::promise_type::Wait::Frame: ready = true; break;
        // Summed frame times can fall just short: ten steps of 0.1 add up to slightly under 1. The
        // tolerance saves waiting another frame.
        case Routine::promise_type::Wait::Seconds: ready = clock.time + 1e-7 >= p.wakeTime; break;
        case Routine::promise_type::Wait::Until: ready = !p.until || p.until(); break;
        }
        if (ready)
        {
            // Read again by index, since the until condition may have started a routine and moved
            // the entries.
            RoutineEntry copy = routines[i];
            ResumeRoutine(copy);
        }
    }
    if (needsCompact)
    {
        routines.erase(std::remove_if(routines.begin(), routines.end(), [](const RoutineEntry& r) { return r.stopped; }),
                       routines.end());
        needsCompact = false;
    }
}

// Entries are flagged, not erased, so loops over routines can call this while they iterate.
void Scene::StopRoutine(RoutineHandle handle)
{
    for (auto& r : routines)
    {
        if (r.id != handle.id || r.stopped) continue;
        r.stopped = true;
        needsCompact = true;
        // A routine that stops itself (or its object) is destroyed once it suspends.
        if (std::find(resuming.begin(), resuming.end(), r.id) != resuming.end()) continue;
        if (r.handle) r.handle.destroy();
        r.handle = nullptr;
    }
}

void Scene::StopRoutinesOf(const Component& owner)
{
    for (auto& r : routines)
        if (!r.stopped && r.owner.Get() == &owner) StopRoutine(RoutineHandle{r.id});
}

void Scene::StopRoutinesOnObject(const SceneObject& obj)
{
    for (auto& r : routines)
        if (!r.stopped && r.object == &obj) StopRoutine(RoutineHandle{r.id});
}

size_t Scene::RunningRoutineCount() const
{
    size_t n = 0;
    for (auto& r : routines)
        if (!r.stopped) ++n;
    return n;
}

// ---- destruction ----

void Scene::Flush()
{
    // Requests that are due join the queues and are carried out in this same flush.
    for (auto& d : delayed)
    {
        if (!d.target || d.when > clock.time + 1e-9) continue;
        if (d.isComponent)
            Destroy(static_cast<Component&>(*d.target.Get()));
        else
            Destroy(static_cast<SceneObject&>(*d.target.Get()));
        d.target.Reset();
    }
    delayed.erase(std::remove_if(delayed.begin(), delayed.end(), [](const Delayed& d) { return !d.target; }), delayed.end());

    // Callbacks may destroy more: loop until both queues are empty.
    while (!destroyQueue.empty() || !destroyComponentQueue.empty())
    {
        std::vector<Component*> comps;
        comps.swap(destroyComponentQueue);
        std::vector<Ref<Component>> compRefs(comps.begin(), comps.end());
        for (auto& r : compRefs)
            if (r) DestroyComponentNow(*r);
        std::vector<SceneObject*> objs;
        objs.swap(destroyQueue);
        std::vector<Ref<SceneObject>> objRefs(objs.begin(), objs.end());
        for (auto& r : objRefs)
            if (r) DestroyNow(*r);
    }
    // Deletion waits until both queues are empty, so objects destroyed together still exist during
    // one another's OnDestroy.
    DeleteDying();
    if (needsCompact) Compact();
}

void Scene::DestroyComponentNow(Component& c)
{
    StopRoutinesOf(c);
    if (c.onEnableCalled) DisableComponent(c);
    if (c.created) c.OnDestroy();
    SceneObject& o = *c.owner;
    auto& list = o.componentList;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // Nulls instead of erasure keep positions steady for loops that go by index.
    for (auto* v : {&allComponents, &updaters, &lateUpdaters, &physicsSteppers, &pausers, &startQueue})
        std::replace(v->begin(), v->end(), &c, static_cast<Component*>(nullptr));
    needsCompact = true;
    if (it != list.end()) list.erase(it);  // deletes the component: Refs read empty
}

void Scene::DestroyNow(SceneObject& obj)
{
    std::vector<SceneObject*> subtree;
    CollectSubtree(obj, subtree);
    // Marking the whole subtree first makes a further Destroy on its objects do nothing and keeps
    // RefreshActivation from waking them during the callbacks.
    for (SceneObject* o : subtree) o->markedForDestroy = true;
    // Leave the hierarchy: disable callbacks first, then destroy callbacks.
    for (SceneObject* o : subtree)
    {
        StopRoutinesOnObject(*o);
        for (auto& c : o->componentList)
            if (c->onEnableCalled) DisableComponent(*c);
        o->isActiveInHierarchy = false;
    }
    for (SceneObject* o : subtree)
        for (auto& c : o->componentList)
            if (c->created && !c->markedForDestroy)
            {
                // A component marked earlier is skipped: it has had its OnDestroy already or gets
                // it from DestroyComponentNow through the queue.
                c->markedForDestroy = true;
                c->OnDestroy();
            }
    obj.transform.DetachFromParent();
    // Deleted together at the end of the flush, in one pass over the lists.
    for (SceneObject* o : subtree) dying.push_back(o);
    needsCompact = true;
}

// An object is in dying twice if its parent was destroyed just before it in the same flush; the
// set makes that one deletion and one count. It also lets each list be cleaned in a single pass.
void Scene::DeleteDying()
{
    if (dying.empty()) return;
    std::unordered_set<const Component*> comps;
    std::unordered_set<const SceneObject*> objs(dying.begin(), dying.end());
    for (SceneObject* o : dying)
        for (auto& c : o->componentList) comps.insert(c.get());
    auto gone = [&comps](Component* c) { return c != nullptr && comps.count(c) > 0; };
    for (auto* v : {&allComponents, &updaters, &lateUpdaters, &physicsSteppers, &pausers, &startQueue})
        std::replace_if(v->begin(), v->end(), gone, static_cast<Component*>(nullptr));
    for (auto& p : objects)
        if (p && objs.count(p.get()))
        {
            p.reset();  // deletes the object and its components: Refs read empty
            --liveObjects;
        }
    dying.clear();
}

// Removal keeps the order, so updates go on in registration order. It shifts positions, though, so
// it is left to the end of Flush.
void Scene::Compact()
{
    auto isNull = [](auto& p) { return p == nullptr; };
    objects.erase(std::remove_if(objects.begin(), objects.end(), isNull), objects.end());
    for (auto* v : {&allComponents, &updaters, &lateUpdaters, &physicsSteppers, &pausers, &startQueue})
        v->erase(std::remove(v->begin(), v->end(), static_cast<Component*>(nullptr)), v->end());
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](const RoutineEntry& r) { return r.stopped; }),
                   routines.end());
    needsCompact = false;
}
