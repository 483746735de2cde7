#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

/// Reads the fields of an authored file (assets/*.json) one by one, each
/// checked against its kind and range. The first fault is kept, as
/// "FILE: field 'PATH' WHY" (without "FILE: " when no file name is given),
/// and every later read does nothing, so a reader is a plain list of reads
/// followed by one `ok()`.
class AssetReader
{
public:
    using json = nlohmann::json;

    /// A reader that reports into `error` (cleared here), naming `fileName`.
    AssetReader(std::string fileName, std::string& error);

    /// The file name of `path` without its folders ("tuning.json").
    static std::string FileName(const std::string& path);
    /// Reads `path` whole as one JSON object; nothing, with "FILE: ..." in
    /// `error`, when it cannot be read or is not a JSON object.
    static std::optional<json> ReadObject(const std::string& path, std::string& error);

    /// The object field `name` of `j`, or null (a fault) when it is missing or not an object.
    const json* Object(const json& j, const char* name);
    /// The list field `name` of `j` with at least `least` entries, or null (a fault).
    const json* Array(const json& j, const char* name, size_t least);
    /// Refuses any field of `j` that is not in `known` ("is not a known field").
    void Only(const json& j, std::initializer_list<const char*> known);
    /// A true/false field.
    void Bool(const json& j, const char* name, bool& out);
    /// A number field from `lo` to `hi`.
    void Number(const json& j, const char* name, float& out, double lo, double hi);
    void Number(const json& j, const char* name, double& out, double lo, double hi);
    /// A whole-number field from `lo` to `hi`.
    void Int(const json& j, const char* name, int& out, int lo, int hi);
    void Int(const json& j, const char* name, int64_t& out, int64_t lo, int64_t hi);
    /// A text field that is not empty.
    void Text(const json& j, const char* name, std::string& out);
    /// A text entry (of a list) that is not empty; `where` names it ("lastNames[0]").
    void TextEntry(const json& j, const std::string& where, std::string& out);
    /// A colour field "#RRGGBB", as 0xRRGGBB.
    void Colour(const json& j, const char* name, unsigned& out);
    /// A point [x, y, z] in metres; `where` names it ("points[2]").
    void Point(const json& j, const std::string& where, glm::vec3& out);

    /// Records a fault of the field `name` (under the current prefix), unless one is kept already.
    void Fail(const std::string& name, const std::string& why);
    /// Whether no read has failed so far.
    bool ok() const { return error.empty(); }

    /// Prefixed to every field name in a fault, e.g. "walk." or "addresses[3].".
    std::string prefix;

private:
    bool Has(const json& j, const char* name);
    static std::string Num(double v);

    std::string file;
    std::string& error;
};
