#pragma once
#include <string>

#include <glm/glm.hpp>

class Scene;
class SceneObject;
class Text;
class Image;
class Button;

/// A HUD like the game's, built from the UI model for drawing checks: top
/// bar with cash, day and time; the alert banner; the item description; the
/// context buttons (one pressed, one not interactable); the walking controls;
/// the shop button; the crosshair; a radial fill.
struct SampleHud
{
    SceneObject* canvas = nullptr;
    Text* cashText = nullptr;
    Text* hintText = nullptr;   ///< the smallest text on the HUD
    Image* useButton = nullptr;
    Image* pressedButton = nullptr;
    Image* greyedButton = nullptr;
    Image* radial = nullptr;

    /// Builds it under a new root canvas.
    static SampleHud Build(Scene& scene);
    /// Adds a UI object pinned at `anchor` (also its pivot) of its parent.
    static SceneObject& Element(Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 position);
};
