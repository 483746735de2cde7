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
        if (step != 1 && step != 7)
        {
            FPS_Constaints::newAlert.Raise("Complete Tutorial First");
            return;
        }
        FPS_Constaints::generateTutorialStep.Raise();
    }
    OnDeselect();
    ShowDescription(false);
    FPS_Constaints::pickupObject.Raise(InteractState::PickedUp);
}
