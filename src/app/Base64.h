#pragma once
#include <optional>
#include <string>

/// Standard base64 (RFC 4648, with padding), for bytes kept in JSON texts.
class Base64
{
public:
    /// The bytes as base64 text.
    static std::string Encode(const std::string& bytes);
    /// The bytes of a base64 text, or nothing when it is not one.
    static std::optional<std::string> Decode(const std::string& text);
};
