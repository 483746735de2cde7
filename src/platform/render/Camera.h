#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// A ray in world space: a point and a unit direction.
struct ViewRay
{
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    /// The point `distance` metres along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The view the renderer draws: a perspective camera looking along its
/// object's forward (+Z), up along its up (+Y). Screen points are in pixels
/// from the bottom-left corner of the view; their z is the depth in metres
/// along the view direction (negative behind the camera).
class Camera : public Component
{
public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.05f;   ///< metres
    float farClipPlane = 400.0f;   ///< metres
    glm::vec3 backgroundColor{0.62f, 0.78f, 0.92f};
    /// Size of the view in pixels; the renderer sets it from the window each frame.
    int pixelWidth = 1280;
    int pixelHeight = 720;

    float aspect() const;
    /// World → camera space (x right, y up, z forward).
    glm::mat4 ViewMatrix() const;
    /// Camera space → clip space (OpenGL depth range −1..1).
    glm::mat4 ProjectionMatrix() const;
    /// World point → screen pixels (origin bottom-left) with z = depth in metres.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// World point → viewport (0..1 across the view, origin bottom-left) with z = depth in metres.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// Ray from the camera through a screen pixel (origin bottom-left).
    ViewRay ScreenPointToRay(const glm::vec2& screen) const;
    /// Screen pixel (z = depth in metres along the view) → world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    /// The camera the game sees through: the first enabled one tagged
    /// "MainCamera" on an active object, else the first enabled one; nullptr if none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;
};
