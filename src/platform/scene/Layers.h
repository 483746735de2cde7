#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// A set of layers as bits: layer n is bit 1 << n.
struct LayerMask
{
    uint32_t value = 0;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t v) : value(v) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    bool operator==(const LayerMask&) const = default;
};

/// The scene's 32 named layers. Layer 0 is "Default".
class LayerTable
{
public:
    LayerTable();
    /// Names layer `index` (0–31).
    void Set(int index, std::string name);
    /// The layer number for a name, or -1.
    int NameToLayer(const std::string& name) const;
    const std::string& LayerToName(int layer) const;
    /// Mask of the named layers; unknown names are left out.
    LayerMask GetMask(const std::vector<std::string>& names) const;

private:
    std::array<std::string, 32> names;
};
