#include "interaction/ProductInteractBehavior.h"

#include "core/FPS_Constaints.h"
#include "core/TutorialGate.h"
#include "core/UIManager.h"
#include "platform/scene/SceneObject.h"
#include "store/IProduct.h"
#include "store/Product.h"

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
    if (TutorialGate::TutorialRunning())
    {
        const int step = TutorialGate::CurrentTutorialStep();
        // Steps 2 and 3 need the carton in hand (fill the shelf, throw it away):
        // one that was put down can be taken up again, or the tutorial could
        // never go on. Only steps 1 and 7 advance with the pick-up.
        const bool takeUpAgain = step == 2 || step == 3;
        if (step != 1 && step != 7 && !takeUpAgain)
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
