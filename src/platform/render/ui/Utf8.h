#pragma once
#include <string>
#include <string_view>

/// UTF-8 decoding for text drawing.
class Utf8
{
public:
    /// The code point used for malformed input.
    static constexpr char32_t replacement = 0xFFFD;

    /// Decodes UTF-8 into code points; a malformed or truncated sequence
    /// yields one U+FFFD and decoding resumes at the next byte.
    static std::u32string Decode(std::string_view text);
};
