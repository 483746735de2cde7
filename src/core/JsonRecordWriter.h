#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/FieldLimits.h"
#include "core/RecordPrint.h"

/// Field visitor that writes a record straight to JSON text: one object on
/// one line without spaces, every field in declaration order; floats in their
/// shortest form that reads back to the same float (as "0.1", "300.0");
/// vectors as {"x","y","z"}, rotations as {"x","y","z","w"}. What is written
/// can always be read back: a non-finite float is written as 0, and a number
/// outside its field's limits (the same limits the reader applies) as the
/// nearest end of the range; each is reported with its field's path. Texts
/// are escaped as JSON (invalid UTF-8 becomes U+FFFD).
class JsonRecordWriter
{
public:
    /// The texts of the elements of a record's own lists (a shop's units, its
    /// cartons) as last written, each with its element's print (RecordPrint)
    /// and its problems: an element whose print is unchanged at the same
    /// place in its list has the same text, which is then reused.
    struct ListCache
    {
        struct Element
        {
            std::string print;
            std::string text;
            std::vector<std::string> problems;
        };
        std::map<std::string, std::vector<Element>, std::less<>> lists;  ///< by field name
    };

    /// The record's text (anything with a Visit member); `sizeHint` is the
    /// expected length (the last text of the same file), so the text grows
    /// once. With a `cache`, the elements of the record's own lists are
    /// taken from it when unchanged, and it is brought up to date.
    template <class R>
    static std::string Write(const R& record, std::vector<std::string>& problems, size_t sizeHint = 256,
                             ListCache* cache = nullptr)
    {
        std::string text;
        text.reserve(sizeHint + sizeHint / 8);
        JsonRecordWriter w(text, problems, nullptr, "", -1);
        w.cache = cache;
        w.Begin();
        // Visit only reads through the writer; the record is not changed.
        const_cast<R&>(record).Visit(w);
        w.End();
        return text;
    }

    /// Writes one field (records call these from Visit), numbers kept within `limits`.
    void Field(const char* name, bool& v, FieldLimits = Limits::Any);
    void Field(const char* name, int& v, FieldLimits limits = Limits::Any);
    void Field(const char* name, std::string& v, FieldLimits = Limits::Any);
    void Field(const char* name, float& v, FieldLimits limits = Limits::Any);
    void Field(const char* name, glm::vec3& v, FieldLimits limits = Limits::Coordinate);
    void Field(const char* name, glm::quat& v, FieldLimits limits = Limits::QuaternionPart);

    template <class R>
        requires requires(R r, JsonRecordWriter& w) { r.Visit(w); }
    void Field(const char* name, R& nested)
    {
        Key(name);
        JsonRecordWriter w(out, problems, this, name, -1);
        w.Begin();
        nested.Visit(w);
        w.End();
    }

    template <class R>
    void Field(const char* name, std::vector<R>& list)
    {
        Key(name);
        out += '[';
        if (cache)
        {
            CachedElements(cache->lists[name], name, list);
            out += ']';
            return;
        }
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (i) out += ',';
            JsonRecordWriter w(out, problems, this, name, static_cast<long>(i));
            w.Begin();
            list[i].Visit(w);
            w.End();
        }
        out += ']';
    }

    /// The double whose shortest text is the float's shortest text (so it
    /// prints as "0.1", not "0.10000000149011612").
    static double ShortestDouble(float f);
    /// Appends a float as its file text (finite values only).
    static void AppendNumber(std::string& out, float v);
    /// Appends a text as a JSON string.
    static void AppendString(std::string& out, const std::string& v);

private:
    template <class R>
    void CachedElements(std::vector<ListCache::Element>& cached, const char* name, std::vector<R>& list)
    {
        cached.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (i) out += ',';
            ListCache::Element& e = cached[i];
            std::string print = RecordPrint::Of(list[i], e.print.size());
            if (e.print.empty() || print != e.print)
            {
                e.print = std::move(print);
                e.text.clear();
                e.problems.clear();
                JsonRecordWriter w(e.text, e.problems, this, name, static_cast<long>(i));
                w.Begin();
                list[i].Visit(w);
                w.End();
            }
            out += e.text;
            problems.insert(problems.end(), e.problems.begin(), e.problems.end());
        }
    }

    JsonRecordWriter(std::string& out, std::vector<std::string>& problems, const JsonRecordWriter* parent,
                     const char* name, long index)
        : out(out), problems(problems), parent(parent), name(name), index(index)
    {
    }
    void Begin() { out += '{'; }
    void End() { out += '}'; }
    void Key(const char* key);
    void Number(const char* key, float v, FieldLimits limits, const char* part = nullptr);
    std::string FieldPath(const char* key, const char* part) const;
    /// A vector or rotation as an object of named number fields, in order.
    void Components(const char* key, const float* values, const char* const* names, int count, FieldLimits limits);
    /// The dotted path of this object ("boxes[2].position"), built only for reports.
    std::string Path() const;

    std::string& out;
    std::vector<std::string>& problems;
    const JsonRecordWriter* parent;
    const char* name;
    long index;
    bool first = true;
    ListCache* cache = nullptr;  ///< the top-level writer's, when its lists are cached
};
