/*
 * Keeps a stack of focus scopes, works out which element of the topmost usable one holds the
 * focus, and hangs a single shared frame object under that element. Candidates are gathered afresh
 * from the scene tree on every query instead of being cached, so an element that was hidden or
 * disabled drops out at the next refresh. Focused() refreshes the top scope before it answers, and
 * Move and Confirm start from it. The chosen element and the moved flag live in each scope, not
 * here, so a covered scope keeps its own choice while another lies above it.
 */
#include "platform/ui/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"

namespace
{
glm::vec2 Centre(const SceneObject& o)
{
    const UIBox b = UIRect::ScreenRectOf(o);
    return (b.min + b.max) * 0.5f;
}

bool Focusable(const SceneObject& o)
{
    if (const Button* b = o.GetComponent<Button>(); b && b->enabled() && b->IsInteractable()) return true;
    if (const Slider* s = o.GetComponent<Slider>(); s && s->enabled() && s->IsInteractable()) return true;
    return false;
}

// Walks the tree depth first. An inactive child or one with a nested scope is skipped with its
// whole subtree, even if that nested scope is disabled, since its enabled state is not tested. The
// children of a focusable element are searched too.
void Collect(const Transform& t, const FocusScope& scope, std::vector<SceneObject*>& out)
{
    for (int i = 0; i < t.childCount(); ++i)
    {
        SceneObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (const FocusScope* nested = child.GetComponent<FocusScope>(); nested && nested != &scope) continue;
        if (Focusable(child))
        {
            const UIBox b = UIRect::ScreenRectOf(child);
            // Drops elements that have no area to show a frame on, including those not below a
            // canvas, whose rect is all zero.
            if (b.max.x > b.min.x && b.max.y > b.min.y) out.push_back(&child);
        }
        Collect(child.transform, scope, out);
    }
}
}

UIFocus::UIFocus(Scene& s) : scene(s) {}

FocusScope* UIFocus::Top() const
{
    // Unusable scopes are passed over but stay on the stack, so one that is enabled again returns
    // at its old place.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (FocusScope* f = it->Get(); f && f->enabled() && f->gameObject().activeInHierarchy()) return f;
    return nullptr;
}

bool UIFocus::BlocksGameInput() const
{
    FocusScope* top = Top();
    return top && top->blocksGameInput;
}

std::vector<SceneObject*> UIFocus::Candidates(const FocusScope& scope) const
{
    std::vector<SceneObject*> out;
    Collect(scope.gameObject().transform, scope, out);
    return out;
}

void UIFocus::Push(FocusScope& scope)
{
    // Taking the scope out first keeps it on the stack at most once; pushing it again lifts it to
    // the top.
    Remove(scope);
    stack.emplace_back(&scope);
    scope.focused = scope.initial;
    scope.moved = false;
    Refresh(scope);
}

void UIFocus::Remove(FocusScope& scope)
{
    // Also purges refs that have become empty. Top() must be asked after this, or it could still
    // return the scope being removed.
    std::erase_if(stack, [&](const Ref<FocusScope>& r) { return !r || r.Get() == &scope; });
    if (FocusScope* top = Top())
        Refresh(*top);
    else
        ShowFrame(nullptr);
}

void UIFocus::Refresh(FocusScope& scope)
{
    const std::vector<SceneObject*> candidates = Candidates(scope);
    auto isCandidate = [&](SceneObject* o) { return o && std::find(candidates.begin(), candidates.end(), o) != candidates.end(); };
    // Until the player moves, the initial element wins at every refresh, so it takes the focus
    // back from a fallback as soon as it becomes a candidate.
    if (!scope.moved && isCandidate(scope.initial.Get())) scope.focused = scope.initial;
    SceneObject* f = scope.focused.Get();
    if (!isCandidate(f))
    {
        f = nullptr;
        // The top-left candidate: highest first, then leftmost.
        float best = std::numeric_limits<float>::max();
        for (SceneObject* c : candidates)
        {
            const glm::vec2 p = Centre(*c);
            // The lowest score wins, and one pixel of height is worth four pixels to the left.
            // Centres (100, 500) and (300, 600) score -1900 and -2100, so the second is chosen.
            const float score = -p.y * 4.0f + p.x;
            if (score < best)
            {
                best = score;
                f = c;
            }
        }
        // With no candidates this clears the scope's focus, and the frame is hidden below.
        scope.focused = Ref<SceneObject>(f);
    }
    ShowFrame(f);
}

SceneObject* UIFocus::Focused()
{
    FocusScope* top = Top();
    if (!top) return nullptr;
    Refresh(*top);
    return top->focused.Get();
}

bool UIFocus::Focus(SceneObject& element)
{
    FocusScope* top = Top();
    if (!top) return false;
    const std::vector<SceneObject*> candidates = Candidates(*top);
    if (std::find(candidates.begin(), candidates.end(), &element) == candidates.end()) return false;
    top->focused = Ref<SceneObject>(&element);
    // Without this the next Refresh would return the focus to the scope's initial element.
    top->moved = true;
    ShowFrame(&element);
    return true;
}

bool UIFocus::Move(glm::vec2 direction)
{
    SceneObject* from = Focused();
    FocusScope* top = Top();
    // The length test also keeps a zero vector away from normalize.
    if (!from || !top || glm::length(direction) < 1e-4f) return false;
    direction = glm::normalize(direction);
    if (Slider* slider = from->GetComponent<Slider>(); slider && std::abs(direction.x) > std::abs(direction.y))
    {
        const float before = slider->value;
        slider->SetNormalizedValue(slider->normalizedValue() + (direction.x > 0 ? sliderStep : -sliderStep));
        // A step that leaves the value unchanged returns false; it does not pass the focus on to a
        // neighbour.
        return slider->value != before;
    }
    const UIBox fromBox = UIRect::ScreenRectOf(*from);
    const glm::vec2 origin = (fromBox.min + fromBox.max) * 0.5f;
    const bool across = std::abs(direction.x) >= std::abs(direction.y);
    // Elements in line (their extent across the move overlaps this one's) come
    // first, the nearest of them; otherwise the nearest within 60° of the direction.
    SceneObject* best = nullptr;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (SceneObject* c : Candidates(*top))
    {
        if (c == from) continue;
        const UIBox box = UIRect::ScreenRectOf(*c);
        const glm::vec2 d = (box.min + box.max) * 0.5f - origin;
        const float along = glm::dot(d, direction);
        if (along <= 0.5f) continue;
        // The size of the 2D cross product with a unit direction is the distance off the line of
        // movement, in pixels.
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        const bool inLine = across ? box.min.y < fromBox.max.y && fromBox.min.y < box.max.y
                                   : box.min.x < fromBox.max.x && fromBox.min.x < box.max.x;
        // 1.74 is about the tangent of 60°.
        if (!inLine && sideways > along * 1.74f) continue;
        const float score = inLine ? along : along + 2.0f * sideways;
        // Being in line outranks any score. An element 100 ahead and 50 aside, out of line, scores
        // 200, yet loses to one in line at 300.
        if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore))
        {
            bestScore = score;
            best = c;
            bestInLine = inLine;
        }
    }
    if (!best) return false;
    top->focused = Ref<SceneObject>(best);
    top->moved = true;
    ShowFrame(best);
    return true;
}

bool UIFocus::Confirm()
{
    SceneObject* f = Focused();
    if (!f || !f->GetComponent<Button>()) return false;
    return scene.Service<UIEventSystem>().ClickElement(*f, nullptr);
}

bool UIFocus::Back()
{
    FocusScope* top = Top();
    if (!top) return false;
    top->onBack.Invoke();
    return true;
}

void UIFocus::ShowFrame(SceneObject* on)
{
    SceneObject* f = frame.Get();
    if (!on)
    {
        if (f) f->SetActive(false);
        return;
    }
    if (!f)
    {
        f = &scene.CreateObject("FocusFrame", on);
        UIRect& rect = f->AddComponent<UIRect>();
        rect.Stretch();
        // Added to the stretched size, this makes the frame stand out 9 reference pixels past each
        // edge with the default centred pivot.
        rect.sizeDelta = {18.0f, 18.0f};
        Image& img = f->AddComponent<Image>();
        img.sprite = "FocusFrame";
        img.color = {1.0f, 0.86f, 0.35f, 1.0f};
        // The frame covers the element, so it must not catch the pointer in its place.
        img.raycastTarget = false;
        frame = Ref<SceneObject>(f);
    }
    else if (&f->transform.parent()->gameObject() != on)
        f->transform.SetParent(&on->transform, false);
    // Last among the element's children, so it is drawn over the element's own pieces.
    f->transform.SetSiblingIndex(on->transform.childCount() - 1);
    f->SetActive(true);
}
