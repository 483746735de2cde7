/*
 * Turns the advertising settings file into a network, a countdown label and a configured manager.
 * Build reads and checks the file first, with ReadManager and HouseAdSettings::Parse filling plain
 * values and the error text; then it installs the network in AdService, and last it creates the
 * label and the manager. Every error return comes before the first change to the scene, and that
 * order has to stay if a failed build is to leave nothing behind.
 */
#include "scene/AdsScene.h"

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "core/Assets.h"
#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/NullAdNetwork.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AssetReader.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"

namespace
{
/// The manager's scene values, read from the file's "manager" object.
struct ManagerValues
{
    // Kept apart from AdsManager, which does not exist yet while the file is being checked.
    bool isTest = true;
    AdPosition bannerPosition = AdPosition::Bottom, bannerRectPosition = AdPosition::Center;
    glm::vec2 bannerCustom{0.0f}, bannerRectCustom{0.0f};
    bool enableInterstitialLoop = true;
    float interstitialLoadDuration = 180.0f, interstitialStartupDuration = 30.0f;
    bool listenToAdEvents = false;
};

/// An ad position by name ("Bottom", ...).
void Position(AssetReader& r, const nlohmann::json& j, const char* name, AdPosition& out)
{
    std::string text;
    r.Text(j, name, text);
    // If the reader has already failed, the text is not parsed and this message is not added to
    // the earlier error.
    if (r.ok() && !ParseAdPosition(text, out))
        r.Fail(name, "must be Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center or Custom");
}

/// A point {"x", "y"} on the screen, in points.
void Point(AssetReader& r, const nlohmann::json& j, const char* name, glm::vec2& out)
{
    if (const nlohmann::json* p = r.Object(j, name))
    {
        // The longer prefix makes a fault name the nested field, such as bannerCustomPoints.x. It
        // is put back afterwards so that the fields read next do not carry it.
        const std::string outer = r.prefix;
        r.prefix += std::string(name) + ".";
        r.Number(*p, "x", out.x, -1e4, 1e4);
        r.Number(*p, "y", out.y, -1e4, 1e4);
        r.prefix = outer;
    }
}

bool ReadManager(const nlohmann::json& doc, const std::string& file, ManagerValues& m, std::string& error)
{
    AssetReader top(file, error);
    const nlohmann::json* manager = top.Object(doc, "manager");
    if (!manager) return false;
    // A second reader, so that messages about the fields below name the manager object as well as
    // the file. The fields are read in turn without a check between them; the ok() at the end
    // decides for them all.
    AssetReader r(file + ": manager", error);
    r.Bool(*manager, "isTest", m.isTest);
    Position(r, *manager, "bannerPosition", m.bannerPosition);
    Point(r, *manager, "bannerCustomPoints", m.bannerCustom);
    Position(r, *manager, "bannerRectPosition", m.bannerRectPosition);
    Point(r, *manager, "bannerRectCustomPoints", m.bannerRectCustom);
    r.Bool(*manager, "enableInterstitialLoop", m.enableInterstitialLoop);
    r.Number(*manager, "interstitialLoadDuration", m.interstitialLoadDuration, 1, 3600);
    r.Number(*manager, "interstitialStartupDuration", m.interstitialStartupDuration, 0, 3600);
    r.Bool(*manager, "listenToAdEvents", m.listenToAdEvents);
    return r.ok();
}
}

std::string AdsScene::DefaultFile() { return Assets::Path("ads.json"); }

AdsScene::Objects AdsScene::Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui,
                                  const std::string& network, uint32_t seed, const std::string& file)
{
    Objects out;
    const std::string path = file.empty() ? DefaultFile() : file;
    const std::string name = AssetReader::FileName(path);
    auto text = Storage::ReadText(path);
    if (!text)
    {
        out.error = name + ": the file could not be read";
        return out;
    }
    // The last argument turns exceptions off: a syntax error gives a discarded value, which the
    // next check catches.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        out.error = name + ": not a JSON object";
        return out;
    }
    // Required even when the `network` argument overrides it, so a file without a default is
    // refused in either case.
    if (!doc.contains("network") || !doc["network"].is_string())
    {
        out.error = name + ": field 'network' is missing or not a text";
        return out;
    }
    out.network = network.empty() ? doc["network"].get<std::string>() : network;
    ManagerValues values;
    HouseAdSettings house;
    if (!ReadManager(doc, name, values, out.error)) return out;
    // The house settings must be present and valid even if the network is "none", so a fault in
    // them shows up whichever network is in use.
    if (!doc.contains("house"))
    {
        out.error = name + ": field 'house' is missing";
        return out;
    }
    if (!HouseAdSettings::Parse(doc["house"], name + ": house", house, out.error)) return out;
    if (out.network == "house")
    {
        // Set after Parse, so the caller's seed is the one the network gets.
        house.seed = seed;
        AdService::Of(scene).Use(std::make_unique<HouseAdNetwork>(scene, house));
    }
    else if (out.network == "none")
        AdService::Of(scene).Use(std::make_unique<NullAdNetwork>());
    else
    {
        // Names the source of the bad value: with "foo" passed in, the text is "--ads must be
        // house or none, not 'foo'"; otherwise it points to the file's field.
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
    // The plate sits on the label's own object, so this hides both together.
    label.gameObject().SetActive(false);
    // Handed back even for "none", where the manager itself gets no label.
    out.countdown = &label;

    SceneObject& obj = CoreScene::AddManager(scene, core, "AdsManager");
    AdsManager& ads = obj.AddComponent<AdsManager>();
    // The object stays inactive until the sequencer switches it on, so the manager has its values
    // before it starts working.
    ads.isTest = values.isTest;
    ads.bannerPosition = values.bannerPosition;
    ads.bannerCustomPoints = values.bannerCustom;
    ads.bannerRectPosition = values.bannerRectPosition;
    ads.bannerRectCustomPoints = values.bannerRectCustom;
    ads.enableInterstitialLoop = values.enableInterstitialLoop;
    ads.interstitialLoadDuration = values.interstitialLoadDuration;
    ads.interstitialStartupDuration = values.interstitialStartupDuration;
    ads.listenToAdEvents = values.listenToAdEvents;
    // With no network there is no ad to count down to: the label stays hidden.
    ads.interstitialText = out.network == "none" ? nullptr : &label;
    out.ads = &ads;
    return out;
}
