/*
 * Finds the UI object under a screen point and carries a pointer's gesture to it. Raycast picks
 * the topmost target, HandlerFor climbs from there to the object whose components take the event,
 * and Deliver calls them. PointerDown stores that object under the pointer id, PointerMove drags
 * the sliders on it, and PointerUp removes the entry and clicks only if the release routes back to
 * the same object. ClickElement sends a scripted press along the same path.
 */
#include "platform/ui/UIEventSystem.h"

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace
{
bool HasHandler(const SceneObject& obj)
{
    for (auto& c : obj.components())
        if (c->handlesPointer() && c->enabled() && !obj.isMarkedForDestroy()) return true;
    return false;
}

bool IsTarget(const SceneObject& obj)
{
    if (obj.GetComponent<Canvas>()) return false;  // the canvas itself never takes presses
    // An Image decides alone: with raycastTarget off, the object is skipped even if it also has a
    // pointer handler.
    if (const Image* img = obj.GetComponent<Image>())
    {
        if (!img->enabled() || !img->raycastTarget) return false;
    }
    else if (!HasHandler(obj))
        return false;
    return CanvasGroup::BlocksRaycastsOf(obj);
}
}

UIEventSystem::UIEventSystem(Scene& s) : scene(s) {}

SceneObject* UIEventSystem::Raycast(glm::vec2 p) const
{
    std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
    {
        std::vector<SceneObject*> objs = (*c)->ObjectsInDrawOrder();
        for (auto o = objs.rbegin(); o != objs.rend(); ++o)
            if (IsTarget(**o) && UIRect::ScreenRectOf(**o).Contains(p)) return *o;
    }
    return nullptr;
}

SceneObject* UIEventSystem::HandlerFor(SceneObject& hit)
{
    for (Transform* t = &hit.transform; t; t = t->parent())
    {
        if (HasHandler(t->gameObject())) return &t->gameObject();
        // The canvas object is tested for a handler before the climb stops, so it can receive
        // presses that land on its children.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

SceneObject* UIEventSystem::HandlerAt(glm::vec2 p) const
{
    SceneObject* hit = Raycast(p);
    return hit ? HandlerFor(*hit) : nullptr;
}

void UIEventSystem::Deliver(SceneObject& obj, PointerEvent& e, void (Component::*moment)(PointerEvent&))
{
    // This test comes after routing, so a group that is not interactable swallows the press
    // instead of letting it through to what lies beneath. PointerDown still returns the target
    // then.
    if (!obj.activeInHierarchy() || !CanvasGroup::InteractableOf(obj)) return;
    // The handlers are gathered as Refs before the first call, because a handler may add or
    // destroy components while the loop runs; each one is looked up again just before its turn.
    std::vector<Ref<Component>> handlers;
    for (auto& c : obj.components())
        if (c->handlesPointer()) handlers.emplace_back(c.get());
    e.target = &obj;
    for (auto& h : handlers)
    {
        Component* c = h.Get();
        if (c && c->enabled() && c->gameObject().activeInHierarchy()) (c->*moment)(e);
    }
}

SceneObject* UIEventSystem::PointerDown(glm::vec2 p, int pointerId, PointerButton button)
{
    SceneObject* target = HandlerAt(p);
    // Stored even when nothing was hit, so that an older press under the same id cannot turn into
    // a click later.
    presses[pointerId] = Press{Ref<SceneObject>(target), p};
    if (!target) return nullptr;
    PointerEvent e{p, p, pointerId, button, target};
    Deliver(*target, e, &Component::OnPointerDown);
    return target;
}

void UIEventSystem::PointerMove(glm::vec2 p, int pointerId)
{
    SceneObject* pressed = PressedObject(pointerId);
    if (!pressed || !CanvasGroup::InteractableOf(*pressed)) return;
    for (Slider* s : pressed->GetComponents<Slider>()) s->DragTo(p);
}

SceneObject* UIEventSystem::PointerUp(glm::vec2 p, int pointerId, PointerButton button)
{
    auto it = presses.find(pointerId);
    if (it == presses.end()) return nullptr;
    Press press = it->second;
    // The entry goes before any handler runs, so PressedObject no longer reports this press inside
    // them.
    presses.erase(it);
    SceneObject* pressed = press.target.Get();
    if (!pressed) return nullptr;
    PointerEvent e{p, press.position, pointerId, button, pressed};
    Deliver(*pressed, e, &Component::OnPointerUp);
    // The up handlers may have moved or hidden things: route the release afresh.
    if (!press.target || HandlerAt(p) != pressed) return nullptr;
    Deliver(*pressed, e, &Component::OnPointerClick);
    return pressed;
}

SceneObject* UIEventSystem::PressedObject(int pointerId) const
{
    auto it = presses.find(pointerId);
    return it == presses.end() ? nullptr : it->second.target.Get();
}

std::string UIEventSystem::WhyNotPressable(SceneObject& element) const
{
    if (!element.activeInHierarchy()) return "is not active";
    if (!element.GetComponentInParent<Canvas>()) return "is not below a canvas";
    SceneObject* expected = HandlerFor(element);
    if (!expected) return "takes no pointer input";
    SceneObject* hit = Raycast(UIRect::ScreenRectOf(element).Center());
    if (!hit) return "does not take presses here (no pointer target at its centre)";
    // Handlers are compared, not the objects hit: an image on a child of a button may be the
    // topmost target, yet the press still reaches the button.
    if (HandlerFor(*hit) != expected) return "is covered by " + hit->Path();
    return {};
}

bool UIEventSystem::ClickElement(SceneObject& element, std::string* why)
{
    auto refuse = [&](const std::string& reason) {
        if (why) *why = element.Path() + ": " + reason;
        return false;
    };
    if (std::string reason = WhyNotPressable(element); !reason.empty()) return refuse(reason);
    glm::vec2 centre = UIRect::ScreenRectOf(element).Center();
    PointerDown(centre, kScriptedPointerId);
    // This can fail even after the check above, for instance when a press handler hides or moves
    // the element.
    if (!PointerUp(centre, kScriptedPointerId)) return refuse("the press was not completed on it");
    return true;
}
