#pragma once
#include <cstddef>
#include <vector>

class Collider;

/// Keeps the set of touching trigger pairs from one step to the next and
/// delivers OnTriggerEnter / OnTriggerStay / OnTriggerExit to every
/// component on both objects.
class TriggerTracker
{
public:
    struct Pair
    {
        Collider* a;
        Collider* b;
        bool operator==(const Pair&) const = default;
    };

    /// Orders a pair so that the same two colliders always make the same pair.
    static Pair Make(Collider* x, Collider* y);
    /// Diffs this step's touching pairs with the last step's; delivers, in
    /// order: exits (old order), enters and stays (in the order given).
    void Update(const std::vector<Pair>& touching);
    /// A collider leaves the world: exits for its pairs, delivered now.
    void Forget(Collider& c);
    /// Drops every pair without delivering anything.
    void Clear() { current.clear(); }
    size_t pairCount() const { return current.size(); }

private:
    std::vector<Pair> current;
};
