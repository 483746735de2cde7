#pragma once
#include <map>
#include <random>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdSettings.h"
#include "platform/scene/Ref.h"

class Scene;
class SceneObject;

/// The house ad network: in process, with no network traffic. It serves the
/// creatives of its settings and draws them itself (HouseAdViews): banner
/// strips, medium rectangles, interstitials whose close control appears after
/// a delay and rewarded ads that count down to their reward and close.
///
/// Requests are answered after the authored latency: with a network error at
/// the failure rate, else filled at the fill rate, else "No fill."; a show
/// fails to open at the show failure rate. Its ad units are its two sample
/// identifiers (test mode): one for banner views, one for full-screen ads
/// (interstitial and rewarded alike); any other identifier, the empty one
/// included, is refused with a load error. A banner view that has no ad yet
/// shows the network's own house strip (the first creative of its format)
/// when it is shown; an ad request brings a fresh creative with its
/// impression and payment events. All times are real seconds (Tick).
class HouseAdNetwork : public AdNetwork
{
public:
    static constexpr const char* kSampleBannerId = "house-sample-banner";
    static constexpr const char* kSampleFullScreenId = "house-sample-fullscreen";

    HouseAdNetwork(Scene& scene, HouseAdSettings settings);
    ~HouseAdNetwork() override;

    std::string Name() const override { return "house"; }
    void Initialize(std::function<void()> ready) override;
    void Tick(double realSeconds) override;

    int CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position, glm::vec2 customPoints,
                         std::shared_ptr<AdEvents> events) override;
    void LoadBanner(int view) override;
    void SetBannerVisible(int view, bool visible) override;
    bool IsBannerVisible(int view) const override;
    void DestroyBannerView(int view) override;
    ResponseInfo BannerResponse(int view) const override;

    void LoadFullScreen(AdFormat format, const std::string& adUnitId, std::shared_ptr<AdEvents> events,
                        LoadDone done) override;
    bool CanShow(int ad) const override;
    void Show(int ad, std::function<void(const Reward&)> reward) override;
    void DestroyFullScreen(int ad) override;
    ResponseInfo FullScreenResponse(int ad) const override;

    SceneObject* CloseControl() const override;
    std::optional<AdFormat> OnScreen() const override;

    const HouseAdSettings& settings() const { return config; }
    /// Requests answered so far (banner and full-screen).
    int RequestCount() const { return requests; }
    /// The banner view object of a view id (nullptr once destroyed).
    SceneObject* BannerObject(int view) const;

private:
    struct Timer
    {
        double left;
        std::function<void()> fn;
    };
    struct View
    {
        std::string unitId;
        AdSize size;
        std::shared_ptr<AdEvents> events;
        Ref<SceneObject> object;
        ResponseInfo response;
        bool visible = false;
        bool impressionDue = false;  ///< a fresh ad not seen yet
    };
    struct Ad
    {
        AdFormat format;
        std::shared_ptr<AdEvents> events;
        ResponseInfo response;
        size_t creative = 0;
        bool shown = false;
    };
    struct Screen
    {
        int ad = 0;
        AdFormat format = AdFormat::Interstitial;
        std::weak_ptr<AdEvents> events;
        std::function<void(const Reward&)> reward;
        Ref<SceneObject> view;
        double left = 0.0;  ///< until the close control (and, rewarded, the reward)
        bool closable = false;
    };

    /// The outcome of one request: no error and a creative index, or the error.
    std::optional<AdError> Answer(const std::string& unitId, bool banner, const char* format, size_t& creative);
    size_t NextCreative(const char* format);
    const char* FormatName(AdSize size) const;
    void After(double seconds, std::function<void()> fn);
    void Impression(const std::shared_ptr<AdEvents>& events);
    void UpdateScreen(double realSeconds);
    void CloseScreen();

    Scene& scene;
    HouseAdSettings config;
    std::mt19937 draws;
    std::vector<Timer> timers;
    std::map<int, View> views;
    std::map<int, Ad> ads;
    std::map<std::string, size_t> rotation;
    std::optional<Screen> screen;
    int nextId = 1;
    int requests = 0;
};
