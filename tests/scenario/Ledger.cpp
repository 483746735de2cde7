/*
 * Turns price text into whole cents and back, and totals a run's purchases and payments. Both
 * lists only grow, in call order, and each total walks its whole list afresh, so nothing cached
 * can go stale. Amounts stay integers throughout, which keeps sums exact to the cent.
 */
#include "Ledger.h"

#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

std::optional<int64_t> Ledger::Cents(const std::string& label)
{
    const size_t dollar = label.rfind('$');
    size_t i = dollar == std::string::npos ? 0 : dollar + 1;
    while (i < label.size() && label[i] == ' ') ++i;
    // The sign is looked for after the '$', matching what Label writes: "$-3.10" reads back as
    // -310.
    bool negative = false;
    if (i < label.size() && label[i] == '-')
    {
        negative = true;
        ++i;
    }
    int64_t whole = 0;
    size_t digits = 0;
    for (; i < label.size() && std::isdigit(static_cast<unsigned char>(label[i])); ++i, ++digits)
        whole = whole * 10 + (label[i] - '0');
    if (digits == 0) return std::nullopt;
    int64_t cents = 0;
    if (i < label.size() && label[i] == '.')
    {
        ++i;
        int places = 0;
        // Stops after two decimals and leaves the rest unread, so "1.999" gives 199, cut rather
        // than rounded.
        for (; i < label.size() && std::isdigit(static_cast<unsigned char>(label[i])) && places < 2; ++i, ++places)
            cents = cents * 10 + (label[i] - '0');
        // A lone decimal means tenths: "12.5" reads 5, becomes 50, and gives 1250.
        if (places == 1) cents *= 10;
    }
    const int64_t value = whole * 100 + cents;
    return negative ? -value : value;
}

std::string Ledger::Label(int64_t cents, bool dollar)
{
    // Splitting the absolute value keeps the minus out of both parts; -5 would otherwise lose its
    // sign in the whole part, 0, where "$-0.05" is wanted.
    const int64_t a = std::llabs(cents);
    return fmt::format("{}{}{}.{:02}", dollar ? "$" : "", cents < 0 ? "-" : "", a / 100, a % 100);
}

void Ledger::Purchase(int day, const std::string& what, int64_t cents, Kind kind) { spent.push_back({day, what, cents, kind}); }

void Ledger::Payment(int day, const std::string& what, int64_t cents) { paid.push_back({day, what, cents, Kind::Other}); }

namespace
{
// Both ends are inclusive and 0 leaves that end open: from 0 to 3 takes days up to and including
// 3.
bool Within(int day, int from, int to) { return (from == 0 || day >= from) && (to == 0 || day <= to); }
}

int64_t Ledger::Purchases(int from, int to) const
{
    int64_t sum = 0;
    for (const Entry& e : spent) sum += Within(e.day, from, to) ? e.cents : 0;
    return sum;
}

int64_t Ledger::Purchases(int from, int to, Kind kind) const
{
    int64_t sum = 0;
    for (const Entry& e : spent) sum += Within(e.day, from, to) && e.kind == kind ? e.cents : 0;
    return sum;
}

int64_t Ledger::Payments(int from, int to) const
{
    int64_t sum = 0;
    for (const Entry& e : paid) sum += Within(e.day, from, to) ? e.cents : 0;
    return sum;
}

int Ledger::Customers(int from, int to) const
{
    int n = 0;
    // Counts payments, not distinct names, so two payments with the same text count twice.
    for (const Entry& e : paid) n += Within(e.day, from, to) ? 1 : 0;
    return n;
}

std::string Ledger::Lines() const
{
    std::string out;
    for (const Entry& e : spent) out += fmt::format("day {} paid {} for {}\n", e.day, Label(e.cents), e.what);
    for (const Entry& e : paid) out += fmt::format("day {} got {} for {}\n", e.day, Label(e.cents), e.what);
    return out;
}
