#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// Names of an enumeration's members, by value from 0. Specialise with
///   template <> struct EnumNames<E> { static constexpr std::array<std::string_view, N> names{...}; };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

/// The member name of a value, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value)
{
    auto i = static_cast<size_t>(value);
    const auto& names = EnumNames<E>::names;
    if (static_cast<long long>(value) >= 0 && i < names.size()) return std::string(names[i]);
    return std::to_string(static_cast<long long>(value));
}

/// The value of a member name, if the enumeration has it.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name)
{
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

/// True when the value is one of the enumeration's members.
template <NamedEnum E>
bool EnumIsDefined(E value)
{
    auto v = static_cast<long long>(value);
    return v >= 0 && v < static_cast<long long>(EnumNames<E>::names.size());
}
