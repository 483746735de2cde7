#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

/// The two banner sizes of the advertising interface.
enum class AdSize
{
    Banner,           ///< the standard strip, 320 × 50 density-independent points
    MediumRectangle,  ///< 300 × 250 points
};

/// Where a banner view sits on the screen: a screen edge or corner, the
/// centre, or a custom point (the view's top-left corner, in points from the
/// screen's top-left).
enum class AdPosition
{
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Center,
    Custom,
};

/// The kinds of full-screen ad.
enum class AdFormat
{
    Interstitial,
    Rewarded,
};

/// The size of a banner in points.
glm::vec2 AdSizePoints(AdSize size);
/// "Top", "Bottom", ... ; false for an unknown name.
bool ParseAdPosition(const std::string& name, AdPosition& out);
/// The name ParseAdPosition reads.
const char* AdPositionName(AdPosition position);

/// An ad request. The game sends only new, empty ones.
struct AdRequest
{
};

/// Why a load or a show failed: a code, the network's domain and a message.
struct AdError
{
    int code = 0;
    std::string domain;
    std::string message;
    /// The text form for the logs: "Code: 3, Domain: house, Message: No fill."
    std::string ToString() const;
};

/// What the network says about the ad that filled a request.
struct ResponseInfo
{
    std::string responseId;  ///< empty: no response
    std::string network;
    std::string creative;
    /// The text form for the logs; empty when there is no response.
    std::string ToString() const;
};

/// What an impression earned: an integer value (micros) in a currency.
struct AdValue
{
    int64_t value = 0;
    std::string currencyCode;
};

/// The reward of a rewarded ad.
struct Reward
{
    std::string type;
    double amount = 0.0;
};

/// One event of an ad: handlers added at run time, called in order with a
/// snapshot of the list (a handler may add another).
template <class... Args>
class AdEvent
{
public:
    using Fn = std::function<void(Args...)>;
    /// Adds a handler.
    void Add(Fn fn) { handlers.push_back(std::move(fn)); }
    /// Calls every handler.
    void Raise(Args... args) const
    {
        auto snapshot = handlers;
        for (auto& f : snapshot) f(args...);
    }
    /// Number of handlers.
    size_t Count() const { return handlers.size(); }

private:
    std::vector<Fn> handlers;
};

/// Every event a banner view or a full-screen ad raises. Loaded and load
/// failed belong to banner views (full-screen loads answer through their
/// load callback); failed to open belongs to full-screen ads.
struct AdEvents
{
    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdLoadFailed;
    AdEvent<const AdValue&> onAdPaid;
    AdEvent<> onAdImpressionRecorded;
    AdEvent<> onAdClicked;
    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;
    AdEvent<const AdError&> onAdFullScreenContentFailed;
};
