/*
 * Ticks the network in use and then drains the queue in one frame hook, so a callback that falls
 * due in a frame also runs in it.
 */
#include "platform/ads/AdService.h"

#include "platform/ads/NullAdNetwork.h"

AdService::AdService(Scene& s) : scene(s)
{
    Use(std::make_unique<NullAdNetwork>());
    scene.AddFrameHook(FramePhase::Input, [this] {
        current->Tick(scene.clock.unscaledDeltaTime);
        Drain();
    });
}

AdService::~AdService() = default;

void AdService::Use(std::unique_ptr<AdNetwork> network)
{
    current = network ? std::move(network) : std::make_unique<NullAdNetwork>();
    current->Attach([this](std::function<void()> fn) { Post(std::move(fn)); });
}

void AdService::Post(std::function<void()> fn) { queue.push_back(std::move(fn)); }

void AdService::Drain()
{
    std::vector<std::function<void()>> batch;
    // Swapping leaves queue empty, so callbacks may Post without disturbing this loop.
    batch.swap(queue);
    for (auto& fn : batch) fn();
}
