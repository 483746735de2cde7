#pragma once

class Transform;

/// Something whose visible part is a transform of its own (a unit's turnable model).
class IGetTransform
{
public:
    virtual ~IGetTransform() = default;
    /// The transform that carries the object's visible facing.
    virtual Transform* GetObjectTransform() = 0;
};
