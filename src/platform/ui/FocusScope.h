#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"

/// Makes a screen workable with the keyboard and a controller: while its
/// object is active, the buttons and sliders below it take a visible focus
/// that the arrows, the D-pad or the left stick move (see UIFocus). A screen
/// opts in with one line, `root.AddComponent<FocusScope>()`, and a second for
/// its back action: `scope.onBack.AddWired(...)`.
///
/// Scopes stack: the one enabled last is on top and alone takes the
/// navigation; when it closes, the one below gets its focus back where it was.
class FocusScope : public Component
{
public:
    /// Focused when the scope opens (when it is a candidate); otherwise the top-left candidate.
    Ref<SceneObject> initial;
    /// What the back button does on this screen (close it); nothing when empty.
    EventList<> onBack;
    /// While this scope is on top, the game's own device bindings (walking,
    /// use, ...) are not fed, so a menu's keys never move the player too.
    bool blocksGameInput = true;
    /// The element that has the focus, or empty.
    Ref<SceneObject> focused;
    /// The player has moved the focus since the scope opened (until then
    /// `initial` takes it as soon as it can be focused, e.g. once a pop-in has grown).
    bool moved = false;

    /// Joins the scene's focus stack on top; the focus goes to `initial`.
    void OnEnable() override;
    /// Leaves the focus stack (and hides the focus frame).
    void OnDisable() override;
};
