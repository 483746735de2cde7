#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SplinePath.h"

/// A set of paths in world space, one of which is the main path: the one a
/// SplineAnimate that starts playing follows.
class SplineContainer : public Component
{
public:
    std::vector<SplinePath> paths;

    /// The number of paths.
    int Count() const { return static_cast<int>(paths.size()); }
    /// The main path, or none when there are no paths.
    const SplinePath* MainPath() const;
    int mainPathIndex() const { return mainPath; }
    /// Makes path `index` (0 up to Count, not included) the main path; others are refused.
    bool SetMainPath(int index);

private:
    int mainPath = 0;
};
