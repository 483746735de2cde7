/*
 * Decodes byte by byte, taking the sequence length from the lead byte and checking the result
 * before accepting it.
 */
#include "platform/render/ui/Utf8.h"

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    // Each code point consumes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs this length; it rejects overlong forms such as C0 80,
        // which would decode to 0.
        char32_t minimum = 0;
        if (b0 < 0x80) { cp = b0; }
        else if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
        else { out.push_back(replacement); ++i; continue; }

        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k)
        {
            if (i + static_cast<size_t>(k) >= text.size()) { ok = false; break; }
            auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) { ok = false; break; }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok && extra > 0 && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // Only the lead byte is skipped, so a valid character right after a broken sequence is
        // kept.
        if (!ok) { out.push_back(replacement); ++i; continue; }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}
