#pragma once
#include <glm/vec3.hpp>

#include "interaction/IBox.h"
#include "interaction/IItemUI.h"
#include "interaction/IParcelDestination.h"
#include "interaction/IPickupOffset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DestinationClass;
class ProductItem;
class SceneObject;

/// A parcel box: taken empty from the packing spot, it carries the active
/// order's address. While in hand it packs the products the player uses on
/// the shelves (each jumps in; its shelf slot stays held for the box's address
/// until the delivery), and the order's completion closes it for good.
class NewOrderBox : public Component, public IBox, public IItemUI, public IPickupOffset, public IParcelDestination
{
public:
    static constexpr float kFlapSeconds = 0.5f;
    static constexpr float kJumpHeight = 0.5f, kJumpSeconds = 0.5f;

    bool isOpen = true;            ///< the flaps are open (authored start state)
    bool hasActiveOrder = false;   ///< authored; no operation reads it
    bool isOrderComplete = false;  ///< set when the order is completed on this box
    int itemCount = 0;             ///< answer to the quantity query (authored)
    Ref<SceneObject> itemParent;   ///< where packed products go inside the box
    glm::vec3 holdingPosition{0.0f}, holdingRotation{0.0f};
    DestinationClass* boxDestination = nullptr;  ///< the address; owned by the destination manager
    Ref<SceneObject> front, back, right, left;   ///< the four flaps
    float frontAngle = 0, backAngle = 0, rightAngle = 0, leftAngle = 0;  ///< open angles, degrees
    int packedCount = 0;           ///< products packed into this box so far

    /// Shows the authored flap state.
    void OnCreate() override;
    /// Stops listening if destroyed while in hand.
    void OnDestroy() override;

    /// Starts listening to productItem, completeOrder and addDestinationToBox.
    void OnPickUp() override;
    /// Stops listening to the three.
    void OnDropOff() override;
    /// Plays the box sound.
    void PlaySound() override;
    /// itemCount and the products packed into it: a box with products in it
    /// is not thrown away (the products and its order would be lost).
    int GetQuantity() override { return itemCount + packedCount; }
    glm::vec3 GetPosition() const override { return holdingPosition; }
    glm::vec3 GetRotation() const override { return holdingRotation; }
    /// Offers the close and open buttons.
    void SetUIButtons() override;

    /// Handler of addDestinationToBox: the box's address.
    void SetDestination(DestinationClass& destination);
    /// Handler of productItem: packs the product if the active order needs it, else refuses.
    void AddItemToBox(ProductItem& item);
    /// Handler of completeOrder: seals the box.
    void CompleteOrder();
    /// Tweens the flaps open or shut and plays the open or close sound.
    void ToggleBoxState(bool isBoxOpen);

    DestinationClass* GetBoxDestination() override { return boxDestination; }
    /// Raises addToCurrentDestinationsList with the box's address (nothing without one).
    void AddToCurrentDestinations() override;

private:
    bool listening = false;
};
