#pragma once
// The books a player keeps beside the game: every purchase at the price the
// screen showed before paying, every payment a customer made, and the
// products bought and delivered, each by day, in cents.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Ledger
{
public:
    /// How the end-of-day screen books a purchase.
    enum class Kind
    {
        Supplies,  ///< stock cartons
        Other,     ///< parcel boxes, crates, the van, expansion tiers
    };
    struct Entry
    {
        int day = 0;
        std::string what;
        int64_t cents = 0;
        Kind kind = Kind::Other;
    };

    /// A price as a label shows it ("$ 12.34", "Buy Van for\n$1500", "12.34"):
    /// the number after the last '$' (or the whole text), in cents.
    static std::optional<int64_t> Cents(const std::string& label);
    /// Cents as the end-of-day screen writes money: "$12.34", "$-3.10" with `dollar`, else "12.34".
    static std::string Label(int64_t cents, bool dollar = true);

    void Purchase(int day, const std::string& what, int64_t cents, Kind kind);
    void Payment(int day, const std::string& what, int64_t cents);
    void Bought(const std::string& product, int pieces) { bought[product] += pieces; }
    void Delivered(const std::string& product, int pieces) { delivered[product] += pieces; }

    /// Totals of the days `from` to `to` (0: from the first, to the last).
    int64_t Purchases(int from = 0, int to = 0) const;
    int64_t Purchases(int from, int to, Kind kind) const;
    int64_t Payments(int from = 0, int to = 0) const;
    int Customers(int from, int to) const;

    const std::vector<Entry>& purchases() const { return spent; }
    const std::vector<Entry>& payments() const { return paid; }
    const std::map<std::string, int>& productsBought() const { return bought; }
    const std::map<std::string, int>& productsDelivered() const { return delivered; }
    /// Every line, one per row, for a failure message.
    std::string Lines() const;

private:
    std::vector<Entry> spent;
    std::vector<Entry> paid;
    std::map<std::string, int> bought;
    std::map<std::string, int> delivered;
};
