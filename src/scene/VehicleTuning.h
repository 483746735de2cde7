#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

/// The authored delivery vehicles (assets/vehicles.json): catalogue records,
/// masses, wheels and controller values of the van, the bike and the
/// motorcycle, and the road graph the autopilot drives along. Read whole
/// and checked field by field.
struct VehicleTuning
{
    struct Wheels
    {
        float radius = 0.35f, suspensionDistance = 0.25f, spring = 35000, damper = 4000;
        float forwardFriction = 1.2f, sidewaysFriction = 1.1f;
    };
    struct Record
    {
        std::string name, icon;
        float price = 0;
        int capacity = 1;
        float mass = 100, drag = 0.2f, angularDrag = 0.5f;
        Wheels wheels;
    };
    struct Van
    {
        Record record;
        float motorForce = 50, brakeForce = 800, stoppingForce = 200, maxSteerAngle = 30, shiftThreshold = 5000;
        std::vector<float> gearRatios;
        float centerOfMassHeight = 0.4f;  ///< metres above the van's origin
        bool enable4x4 = true;
        float reverseTopSpeed = 15;  ///< km/h over the ground at which reverse stops pulling
        float dustSpeed = 8;         ///< m/s over the ground from which the wheels raise dust
    };
    struct Bike
    {
        Record record;
        float motorforce = 100, brakeForce = 100, cogHeight = 0.3f, maxlayingAngle = 20, turnSmoothing = 0.2f,
              leanSmoothing = 0.1f, speedteercontrolTime = 0.05f;
        float rollingHold = 20;  ///< brake torque on both wheels with no pedal and no brake, N·m
        float reverseTopSpeed = 8;  ///< km/h over the ground at which backing up stops pulling
    };
    struct Motorcycle
    {
        Record record;
        float topSpeed = 0, turnAngle = 20, acceleration = 100, deceleration = -80, cogHeight = 0.3f;
        float rollingHold = 20;      ///< brake torque on both wheels with both pedals up, N·m
        float reverseTopSpeed = 8;   ///< km/h over the ground (topSpeed is the forward one, km/h)
        glm::vec3 parking{0.0f};  ///< where it stands in the town, metres
        float parkingYaw = 0;     ///< degrees
    };
    /// A node of the road graph: a point on a road and the nodes it joins.
    struct RoadNode
    {
        std::string name;
        glm::vec3 point{0.0f};
        std::vector<std::string> links;
    };

    Van van;
    Bike bike;
    Motorcycle motorcycle;
    std::vector<RoadNode> roads;

    /// Reads `file`; false with `error` naming the file and field.
    static bool Load(const std::string& file, VehicleTuning& out, std::string& error);
    /// The authored file in assets/.
    static std::string DefaultFile();
};
