#pragma once
#include <cstring>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/FieldLimits.h"

/// Field visitor that lays a record's values out as raw bytes: every number
/// by its bits, every text and list with its length first. Two records with
/// the same print have the same file text (the text is made from the values
/// alone), so a print tells cheaply whether a record has changed since its
/// text was last written, without making the text.
class RecordPrint
{
public:
    /// The record's print (anything with a Visit member); `sizeHint` is the
    /// expected length (the last print of the same record).
    template <class R>
    static std::string Of(const R& record, size_t sizeHint = 64)
    {
        std::string bytes;
        bytes.reserve(sizeHint);
        RecordPrint p(bytes);
        // Visit only reads through the visitor; the record is not changed.
        const_cast<R&>(record).Visit(p);
        return bytes;
    }

    /// Adds one field's value (records call these from Visit).
    void Field(const char*, bool& v, FieldLimits = Limits::Any) { bytes += v ? '\1' : '\0'; }
    void Field(const char*, int& v, FieldLimits = Limits::Any) { Raw(&v, sizeof v); }
    void Field(const char*, float& v, FieldLimits = Limits::Any) { Raw(&v, sizeof v); }
    void Field(const char*, std::string& v, FieldLimits = Limits::Any)
    {
        Length(v.size());
        bytes += v;
    }
    void Field(const char*, glm::vec3& v, FieldLimits = Limits::Any) { Raw(&v.x, 3 * sizeof(float)); }
    void Field(const char*, glm::quat& v, FieldLimits = Limits::Any)
    {
        const float parts[] = {v.x, v.y, v.z, v.w};
        Raw(parts, sizeof parts);
    }

    template <class R>
        requires requires(R r, RecordPrint& p) { r.Visit(p); }
    void Field(const char*, R& nested)
    {
        nested.Visit(*this);
    }

    template <class R>
    void Field(const char*, std::vector<R>& list)
    {
        Length(list.size());
        for (R& element : list) Field("", element);
    }

private:
    explicit RecordPrint(std::string& bytes) : bytes(bytes) {}
    void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
    void Length(size_t n)
    {
        const unsigned long long len = n;
        Raw(&len, sizeof len);
    }

    std::string& bytes;
};
