/*
 * Stands in for an ad network by answering loads with one fixed error. Banner views are just ids
 * that keep their events, and answers go out through Deliver rather than straight from the call.
 */
#include "platform/ads/NullAdNetwork.h"

AdError NullAdNetwork::NoNetworkError() { return AdError{1, "none", "No ad network: ads are off."}; }

void NullAdNetwork::Initialize(std::function<void()> ready) { Deliver(std::move(ready)); }

int NullAdNetwork::CreateBannerView(const std::string&, AdSize, AdPosition, glm::vec2, std::shared_ptr<AdEvents> events)
{
    // Ids only count up, so the id of a destroyed view does not come to name a later one.
    const int id = nextId++;
    views[id] = View{std::move(events)};
    return id;
}

void NullAdNetwork::LoadBanner(int view)
{
    auto it = views.find(view);
    if (it == views.end()) return;
    // A weak pointer keeps the pending answer from holding the events alive. If they are gone by
    // delivery, the failure is dropped.
    std::weak_ptr<AdEvents> events = it->second.events;
    Deliver([events] {
        if (auto e = events.lock()) e->onAdLoadFailed.Raise(NoNetworkError());
    });
}

// With nothing to draw, a view is never on screen.
void NullAdNetwork::SetBannerVisible(int, bool) {}

bool NullAdNetwork::IsBannerVisible(int) const { return false; }

void NullAdNetwork::DestroyBannerView(int view) { views.erase(view); }

void NullAdNetwork::LoadFullScreen(AdFormat, const std::string&, std::shared_ptr<AdEvents>, LoadDone done)
{
    Deliver([done = std::move(done)] { done(0, ResponseInfo{}, NoNetworkError()); });
}

// No ad can be shown, so the reward callback is dropped without being run.
void NullAdNetwork::Show(int, std::function<void(const Reward&)>) {}
