/*
 * Keeps a fixed table of 32 layer names and translates between names, layer numbers and bit masks.
 */
#include "platform/scene/Layers.h"

LayerTable::LayerTable() { names[0] = "Default"; }

void LayerTable::Set(int index, std::string name)
{
    if (index >= 0 && index < 32) names[static_cast<size_t>(index)] = std::move(name);
}

int LayerTable::NameToLayer(const std::string& name) const
{
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const
{
    static const std::string none;
    return (layer >= 0 && layer < 32) ? names[static_cast<size_t>(layer)] : none;
}

LayerMask LayerTable::GetMask(const std::vector<std::string>& list) const
{
    uint32_t v = 0;
    for (auto& n : list)
    {
        int l = NameToLayer(n);
        // Layers 0 and 3 give 1 | 8 = 9.
        if (l >= 0) v |= 1u << l;
    }
    return LayerMask(v);
}
