#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/scene/Scene.h"

/// The advertising interface's per-scene service: the ad network in use and
/// the queue that brings its callbacks to the main thread.
///
/// Each frame, at its start (FramePhase::Input), the service lets the
/// network's real time pass (unscaled frame time, so a stopped game clock
/// does not stop an ad's latency or its close delay) and then runs every
/// queued callback in the order the network posted them. A callback posted
/// while the queue runs waits for the next frame.
class AdService : public SceneService
{
public:
    explicit AdService(Scene& scene);
    ~AdService() override;

    /// The service of a scene (made on first use, with the null network).
    static AdService& Of(Scene& scene) { return scene.Service<AdService>(); }
    /// The service of the scene being run.
    static AdService& Current() { return Of(Scene::Current()); }

    /// Puts a network in place (before anything has been created on the previous one).
    void Use(std::unique_ptr<AdNetwork> network);
    /// The network in use (never null).
    AdNetwork& network() { return *current; }

    /// Queues a callback for the next drain.
    void Post(std::function<void()> fn);
    /// Runs the callbacks queued so far.
    void Drain();
    /// Callbacks waiting for the next drain.
    size_t Pending() const { return queue.size(); }

private:
    Scene& scene;
    std::unique_ptr<AdNetwork> current;
    std::vector<std::function<void()>> queue;
};
