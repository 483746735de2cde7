/*
 * Packs bytes three at a time into a 24-bit number and cuts it into four 6-bit letters, or
 * reverses this. Value is the inverse of `kAlphabet`, with -1 for any other character.
 */
#include "app/Base64.h"

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}

std::string Base64::Encode(const std::string& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A group of n bytes gives n + 1 letters and '=' for the rest: "Ma" has n = 2 and becomes
        // "TWE=".
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63u] : '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(const std::string& text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        int pad = 0;
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k)
        {
            const char c = text[i + k];
            // '=' counts as padding only in the last two places of the final group; elsewhere
            // Value rejects it.
            if (c == '=' && last && k >= 2)
            {
                ++pad;
                v <<= 6;
                continue;
            }
            const int d = Value(c);
            // A letter after padding is refused, as in "TQ=A".
            if (d < 0 || pad > 0) return std::nullopt;
            v = (v << 6) | static_cast<unsigned>(d);
        }
        // Each '=' drops one byte: "TWE=" has pad 1 and yields the two bytes "Ma".
        for (int k = 0; k < 3 - pad; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 255u);
    }
    return out;
}
