/*
 * Turns JSON text into a checked set of game tuning values. Load reads the file and passes its
 * text to Parse, which walks the Visit field lists with PresenceCheck to find the first absent
 * field, then lets JsonRecordReader fill the values. Parse works on a local object and replaces
 * the caller's only after the last check has passed. The order of the Field calls decides which
 * absent field is reported.
 */
#include "scene/Tuning.h"

#include <type_traits>

#include "core/Assets.h"
#include "core/JsonRecordReader.h"
#include "platform/storage/AssetReader.h"
#include "platform/storage/Storage.h"

namespace
{
/// Visits a record's fields and names the first one the JSON object lacks.
class PresenceCheck
{
public:
    PresenceCheck(const nlohmann::json& object, std::string path, std::string& missing)
        : object(object), path(std::move(path)), missing(missing)
    {
    }
    template <class T>
    void Field(const char* name, T& value, FieldLimits = Limits::Any)
    {
        // The string is shared by the whole walk and doubles as its stop flag: after the first
        // absent field the remaining calls return here.
        if (!missing.empty()) return;
        // The path grows by one name per level, as in "player.headBob.walkSpeed"; at the top level
        // it is the bare name.
        const std::string full = path.empty() ? name : path + "." + name;
        // The const operator[] below must not meet an absent key, so this test comes first. With
        // {"player": 5} the nested walk lands here and reports "player.walkSpeed".
        if (!object.is_object() || !object.contains(name))
        {
            missing = full;
            return;
        }
        if constexpr (std::is_same_v<T, glm::vec3>)
        {
            // A vector has to be an object with x, y and z; written as an array, holdPoint is
            // reported as "player.holdPoint.x".
            for (const char* part : {"x", "y", "z"})
                if (!object[name].is_object() || !object[name].contains(part))
                {
                    missing = full + "." + part;
                    return;
                }
        }
        else if constexpr (requires(T& r, PresenceCheck& c) { r.Visit(c); })
        {
            // The nested check refers to the sub-object in the document and to the same result
            // string, so a miss deep down ends the outer walk too.
            PresenceCheck nested(object[name], full, missing);
            value.Visit(nested);
        }
    }

private:
    const nlohmann::json& object;
    std::string path;
    std::string& missing;
};

}

template <class V>
void Tuning::HeadBob::Visit(V& v)
{
    v.Field("walkSpeed", walkSpeed, FieldLimits{0, 50});
    v.Field("walkAmountX", walkAmountX, FieldLimits{0, 0.5});
    v.Field("walkAmountY", walkAmountY, FieldLimits{0, 0.5});
    v.Field("sprintSpeed", sprintSpeed, FieldLimits{0, 50});
    v.Field("sprintAmountX", sprintAmountX, FieldLimits{0, 0.5});
    v.Field("sprintAmountY", sprintAmountY, FieldLimits{0, 0.5});
}

template <class V>
void Tuning::Footsteps::Visit(V& v)
{
    v.Field("walkInterval", walkInterval, FieldLimits{0.05, 5});
    v.Field("sprintInterval", sprintInterval, FieldLimits{0.05, 5});
    v.Field("rayLength", rayLength, FieldLimits{0.1, 10});
    v.Field("volume", volume, Limits::Unit);
}

template <class V>
void Tuning::Player::Visit(V& v)
{
    v.Field("walkSpeed", walkSpeed, FieldLimits{0.1, 20});
    v.Field("sprintSpeed", sprintSpeed, FieldLimits{0.1, 30});
    v.Field("eyeHeight", eyeHeight, FieldLimits{0.5, 2.5});
    v.Field("bodyRadius", bodyRadius, FieldLimits{0.1, 1});
    v.Field("bodyHeight", bodyHeight, FieldLimits{0.5, 3});
    v.Field("stepOffset", stepOffset, FieldLimits{0, 1});
    v.Field("slopeLimit", slopeLimit, FieldLimits{0, 89});
    v.Field("lookSensitivity", lookSensitivity, FieldLimits{0.01, 100});
    v.Field("lookSmoothing", lookSmoothing, FieldLimits{0.1, 1000});
    v.Field("fieldOfView", fieldOfView, FieldLimits{20, 120});
    v.Field("sprintFieldOfView", sprintFieldOfView, FieldLimits{20, 120});
    v.Field("fieldOfViewSpeed", fieldOfViewSpeed, FieldLimits{0, 100});
    v.Field("driverFieldOfView", driverFieldOfView, FieldLimits{20, 120});
    v.Field("holdPoint", holdPoint, FieldLimits{-2, 2});
    v.Field("headBob", headBob);
    v.Field("footsteps", footsteps);
}

template <class V>
void Tuning::Hand::Visit(V& v)
{
    v.Field("reach", reach, FieldLimits{0.5, 20});
    v.Field("throwForce", throwForce, FieldLimits{0, 10000});
}

template <class V>
void Tuning::Starter::Visit(V& v)
{
    v.Field("product", product);
    v.Field("unit", unit);
    v.Field("cartonPosition", cartonPosition, FieldLimits{-100, 100});
    v.Field("unitPosition", unitPosition, FieldLimits{-100, 100});
}

template <class V>
void Tuning::Visit(V& v)
{
    v.Field("player", player);
    v.Field("hand", hand);
    v.Field("starter", starter);
}

std::string Tuning::DefaultFile() { return Assets::Path("tuning.json"); }

bool Tuning::Load(const std::string& path, Tuning& out, std::string& error)
{
    auto text = Storage::ReadText(path);
    if (!text)
    {
        error = AssetReader::FileName(path) + ": the file could not be read";
        return false;
    }
    return Parse(*text, AssetReader::FileName(path), out, error);
}

bool Tuning::Parse(const std::string& text, const std::string& fileName, Tuning& out, std::string& error)
{
    // With exceptions switched off, bad syntax yields a discarded value, which is tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
    {
        error = fileName + ": not valid JSON";
        return false;
    }
    Tuning read;
    std::string missing;
    PresenceCheck presence(doc, "", missing);
    read.Visit(presence);
    if (!missing.empty())
    {
        error = fileName + ": field '" + missing + "' is missing";
        return false;
    }
    std::string fault;
    if (!JsonRecordReader::FromJson(doc, read, fault, true))
    {
        error = fileName + ": " + fault;
        return false;
    }
    // The presence check accepts "", so emptiness is tested here. When both names are empty, the
    // product is the one reported.
    if (read.starter.product.empty() || read.starter.unit.empty())
    {
        error = fileName + ": field '" + std::string(read.starter.product.empty() ? "starter.product" : "starter.unit") +
                "' is empty";
        return false;
    }
    // Every failure returns before this line, so a caller's earlier tuning survives a faulty file.
    out = std::move(read);
    return true;
}
