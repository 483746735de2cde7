#include "platform/ads/NullAdNetwork.h"

AdError NullAdNetwork::NoNetworkError() { return AdError{1, "none", "No ad network: ads are off."}; }

void NullAdNetwork::Initialize(std::function<void()> ready) { Deliver(std::move(ready)); }

int NullAdNetwork::CreateBannerView(const std::string&, AdSize, AdPosition, glm::vec2, std::shared_ptr<AdEvents> events)
{
    const int id = nextId++;
    views[id] = View{std::move(events), false};
    return id;
}

void NullAdNetwork::LoadBanner(int view)
{
    auto it = views.find(view);
    if (it == views.end()) return;
    std::weak_ptr<AdEvents> events = it->second.events;
    Deliver([events] {
        if (auto e = events.lock()) e->onAdLoadFailed.Raise(NoNetworkError());
    });
}

void NullAdNetwork::SetBannerVisible(int view, bool visible)
{
    if (auto it = views.find(view); it != views.end()) it->second.visible = visible;
}

bool NullAdNetwork::IsBannerVisible(int view) const
{
    auto it = views.find(view);
    return it != views.end() && it->second.visible;
}

void NullAdNetwork::DestroyBannerView(int view) { views.erase(view); }

void NullAdNetwork::LoadFullScreen(AdFormat, const std::string&, std::shared_ptr<AdEvents>, LoadDone done)
{
    Deliver([done = std::move(done)] { done(0, ResponseInfo{}, NoNetworkError()); });
}

void NullAdNetwork::Show(int, std::function<void(const Reward&)>) {}
