/*
 * Trades the tutorial screens for a hint line while the menu's object is enabled, and trades them
 * back on disable. OnEnable records which screens it switched off and at which step, and OnDisable
 * depends on both records.
 */
#include "shop/StoreTutorialHint.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "shop/StoreUI.h"
#include "tutorial/TutorialManager.h"

void StoreTutorialHint::OnEnable()
{
    // Emptied first, because the banner's text is copied below only into a hint that is still
    // empty.
    Show("");
    if (!TutorialManager::IsRunning()) return;
    const int step = TutorialManager::instance->currentTutorialStep;
    if (StoreUI* ui = storeUI.Get())
    {
        if (TutorialManager::IsAt(TutorialStep::FirstOrder)) ui->OpenPanel(0);
        if (TutorialManager::IsAt(TutorialStep::BuyStock)) ui->OpenPanel(1);
    }
    hidden.clear();
    hiddenAtStep = step;
    // Only screens active now are listed, so OnDisable does not switch on one that was already
    // off.
    for (const Ref<SceneObject>& o : covered)
        if (SceneObject* s = o.Get(); s && s->activeSelf())
        {
            hidden.push_back(o);
            s->SetActive(false);
        }
    if (Text* banner = bannerText.Get(); banner && !hidden.empty() && hint && hint->text.empty()) Show(banner->text);
}

void StoreTutorialHint::OnDisable()
{
    // A step begun while the menu showed has set its own screens: they stay as it left them.
    if (TutorialManager::IsRunning() && TutorialManager::instance->currentTutorialStep == hiddenAtStep)
        for (const Ref<SceneObject>& o : hidden)
            if (SceneObject* s = o.Get()) s->SetActive(true);
    hidden.clear();
}

void StoreTutorialHint::Show(const std::string& text)
{
    if (Text* t = hint.Get()) t->text = text;
}
