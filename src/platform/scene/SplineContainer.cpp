/*
 * Selects the main path by index, checked again on reading because `paths` is public and can
 * shrink.
 */
#include "platform/scene/SplineContainer.h"

const SplinePath* SplineContainer::MainPath() const
{
    if (mainPath < 0 || mainPath >= Count()) return nullptr;
    return &paths[static_cast<size_t>(mainPath)];
}

bool SplineContainer::SetMainPath(int index)
{
    if (index < 0 || index >= Count()) return false;
    mainPath = index;
    return true;
}
