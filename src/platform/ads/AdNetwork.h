#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

class SceneObject;

/// A back end of the advertising interface: an ad network. The game reaches
/// it only through MobileAds, BannerView, InterstitialAd and RewardedAd.
///
/// A network never calls the game back from inside one of these calls: it
/// hands every callback and event to Deliver, and the ad service runs them on
/// the main thread at the start of the next frame (AdService::Drain).
class AdNetwork
{
public:
    using Post = std::function<void(std::function<void()>)>;
    /// The answer to a full-screen load: the ad's id (0 on failure), its response and the error, if any.
    using LoadDone = std::function<void(int ad, const ResponseInfo& response, const std::optional<AdError>& error)>;

    virtual ~AdNetwork() = default;

    /// The network's name ("house", "none").
    virtual std::string Name() const = 0;
    /// Starts the network; `ready` is delivered once it can serve ads.
    virtual void Initialize(std::function<void()> ready) = 0;
    /// Lets `realSeconds` of real (unscaled) time pass: latencies, close delays, countdowns.
    virtual void Tick(double realSeconds) { (void)realSeconds; }

    /// Makes a banner view (hidden, with no ad) and returns its id.
    virtual int CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position, glm::vec2 customPoints,
                                 std::shared_ptr<AdEvents> events) = 0;
    /// Sends the view an ad request; answered by its loaded or load-failed event.
    virtual void LoadBanner(int view) = 0;
    /// Shows or hides the view.
    virtual void SetBannerVisible(int view, bool visible) = 0;
    /// True while the view is shown.
    virtual bool IsBannerVisible(int view) const = 0;
    /// Removes the view.
    virtual void DestroyBannerView(int view) = 0;
    /// What filled the view's last request (empty before one has).
    virtual ResponseInfo BannerResponse(int view) const = 0;

    /// Asks for a full-screen ad; `done` is delivered with the ad or an error.
    virtual void LoadFullScreen(AdFormat format, const std::string& adUnitId, std::shared_ptr<AdEvents> events,
                                LoadDone done) = 0;
    /// True when the loaded ad may be shown now.
    virtual bool CanShow(int ad) const = 0;
    /// Shows the ad; its events follow. `reward` (rewarded ads) is delivered when the reward is earned.
    virtual void Show(int ad, std::function<void(const Reward&)> reward) = 0;
    /// Forgets the ad (taking it off the screen when it is shown).
    virtual void DestroyFullScreen(int ad) = 0;
    /// What filled the ad's request.
    virtual ResponseInfo FullScreenResponse(int ad) const = 0;

    /// The close control of the full-screen ad on screen once it can be
    /// pressed; nullptr when no full-screen ad is on screen or its control has
    /// not appeared yet.
    virtual SceneObject* CloseControl() const { return nullptr; }
    /// The format of the full-screen ad on screen, if any.
    virtual std::optional<AdFormat> OnScreen() const { return std::nullopt; }

    /// Set by the ad service: where Deliver hands callbacks.
    void Attach(Post p) { post = std::move(p); }

protected:
    /// Hands a callback to the main thread's queue.
    void Deliver(std::function<void()> fn) const
    {
        if (post) post(std::move(fn));
    }

private:
    Post post;
};
