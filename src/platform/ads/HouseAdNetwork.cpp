/*
 * Simulates an ad network inside the game, with timers for latency and seeded random draws for
 * failures. A load is decided at once by Answer, but its result waits in timers until Tick hands
 * it to Deliver. Banners live in views and loaded full-screen ads in ads; Show puts one ad at a
 * time into screen, which UpdateScreen counts down until CloseScreen may remove it. Game handlers
 * run from delivered callbacks, many of which hold weak references or look ids up again, since a
 * view or an ad may be gone by then.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <cmath>

#include "platform/ads/HouseAdViews.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

// The seed is read from config, not from the moved-from settings; this relies on config being
// declared before draws. The same seed and the same sequence of calls repeat the same outcomes.
HouseAdNetwork::HouseAdNetwork(Scene& s, HouseAdSettings settings)
    : scene(s), config(std::move(settings)), draws(config.seed)
{
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::After(double seconds, std::function<void()> fn)
{
    // A zero or negative delay skips the timer but still goes through Deliver, so fn does not run
    // inside the caller.
    if (seconds <= 0.0)
        Deliver(std::move(fn));
    else
        timers.push_back({seconds, std::move(fn)});
}

void HouseAdNetwork::Initialize(std::function<void()> ready) { After(config.initSeconds, std::move(ready)); }

void HouseAdNetwork::Tick(double realSeconds)
{
    // Due timers in the order they were set; one set by a timer's callback waits for a later tick.
    std::vector<Timer> due;
    for (auto it = timers.begin(); it != timers.end();)
    {
        it->left -= realSeconds;
        // The tolerance absorbs rounding: 1.0 less ten ticks of 0.1 leaves about 1.4e-16, which
        // would otherwise cost one more tick.
        if (it->left <= 1e-9)
        {
            due.push_back(std::move(*it));
            it = timers.erase(it);
        }
        else
            ++it;
    }
    for (Timer& t : due) Deliver(std::move(t.fn));
    UpdateScreen(realSeconds);
}

const char* HouseAdNetwork::FormatName(AdSize size) const { return size == AdSize::Banner ? "banner" : "rectangle"; }

size_t HouseAdNetwork::NextCreative(const char* format)
{
    std::vector<size_t> of;
    for (size_t i = 0; i < config.creatives.size(); ++i)
        if (config.creatives[i].format == format) of.push_back(i);
    if (of.empty()) return 0;
    // Each format has its own turn, starting at 0. With matching creatives at indexes 1 and 4,
    // successive calls pick 1, 4, 1 and so on.
    size_t& turn = rotation[format];
    const size_t pick = of[turn % of.size()];
    ++turn;
    return pick;
}

std::optional<AdError> HouseAdNetwork::Answer(const std::string& unitId, bool banner, const char* format,
                                              size_t& creative)
{
    // Refused requests count too. Callers copy this number right after Answer to build the
    // response id.
    ++requests;
    if (unitId.empty()) return AdError{1, "house", "Invalid request: the ad unit id is empty."};
    const char* expected = banner ? kSampleBannerId : kSampleFullScreenId;
    if (unitId != expected)
        return AdError{1, "house", "Invalid request: '" + unitId + "' is not a house ad unit for this format."};
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Two separate draws: with a failure rate of 0.1 and a fill rate of 0.8, 10% of valid requests
    // fail, 18% get no fill and 72% are filled. A failure rate of 0 never fails.
    if (unit(draws) < config.loadFailureRate) return AdError{0, "house", "Internal error: the house network failed."};
    if (unit(draws) >= config.fillRate) return AdError{3, "house", "No fill."};
    // Only a filled request takes a turn, so errors do not skip creatives.
    creative = NextCreative(format);
    return std::nullopt;
}

void HouseAdNetwork::Impression(const std::shared_ptr<AdEvents>& events)
{
    events->onAdImpressionRecorded.Raise();
    events->onAdPaid.Raise(AdValue{config.paidMicros, config.currencyCode});
}

// ---- banner views ----

int HouseAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position,
                                     glm::vec2 customPoints, std::shared_ptr<AdEvents> events)
{
    const int id = nextId++;
    // Weak, so that neither the scene object's click handler nor a queued click keeps the events
    // alive.
    std::weak_ptr<AdEvents> weak = events;
    SceneObject& obj = HouseAdViews::MakeBanner(scene, size, position, customPoints, [this, weak] {
        Deliver([weak] {
            if (auto e = weak.lock()) e->onAdClicked.Raise();
        });
    });
    // Until a request fills it, the view carries the network's own strip.
    const char* format = FormatName(size);
    // Takes the first match without NextCreative, so the strip uses up no turn and leaves the
    // response empty.
    for (const HouseCreative& c : config.creatives)
        if (c.format == format)
        {
            HouseAdViews::FillBanner(obj, c);
            break;
        }
    views[id] = View{adUnitId, size, std::move(events), Ref<SceneObject>(&obj), {}, false, false};
    return id;
}

void HouseAdNetwork::LoadBanner(int view)
{
    auto it = views.find(view);
    if (it == views.end()) return;
    size_t creative = 0;
    std::optional<AdError> error = Answer(it->second.unitId, true, FormatName(it->second.size), creative);
    // Copied now, because other requests may raise the counter before the timer runs out.
    const int request = requests;
    After(config.loadSeconds, [this, view, error, creative, request] {
        // Looked up again by id: the view may have been destroyed during the latency, and then the
        // answer is dropped.
        auto v = views.find(view);
        if (v == views.end()) return;
        std::shared_ptr<AdEvents> events = v->second.events;
        if (error)
        {
            events->onAdLoadFailed.Raise(*error);
            return;
        }
        v->second.response = ResponseInfo{"house-" + std::to_string(request), "house", config.creatives[creative].title};
        if (SceneObject* o = v->second.object.Get()) HouseAdViews::FillBanner(*o, config.creatives[creative]);
        v->second.impressionDue = true;
        events->onAdLoaded.Raise();
        if (v->second.visible)
        {
            v->second.impressionDue = false;
            Impression(events);
        }
    });
}

void HouseAdNetwork::SetBannerVisible(int view, bool visible)
{
    auto it = views.find(view);
    if (it == views.end()) return;
    it->second.visible = visible;
    if (SceneObject* o = it->second.object.Get()) o->SetActive(visible);
    // An ad that loaded while the view was hidden gets its impression and payment here. Hiding and
    // showing the view again raises no more until another load sets the flag.
    if (visible && it->second.impressionDue)
    {
        it->second.impressionDue = false;
        std::weak_ptr<AdEvents> weak = it->second.events;
        Deliver([this, weak] {
            if (auto e = weak.lock()) Impression(e);
        });
    }
}

bool HouseAdNetwork::IsBannerVisible(int view) const
{
    auto it = views.find(view);
    return it != views.end() && it->second.visible;
}

void HouseAdNetwork::DestroyBannerView(int view)
{
    auto it = views.find(view);
    if (it == views.end()) return;
    if (SceneObject* o = it->second.object.Get()) scene.Destroy(*o);
    views.erase(it);
}

ResponseInfo HouseAdNetwork::BannerResponse(int view) const
{
    auto it = views.find(view);
    return it == views.end() ? ResponseInfo{} : it->second.response;
}

SceneObject* HouseAdNetwork::BannerObject(int view) const
{
    auto it = views.find(view);
    return it == views.end() ? nullptr : it->second.object.Get();
}

// ---- full-screen ads ----

void HouseAdNetwork::LoadFullScreen(AdFormat format, const std::string& adUnitId, std::shared_ptr<AdEvents> events,
                                    LoadDone done)
{
    size_t creative = 0;
    const char* name = format == AdFormat::Interstitial ? "interstitial" : "rewarded";
    std::optional<AdError> error = Answer(adUnitId, false, name, creative);
    const int request = requests;
    After(config.loadSeconds, [this, format, events, done, error, creative, request] {
        if (error)
        {
            done(0, ResponseInfo{}, error);
            return;
        }
        // Ids are taken only for filled requests, from the counter that banner views also use. It
        // starts at 1, which leaves 0 free to mean failure.
        const int id = nextId++;
        ResponseInfo response{"house-" + std::to_string(request), "house", config.creatives[creative].title};
        ads[id] = Ad{format, events, response, creative, false};
        done(id, response, std::nullopt);
    });
}

bool HouseAdNetwork::CanShow(int ad) const
{
    auto it = ads.find(ad);
    return it != ads.end() && !it->second.shown && !screen;
}

void HouseAdNetwork::Show(int ad, std::function<void(const Reward&)> reward)
{
    auto it = ads.find(ad);
    if (it == ads.end()) return;
    std::weak_ptr<AdEvents> weak = it->second.events;
    auto fail = [this, weak](std::string why) {
        Deliver([weak, why] {
            if (auto e = weak.lock()) e->onAdFullScreenContentFailed.Raise(AdError{4, "house", why});
        });
    };
    if (it->second.shown)
    {
        fail("The ad has already been shown.");
        return;
    }
    if (screen)
    {
        fail("Another full-screen ad is on screen.");
        return;
    }
    // Set before the failure draw, so an ad that fails to open is used up as well and CanShow
    // stays false for it.
    it->second.shown = true;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(draws) < config.showFailureRate)
    {
        fail("The house ad failed to open.");
        return;
    }
    Screen s;
    s.ad = ad;
    s.format = it->second.format;
    s.events = weak;
    s.reward = std::move(reward);
    s.left = s.format == AdFormat::Interstitial ? config.closeDelaySeconds : config.rewardSeconds;
    SceneObject& view = HouseAdViews::MakeFullScreen(
        scene, s.format, config.creatives[it->second.creative],
        [this, weak] {
            Deliver([weak] {
                if (auto e = weak.lock()) e->onAdClicked.Raise();
            });
        },
        [this] { CloseScreen(); });
    s.view = Ref<SceneObject>(&view);
    screen = std::move(s);
    // No time passes here; the call fills in the countdown label at once and makes the ad closable
    // straight away when its delay is zero.
    UpdateScreen(0.0);
    Deliver([this, weak] {
        if (auto e = weak.lock())
        {
            e->onAdFullScreenContentOpened.Raise();
            Impression(e);
        }
    });
}

void HouseAdNetwork::UpdateScreen(double realSeconds)
{
    if (!screen) return;
    SceneObject* view = screen->view.Get();
    // The scene object has gone by another route; clearing screen lets other ads be shown again.
    if (!view)
    {
        screen.reset();
        return;
    }
    if (!screen->closable)
    {
        screen->left -= realSeconds;
        if (screen->left <= 1e-9)
        {
            // Set once per showing, which also keeps the reward from being queued again on later
            // ticks.
            screen->closable = true;
            if (SceneObject* close = HouseAdViews::CloseControl(*view)) close->SetActive(true);
            if (screen->format == AdFormat::Rewarded && screen->reward)
            {
                Reward r{config.rewardType, config.rewardAmount};
                // The reward is queued when the countdown ends, not on closing. The callback owns
                // copies, so closing the ad before the drain does not lose it.
                Deliver([fn = screen->reward, r] { fn(r); });
            }
        }
    }
    if (Text* label = HouseAdViews::Countdown(*view))
    {
        // Rounded up, so 2.01 seconds left reads 3 and the label does not reach 0 while the player
        // still has to wait.
        const int whole = static_cast<int>(std::ceil(std::max(0.0, screen->left)));
        if (screen->closable)
            label->text = screen->format == AdFormat::Rewarded ? "Reward earned" : "";
        else
            label->text = (screen->format == AdFormat::Rewarded ? "Reward in " : "Close in ") + std::to_string(whole);
    }
}

void HouseAdNetwork::CloseScreen()
{
    if (!screen || !screen->closable) return;
    std::weak_ptr<AdEvents> weak = screen->events;
    if (SceneObject* v = screen->view.Get()) scene.Destroy(*v);
    // Cleared before the closed event is delivered, so a handler of that event can show another
    // loaded ad.
    screen.reset();
    Deliver([weak] {
        if (auto e = weak.lock()) e->onAdFullScreenContentClosed.Raise();
    });
}

void HouseAdNetwork::DestroyFullScreen(int ad)
{
    // Taking the ad off the screen this way raises no closed event, and a reward still counting
    // down is dropped with it.
    if (screen && screen->ad == ad)
    {
        if (SceneObject* v = screen->view.Get()) scene.Destroy(*v);
        screen.reset();
    }
    ads.erase(ad);
}

ResponseInfo HouseAdNetwork::FullScreenResponse(int ad) const
{
    // A closed ad stays in ads until DestroyFullScreen, so its response can still be read after
    // the showing.
    auto it = ads.find(ad);
    return it == ads.end() ? ResponseInfo{} : it->second.response;
}

SceneObject* HouseAdNetwork::CloseControl() const
{
    if (!screen || !screen->closable) return nullptr;
    SceneObject* v = screen->view.Get();
    return v ? HouseAdViews::CloseControl(*v) : nullptr;
}

std::optional<AdFormat> HouseAdNetwork::OnScreen() const
{
    if (!screen) return std::nullopt;
    return screen->format;
}
