/*
 * Parses the front end's JSON file, then takes one reader through its three sections in turn; the
 * reader's final ok() is the result. Values go straight into the caller's struct as they are read,
 * so after a false return it can hold a mix of defaults and file values.
 */
#include "scene/FrontEndTuning.h"

#include "core/Assets.h"
#include "platform/storage/AssetReader.h"

std::string FrontEndTuning::DefaultFile() { return Assets::Path("frontend.json"); }

bool FrontEndTuning::Load(const std::string& file, FrontEndTuning& out, std::string& error)
{
    using nlohmann::json;
    const std::optional<json> doc = AssetReader::ReadObject(file, error);
    if (!doc) return false;
    const json& j = *doc;
    AssetReader r(AssetReader::FileName(file), error);
    r.Only(j, {"loading", "start", "quit"});
    if (const json* loading = r.Object(j, "loading"))
    {
        r.prefix = "loading.";
        r.Only(*loading, {"progressAnimationMultiplier", "startLoadingTime"});
        r.Number(*loading, "progressAnimationMultiplier", out.progressAnimationMultiplier, 0.0, 3.0);
        r.Number(*loading, "startLoadingTime", out.startLoadingTime, 0.0, 10.0);
    }
    // Back to the top level: with "loading." still set, "start" would be looked up under the wrong
    // section's prefix.
    r.prefix.clear();
    if (const json* start = r.Object(j, "start"))
    {
        r.prefix = "start.";
        r.Only(*start, {"waitDuration", "fadeDuration"});
        r.Number(*start, "waitDuration", out.waitDuration, 0.0, 10.0);
        r.Number(*start, "fadeDuration", out.fadeDuration, 0.0, 10.0);
    }
    r.prefix.clear();
    if (const json* quit = r.Object(j, "quit"))
    {
        r.prefix = "quit.";
        r.Only(*quit, {"tweenDuration"});
        r.Number(*quit, "tweenDuration", out.tweenDuration, 0.0, 3.0);
    }
    return r.ok();
}
