#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class FocusScope;

/// The keyboard and controller focus of a scene's screens (a scene service).
///
/// The candidates of a scope are the active, interactable Buttons and
/// Sliders below its object (not those below a nested scope) with a
/// non-empty screen rect. The top scope (see FocusScope) always has one of
/// them focused while it has any; the focused element wears the frame
/// "FocusFrame", a child made on first use. Moving picks, among the
/// candidates whose centre lies ahead in the pressed direction, the nearest
/// one in line (its extent across the move overlaps the focused one's: the
/// same row or column), or else the nearest within 60° of the direction
/// (distance along plus twice the distance across); a focused slider takes left and right
/// as steps of its value instead. Confirm clicks the focused button through
/// the pointer route (UIEventSystem::ClickElement), as a tap on it would.
class UIFocus : public SceneService
{
public:
    explicit UIFocus(Scene& scene);

    /// The focus of a scene (made on first use).
    static UIFocus& Of(Scene& scene) { return scene.Service<UIFocus>(); }

    /// The scope on top, or nullptr when no focusable screen is open.
    FocusScope* Top() const;
    /// True when the top scope keeps the game's device bindings from feeding.
    bool BlocksGameInput() const;
    /// The focused element of the top scope (after refreshing it), or nullptr.
    SceneObject* Focused();
    /// The candidates of a scope, in the order of the scene tree.
    std::vector<SceneObject*> Candidates(const FocusScope& scope) const;

    /// Moves the focus one step in a screen direction (x right, y up). Returns true when something changed.
    bool Move(glm::vec2 direction);
    /// Presses the focused button; false when nothing was pressed.
    bool Confirm();
    /// Runs the top scope's back action; false when there is no scope.
    bool Back();
    /// Gives the focus to an element of the top scope (a candidate); false otherwise.
    bool Focus(SceneObject& element);

    /// While set, the device keys do not work the focus (a screen waiting for
    /// a key to bind reads them itself).
    bool holdNavigation = false;
    /// Share of a slider's range one left or right step moves.
    float sliderStep = 0.1f;

    /// Called by FocusScope.
    void Push(FocusScope& scope);
    void Remove(FocusScope& scope);

private:
    void Refresh(FocusScope& scope);
    void ShowFrame(SceneObject* on);

    Scene& scene;
    std::vector<Ref<FocusScope>> stack;
    Ref<SceneObject> frame;
};
