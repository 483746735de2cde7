#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/Product.h"

class OrderClass;

/// The active order's message: the product to pack next, packed and ordered
/// pieces with a bar, the complete button once all is packed, and the ending
/// view after completion.
class OrderMessage : public Component
{
public:
    ProductRef currentProduct;          ///< the product to pack next
    OrderClass* currentOrder = nullptr; ///< the active order (kept alive by the order manager)
    std::vector<ProductRef> orderList;  ///< products still to pack, one per piece, in line order
    Ref<Text> currentItemName;
    Ref<Text> orderRemaining;           ///< "{packed}/{total}"
    Ref<Image> orderCompletionBar;      ///< filled packed / total
    Ref<SceneObject> completeButton;
    Ref<SceneObject> progressParent;    ///< name, counts and bar
    Ref<SceneObject> messageParent;     ///< the message view
    Ref<SceneObject> endingParent;      ///< the view after completion
    /// Invoked when the last piece is packed at the tutorial's order step.
    EventList<> tutorialSteps;

    /// Message view shown, ending view hidden; subscribes LoadMessage, UpdateValues and UpdateUI.
    void OnEnable() override;
    /// Unsubscribes the three.
    void OnDisable() override;

    /// Handler of populateOrderMessage: shows the order's first product and its counts.
    void LoadMessage(OrderClass& order);
    /// Name, "{packed}/{total}" and the bar from the entries left.
    void UISetup();
    /// Handler of updateOrderMessage: one piece packed; with none left the complete button shows.
    void UpdateValues();
    /// The complete button: raises completeOrder.
    void CompletionButton();
    /// Handler of updateUI (the parcel is sealed): the ending view.
    void UpdateUI();
};
