#include "scene/AdsScene.h"

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/BannerAtStart.h"
#include "core/Assets.h"
#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/NullAdNetwork.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"

namespace
{
std::string BaseName(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The manager's scene values, read from the file's "manager" object.
struct ManagerValues
{
    bool isTest = true;
    AdPosition bannerPosition = AdPosition::Bottom, bannerRectPosition = AdPosition::Center;
    glm::vec2 bannerCustom{0.0f}, bannerRectCustom{0.0f};
    bool enableInterstitialLoop = true;
    float interstitialLoadDuration = 180.0f, interstitialStartupDuration = 30.0f;
    bool listenToAdEvents = false;
    float startBannerDelay = 2.0f;
};

class Fields
{
public:
    Fields(const nlohmann::json& j, std::string where, std::string& error) : j(j), where(std::move(where)), error(error) {}
    void Bool(const char* name, bool& out)
    {
        if (!error.empty()) return;
        if (!j.contains(name) || !j[name].is_boolean())
            Fail(name, "is missing or not true/false");
        else
            out = j[name].get<bool>();
    }
    void Number(const char* name, float& out, double lo, double hi)
    {
        if (!error.empty()) return;
        if (!j.contains(name) || !j[name].is_number())
            Fail(name, "is missing or not a number");
        else if (double v = j[name].get<double>(); v < lo || v > hi)
            Fail(name, "must be from " + std::to_string(static_cast<long>(lo)) + " to " + std::to_string(static_cast<long>(hi)));
        else
            out = static_cast<float>(v);
    }
    void Position(const char* name, AdPosition& out)
    {
        if (!error.empty()) return;
        if (!j.contains(name) || !j[name].is_string() || !ParseAdPosition(j[name].get<std::string>(), out))
            Fail(name, "must be Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center or Custom");
    }
    void Point(const char* name, glm::vec2& out)
    {
        if (!error.empty()) return;
        if (!j.contains(name) || !j[name].is_object() || !j[name].contains("x") || !j[name].contains("y") ||
            !j[name]["x"].is_number() || !j[name]["y"].is_number())
            Fail(name, "must be {\"x\", \"y\"} in points");
        else
            out = {j[name]["x"].get<float>(), j[name]["y"].get<float>()};
    }
    void Fail(const std::string& name, const std::string& why) { error = where + ": field '" + name + "' " + why; }

private:
    const nlohmann::json& j;
    std::string where;
    std::string& error;
};

bool ReadManager(const nlohmann::json& doc, const std::string& file, ManagerValues& m, std::string& error)
{
    if (!doc.contains("manager") || !doc["manager"].is_object())
    {
        error = file + ": field 'manager' is missing or not an object";
        return false;
    }
    Fields f(doc["manager"], file + ": manager", error);
    f.Bool("isTest", m.isTest);
    f.Position("bannerPosition", m.bannerPosition);
    f.Point("bannerCustomPoints", m.bannerCustom);
    f.Position("bannerRectPosition", m.bannerRectPosition);
    f.Point("bannerRectCustomPoints", m.bannerRectCustom);
    f.Bool("enableInterstitialLoop", m.enableInterstitialLoop);
    f.Number("interstitialLoadDuration", m.interstitialLoadDuration, 1, 3600);
    f.Number("interstitialStartupDuration", m.interstitialStartupDuration, 0, 3600);
    f.Bool("listenToAdEvents", m.listenToAdEvents);
    f.Number("startBannerDelay", m.startBannerDelay, 0, 600);
    return error.empty();
}
}

std::string AdsScene::DefaultFile() { return Assets::Path("ads.json"); }

AdsScene::Objects AdsScene::Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui,
                                  const std::string& network, uint32_t seed, const std::string& file)
{
    Objects out;
    const std::string path = file.empty() ? DefaultFile() : file;
    const std::string name = BaseName(path);
    auto text = Storage::ReadText(path);
    if (!text)
    {
        out.error = name + ": the file could not be read";
        return out;
    }
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        out.error = name + ": not a JSON object";
        return out;
    }
    if (!doc.contains("network") || !doc["network"].is_string())
    {
        out.error = name + ": field 'network' is missing or not a text";
        return out;
    }
    out.network = network.empty() ? doc["network"].get<std::string>() : network;
    ManagerValues values;
    HouseAdSettings house;
    if (!ReadManager(doc, name, values, out.error)) return out;
    if (!doc.contains("house"))
    {
        out.error = name + ": field 'house' is missing";
        return out;
    }
    if (!HouseAdSettings::Parse(doc["house"], name + ": house", house, out.error)) return out;
    if (out.network == "house")
    {
        house.seed = seed;
        AdService::Of(scene).Use(std::make_unique<HouseAdNetwork>(scene, house));
    }
    else if (out.network == "none")
        AdService::Of(scene).Use(std::make_unique<NullAdNetwork>());
    else
    {
        out.error = (network.empty() ? name + ": field 'network'" : std::string("--ads")) + " must be house or none, not '" +
                    out.network + "'";
        return out;
    }

    // The countdown: under the top bar, clear of the readouts and the shop button.
    Text& label = UiKit::Label(scene, ui, "AdCountdown", "", 30.0f, TextAlign::Center, UiKit::Colors::text, true,
                               {0.5f, 1.0f}, {460, 56}, {0, -130});
    // On a plate of the HUD's colour, readable over a light ceiling; it takes no presses.
    Image& plate = label.gameObject().AddComponent<Image>();
    plate.color = UiKit::Colors::panel;
    plate.sprite = "RoundedRect";
    plate.raycastTarget = false;
    label.gameObject().SetActive(false);
    out.countdown = &label;

    SceneObject& obj = CoreScene::AddManager(scene, core, "AdsManager");
    AdsManager& ads = obj.AddComponent<AdsManager>();
    ads.isTest = values.isTest;
    ads.bannerPosition = values.bannerPosition;
    ads.bannerCustomPoints = values.bannerCustom;
    ads.bannerRectPosition = values.bannerRectPosition;
    ads.bannerRectCustomPoints = values.bannerRectCustom;
    ads.enableInterstitialLoop = values.enableInterstitialLoop;
    ads.interstitialLoadDuration = values.interstitialLoadDuration;
    ads.interstitialStartupDuration = values.interstitialStartupDuration;
    ads.listenToAdEvents = values.listenToAdEvents;
    ads.interstitialText = &label;
    out.ads = &ads;
    out.startBanner = &obj.AddComponent<BannerAtStart>();
    out.startBanner->delay = values.startBannerDelay;
    return out;
}
