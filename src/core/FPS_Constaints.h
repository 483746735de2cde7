#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/SoundEffects.h"
#include "core/UIButtons.h"
#include "core/VehicelType.h"
#include "core/InteractState.h"
#include "platform/scene/Event.h"

class ProductItem;
class Product;
class ShelvingSystem;
class Interaction;
class CartItem;
class OrderClass;
class OrderItem;
class DestinationClass;
class Transform;

/// The game's event hub: the game-wide events through which components that
/// do not know each other talk. Each starts with a do-nothing handler and
/// lives for the whole process. Component payloads are references valid for
/// the length of the raise; a callback is a parameterless operation of the
/// raiser. Main thread only.
class FPS_Constaints
{
public:
    FPS_Constaints() = delete;

    /// The sprint input's state, every frame in which the player walks.
    static inline Event<bool> sprintEffect{"sprintEffect", true};
    /// This frame's walking direction in world space, every frame in which the player walks.
    static inline Event<glm::vec3> moveDirection{"moveDirection", true};
    /// Adds the signed amount (dollars) to the player's cash.
    static inline Event<float> updateCash{"updateCash"};
    /// The player gets into the vehicle: switch to the driving state.
    static inline Event<VehicelType> driverStateEnable{"driverStateEnable"};
    /// The player got out of a vehicle: switch back to walking.
    static inline Event<> playerStateEnable{"playerStateEnable"};
    /// Vibrate once (if vibration is on).
    static inline Event<> vibrateEvent{"vibrateEvent"};
    /// Play the one-shot sound effect.
    static inline Event<SoundEffects> playSound{"playSound"};
    /// The shop was opened for the first time this day: start the day clock.
    static inline Event<> setDayStart{"setDayStart"};
    /// A product now stands on a shelf.
    static inline Event<ProductItem&> addItem{"addItem"};
    /// A product has been packed into a parcel box.
    static inline Event<ProductItem&> removeItem{"removeItem"};
    /// Show the context button bound to the callback (true), or hide it (false).
    static inline Event<UIButtons, bool, std::function<void()>> button{"button"};
    /// A new customer order arrived: light the shop button's badge.
    static inline Event<> turnOnShopInfo{"turnOnShopInfo"};
    /// A shop panel was opened: re-evaluate the shop button's badge.
    static inline Event<> checkIcons{"checkIcons"};
    /// Ask the interaction state machine to enter the state.
    static inline Event<InteractState> pickupObject{"pickupObject"};
    /// The player used a shelf level (its index) of the unit: the carton in hand fills it.
    static inline Event<int, ShelvingSystem&> productBoxCheck{"productBoxCheck"};
    /// Enter furniture placement with the shelving unit.
    static inline Event<Interaction&> unboxFurniture{"unboxFurniture"};
    /// The cart was paid: deliver these lines.
    static inline Event<std::vector<CartItem>&> cartList{"cartList"};
    /// Add one unit of the product to the cart.
    static inline Event<Product&> addToCart{"addToCart"};
    /// Take one unit of the cart line off the cart.
    static inline Event<CartItem&> DeleteFromCart{"DeleteFromCart"};
    /// A new customer order arrived: show the order notification.
    static inline Event<> showOrderAlert{"showOrderAlert"};
    /// The player accepted this order from this order-list entry.
    static inline Event<OrderClass&, OrderItem&> newActiveOrder{"newActiveOrder"};
    /// A customer order was generated: add an entry to the order list.
    static inline Event<OrderClass&> newOrder{"newOrder"};
    /// Forget this pending order.
    static inline Event<OrderClass&> deleteOrder{"deleteOrder"};
    /// Remove this entry from the order list (order declined).
    static inline Event<OrderItem&> deleteOrderItem{"deleteOrderItem"};
    /// Fill the active-order screen with this order.
    static inline Event<OrderClass&> populateOrderMessage{"populateOrderMessage"};
    /// The player used a loose product: put it into the parcel box in hand.
    static inline Event<ProductItem&> productItem{"productItem"};
    /// One product of the active order has been packed.
    static inline Event<Product&> removeOrderItem{"removeOrderItem"};
    /// The active order's remaining list changed: refresh the order screen.
    static inline Event<> updateOrderMessage{"updateOrderMessage"};
    /// The order screen's completion button: seal the parcel box in hand.
    static inline Event<> completeOrder{"completeOrder"};
    /// The parcel is sealed: switch the order screen to its ending view.
    static inline Event<> updateUI{"updateUI"};
    /// Address the parcel box in hand to this destination.
    static inline Event<DestinationClass&> addDestinationToBox{"addDestinationToBox"};
    /// The driving state was entered for this vehicle: activate it.
    static inline Event<VehicelType> enableVehicle{"enableVehicle"};
    /// A parcel was loaded into a vehicle: its destination joins the current run.
    static inline Event<DestinationClass&> addToCurrentDestinationsList{"addToCurrentDestinationsList"};
    /// Put a fresh empty parcel box on the packing spot.
    static inline Event<> spawnNewBox{"spawnNewBox"};
    /// The player set off in a vehicle: lay the waypoints from this start point.
    static inline Event<Transform&> startSpawningWaypoints{"startSpawningWaypoints"};
    /// This destination was delivered to.
    static inline Event<DestinationClass&> removeDestination{"removeDestination"};
    /// Show this message in the alert banner (and vibrate).
    static inline Event<std::string> newAlert{"newAlert"};
    /// The current tutorial step's goal was reached: advance the tutorial.
    static inline Event<> generateTutorialStep{"generateTutorialStep"};
};
