#pragma once
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PointerEvent.h"

/// Routes pointer presses on the screen to the UI elements (a scene service:
/// `scene.Service<UIEventSystem>()`).
///
/// The route at a screen point: walk the root canvases from the top one down
/// and their objects in reverse draw order; the first object that is a
/// pointer target and whose rect contains the point is hit. A pointer target
/// is an active object with a UIRect-resolved rect that has an enabled Image
/// with raycastTarget, or — when it has no Image — an enabled component
/// handling pointer moments (a Button, a Slider, or any component overriding
/// OnPointerDown/Up/Click); a canvas group with blocksRaycasts false above it
/// removes it from the route. From the hit object the event goes to the
/// nearest object at or above it that has an enabled pointer-handling
/// component, and every such component on it is called. When a canvas group
/// above that object is not interactable, nothing is called (the press is
/// still swallowed there). A hit with no handler above it swallows the press.
///
/// A click is a press and a release of the same pointer whose routes both
/// reach the same object: that object gets OnPointerUp then OnPointerClick.
/// A release elsewhere gives the pressed object OnPointerUp only.
class UIEventSystem : public SceneService
{
public:
    explicit UIEventSystem(Scene& scene);

    /// The topmost pointer target at a screen point (pixels), or nullptr.
    SceneObject* Raycast(glm::vec2 screenPos) const;
    /// The object a press at this screen point would be delivered to, or nullptr.
    SceneObject* HandlerAt(glm::vec2 screenPos) const;
    /// True when a press at this point would land on the UI (delivered or swallowed).
    bool IsPointerOverUI(glm::vec2 screenPos) const { return Raycast(screenPos) != nullptr; }

    /// A pointer goes down at `screenPos`; returns the object that received OnPointerDown, or nullptr.
    SceneObject* PointerDown(glm::vec2 screenPos, int pointerId = 0, PointerButton button = PointerButton::Left);
    /// The pointer moves while held: a pressed Slider follows it.
    void PointerMove(glm::vec2 screenPos, int pointerId = 0);
    /// The pointer goes up at `screenPos`; returns the object that was clicked, or nullptr.
    SceneObject* PointerUp(glm::vec2 screenPos, int pointerId = 0, PointerButton button = PointerButton::Left);
    /// The object the pointer pressed and has not released yet, or nullptr.
    SceneObject* PressedObject(int pointerId = 0) const;

    /// Presses `element` the way a player would: down, up and click at the
    /// centre of its screen rect through the route above. Refuses, without
    /// pressing anything, when the element is inactive, takes no pointer
    /// input, or the route at its centre reaches another object (something
    /// covers it); `why` then receives a one-line reason. A route that reaches
    /// the element counts as pressed even if a non-interactable button then
    /// does nothing.
    bool ClickElement(SceneObject& element, std::string* why = nullptr);
    /// Why a press at the element's centre would not reach it (the reasons
    /// above), or an empty text when it would.
    std::string WhyNotPressable(SceneObject& element) const;

    /// The pointer id ClickElement uses, apart from the mouse and the touches.
    static constexpr int kScriptedPointerId = -1;

private:
    struct Press
    {
        Ref<SceneObject> target;
        glm::vec2 position{0.0f};
    };
    static SceneObject* HandlerFor(SceneObject& hit);
    static void Deliver(SceneObject& obj, PointerEvent& e, void (Component::*moment)(PointerEvent&));

    Scene& scene;
    std::map<int, Press> presses;
};
