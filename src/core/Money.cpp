#include "core/Money.h"

#include <charconv>
#include <cmath>

std::string Money::Amount(float dollars)
{
    if (!std::isfinite(dollars)) return dollars != dollars ? "nan" : (dollars < 0 ? "-inf" : "inf");
    // The float's shortest decimal form (the digits that read back to it), then
    // two decimals rounded half away from zero on those digits: 0.125 is 0.13,
    // -0.625 is -0.63.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(dollars), std::chars_format::fixed);
    std::string digits(buffer, ec == std::errc() ? end : buffer);
    const size_t dot = digits.find('.');
    std::string whole = dot == std::string::npos ? digits : digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string cents = whole + fraction;  // the amount in cents, as decimal digits
    if (roundUp)
    {
        size_t i = cents.size();
        while (i > 0 && cents[i - 1] == '9') cents[--i] = '0';
        if (i == 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[i - 1];
    }
    const size_t first = cents.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    std::string out = cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
    if (out.front() == '.') out.insert(out.begin(), '0');
    // Leading zeros of the whole part ("00.50") cannot arise: to_chars writes none.
    return (dollars < 0 && !zero) ? "-" + out : out;
}

std::string Money::Label(float dollars) { return "$" + Amount(dollars); }

std::string Money::SpacedLabel(float dollars) { return "$ " + Amount(dollars); }
