#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;
class StoreUI;
class Text;

/// The tutorial inside the shop computer's menu (on the menu's object):
/// while the menu shows, the tutorial's banner and arrow, which would lie
/// over the catalogue, give way to a hint line in the menu with the banner's
/// text; and at the tutorial's order and buying steps the menu opens on the
/// one tab that step allows.
class StoreTutorialHint : public Component
{
public:
    Ref<StoreUI> storeUI;
    std::vector<Ref<SceneObject>> covered;  ///< tutorial screens that lie over the menu
    Ref<Text> bannerText;                   ///< the banner's label, copied into the hint
    Ref<Text> hint;                         ///< the menu's own hint line

    /// The menu shows: the step's tab, and the covering screens give way to the hint.
    void OnEnable() override;
    /// The menu goes: the screens it hid come back, unless a new tutorial step has begun meanwhile.
    void OnDisable() override;
    /// Writes the hint line (empty: no hint).
    void Show(const std::string& text);

private:
    std::vector<Ref<SceneObject>> hidden;
    int hiddenAtStep = -1;
};
