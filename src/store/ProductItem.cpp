/*
 * Passes a product's removal to its unit, if it has one.
 */
#include "store/ProductItem.h"

#include "platform/scene/SceneObject.h"
#include "store/ShelvingSystem.h"

void ProductItem::RemoveFromShelf()
{
    if (ShelvingSystem* unit = currentShelving.Get()) unit->RemoveProducts(shelfIndex, gameObject());
}
