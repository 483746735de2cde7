#pragma once
#include <map>

#include "platform/ads/AdNetwork.h"

/// No ad network: it initialises at once, its banner views never fill nor
/// show and every load fails at once with a clear error, so the game runs
/// with no ad.
class NullAdNetwork : public AdNetwork
{
public:
    /// The error every load gets.
    static AdError NoNetworkError();

    std::string Name() const override { return "none"; }
    void Initialize(std::function<void()> ready) override;
    int CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position, glm::vec2 customPoints,
                         std::shared_ptr<AdEvents> events) override;
    void LoadBanner(int view) override;
    void SetBannerVisible(int view, bool visible) override;
    bool IsBannerVisible(int view) const override;
    void DestroyBannerView(int view) override;
    ResponseInfo BannerResponse(int) const override { return {}; }
    void LoadFullScreen(AdFormat format, const std::string& adUnitId, std::shared_ptr<AdEvents> events,
                        LoadDone done) override;
    bool CanShow(int) const override { return false; }
    void Show(int ad, std::function<void(const Reward&)> reward) override;
    void DestroyFullScreen(int) override {}
    ResponseInfo FullScreenResponse(int) const override { return {}; }

private:
    struct View
    {
        std::shared_ptr<AdEvents> events;
    };
    std::map<int, View> views;
    int nextId = 1;
};
