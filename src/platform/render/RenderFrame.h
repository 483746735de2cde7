#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderBatches.h"

class Mesh;

/// A room of the frame where the sun does not reach (see IndoorLight).
struct FrameRoom
{
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 lamp{0.0f};     ///< overhead lamp light on an upward face
    glm::vec3 ambient{0.0f};  ///< even light on every face
};

/// A cone of light of the frame (see SpotLight).
struct FrameSpot
{
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit
    glm::vec3 color{1.0f};                  ///< colour × intensity
    float range = 10.0f;                    ///< metres
    float cosOuter = 0.8f;                  ///< cosine of the cone's outer half-angle
    float cosInner = 0.9f;                  ///< cosine of the full-strength core's half-angle
};

/// The directional light and ambient light of a frame.
struct FrameLight
{
    glm::vec3 direction{0.3f, -1.0f, 0.4f};  ///< unit, the way the light travels
    glm::vec3 color{0.9f};                   ///< colour × intensity
    glm::vec3 ambientSky{0.38f, 0.4f, 0.46f};
    glm::vec3 ambientGround{0.22f, 0.2f, 0.18f};
    bool shadows = false;
    /// World → shadow-map clip space (light view and orthographic box), when shadows are on.
    glm::mat4 shadowViewProj{1.0f};
    /// Rooms lit by their own lamps instead of the sun (at most IndoorLight::kMaxRooms).
    std::vector<FrameRoom> rooms;
    /// Lamps with a cone, nearest the camera first (at most SpotLight::kMaxSpots).
    std::vector<FrameSpot> spots;

    /// The light's view of a sphere (`focus`, `radius` metres): an orthographic box
    /// looking along `direction`, moved in whole texels of a `mapSize` map so that
    /// shadow edges stay still while the view moves.
    static glm::mat4 ShadowViewProj(const glm::vec3& direction, const glm::vec3& focus, float radius, int mapSize);
    /// The smallest sphere around the part of a view frustum between `near` and
    /// `far` metres: camera at `eye` looking along unit `forward`, vertical field
    /// of view `fovYDegrees`, width / height `aspect`. Returns the centre; `radius` is set.
    static glm::vec3 FrustumSliceSphere(const glm::vec3& eye, const glm::vec3& forward, float fovYDegrees, float aspect,
                                        float near, float far, float& radius);

};

/// One outlined mesh: drawn once into the stencil, once inflated around its centre.
struct OutlineDraw
{
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec3 center{0.0f};      ///< world centre of the outlined object's renderers
    glm::vec4 color{1.0f};
    float widthPixels = 0.0f;
};

/// One camera-facing particle: world position, size in metres, colour.
struct ParticleInstance
{
    glm::vec4 positionSize{0.0f};
    glm::vec4 color{1.0f};
};

/// One particle system's live particles.
struct ParticleDraw
{
    std::vector<ParticleInstance> particles;
};

/// A vertex of a trail ribbon (triangle strip).
struct TrailVertex
{
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

struct TrailDraw
{
    std::vector<TrailVertex> strip;
};

/// Everything a back end needs to draw one frame of the 3-D view.
struct RenderFrame
{
    int width = 1280;
    int height = 720;
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 clearColor{0.5f};
    FrameLight light;
    /// What the camera sees (culled to its view).
    const RenderBatches* batches = nullptr;
    /// What the shadow pass draws (culled to the light's box); none: `batches`.
    /// With `movingCasters` these are the casters that have stood still lately,
    /// whose part of the map a back end may keep from frame to frame.
    const RenderBatches* casters = nullptr;
    /// Casters in the light's box that moved lately (none: all are in `casters`).
    const RenderBatches* movingCasters = nullptr;
    std::vector<OutlineDraw> outlines;
    std::vector<ParticleDraw> particles;
    std::vector<TrailDraw> trails;

    /// Draw calls this frame takes at most: one per batch (and one per casting
    /// opaque batch of the casters when shadows are on; the OpenGL back end
    /// skips those while its shadow map is still current), two per outlined mesh,
    /// one per particle system with particles, one per trail with a ribbon.
    int PlannedDrawCalls() const;
    /// The batches of the shadow pass.
    const RenderBatches* Casters() const { return casters ? casters : batches; }
};
