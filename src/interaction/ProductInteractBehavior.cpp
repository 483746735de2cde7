#include "interaction/ProductInteractBehavior.h"

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "platform/scene/SceneObject.h"
#include "store/IProduct.h"
#include "store/Product.h"
#include "tutorial/TutorialManager.h"

void ProductInteractBehavior::OnCreate()
{
    InteractBehavior::OnCreate();
    product = GetComponent<IProduct>();
}

void ProductInteractBehavior::ShowDescription(bool show)
{
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return;
    ProductRef p = product ? product->GetProduct() : nullptr;
    if (!show || !p)
        ui->ItemDescription(false, "", 0, "");
    else
        ui->ItemDescription(true, p->productName, product->GetItemQuantity(), p->itemImage);
}

void ProductInteractBehavior::InteractionEvent()
{
    if (TutorialManager::IsRunning())
    {
        // The shelf and trash-can steps need the carton in hand: one that was
        // put down can be taken up again, or the tutorial could never go on.
        // Only the first and second carton steps advance with the pick-up.
        const bool takeUpAgain = TutorialManager::IsAt(TutorialStep::Shelf) || TutorialManager::IsAt(TutorialStep::TrashCan);
        const bool advances =
            TutorialManager::IsAt(TutorialStep::FirstCarton) || TutorialManager::IsAt(TutorialStep::SecondCarton);
        if (!advances && !takeUpAgain)
        {
            FPS_Constaints::newAlert.Raise("Complete Tutorial First");
            return;
        }
        if (!takeUpAgain) FPS_Constaints::generateTutorialStep.Raise();
    }
    OnDeselect();
    ShowDescription(false);
    FPS_Constaints::pickupObject.Raise(InteractState::PickedUp);
}
