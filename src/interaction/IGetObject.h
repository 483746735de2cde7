#pragma once

class SceneObject;

/// Names the object that furniture placement moves (a unit's root).
class IGetObject
{
public:
    virtual ~IGetObject() = default;
    /// The root object to move, or nullptr.
    virtual SceneObject* GetInteractObject() = 0;
};
