#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;

/// Plays two-pose motions driven by bool parameters: each motion moves an
/// object's local pose between its "off" and "on" poses while its parameter
/// is false or true, taking `duration` seconds of game time for a whole
/// swing and easing in and out. A parameter changed mid-swing turns the motion
/// back from where it is. Runs only while enabled; a disabled animator holds
/// every pose where it is.
class Animator : public Component
{
public:
    struct BoolMotion
    {
        std::string parameter;
        Ref<SceneObject> target;  ///< the moved object (empty: the animator's own)
        glm::vec3 offPosition{0.0f};
        glm::quat offRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 onPosition{0.0f};
        glm::quat onRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float duration = 0.5f;  ///< seconds for a whole swing
        float progress = 0.0f;  ///< 0 at the off pose, 1 at the on pose
        bool posed = false;     ///< the pose of `progress` has been written
    };
    std::vector<BoolMotion> motions;

    /// Sets a bool parameter (made on first use).
    void SetBool(const std::string& name, bool value);
    /// A bool parameter's value (false when never set).
    bool GetBool(const std::string& name) const;
    /// Each frame: every motion a step toward the pose its parameter asks for.
    void OnUpdate() override;
    /// The eased blend from the off to the on pose at linear progress `t` in 0..1.
    static float Ease(float t);

private:
    std::vector<std::pair<std::string, bool>> bools;
};
