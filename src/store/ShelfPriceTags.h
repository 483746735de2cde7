#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ShelvingSystem;
class SceneObject;

/// The price tags on the front edges of a shelving unit's levels: each
/// claimed level shows its product's name and sale price; a free level shows
/// none. Tags follow claims, releases and price changes within a frame.
class ShelfPriceTags : public Component
{
public:
    /// Tag size in metres (width, height) and its place below a level's surface.
    static constexpr float kWidth = 0.2f, kHeight = 0.07f, kBelowSurface = 0.04f;

    Ref<ShelvingSystem> shelving;
    /// How far in front of a level's origin (along its local +z, metres) the tag hangs.
    float frontOffset = 0.2f;

    /// The text a level's tag shows ("" for a free level): name, a line break, price.
    static std::string TagText(const std::string& productName, float price);
    /// The tag object of level `index`, or none when that level shows no tag.
    SceneObject* TagOf(int index) const;

    void OnUpdate() override;

private:
    void Show(int index, const std::string& text);

    std::vector<std::string> shown;
    std::vector<Ref<SceneObject>> tags;
};
