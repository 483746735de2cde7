#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

/// The authored street life (assets/pedestrians.json), read whole and
/// checked field by field.
struct PedestrianTuning
{
    struct Character
    {
        std::string name;
        unsigned skin = 0, shirt = 0, trousers = 0, hair = 0, shoes = 0;  ///< 0xRRGGBB
        float height = 1.75f;  ///< metres, feet to crown
        float build = 1.0f;    ///< width of the shoulders and body, relative
    };
    struct Path
    {
        std::string name;
        std::vector<glm::vec3> points;  ///< world positions, metres
    };
    struct Crossing
    {
        float x = 0.0f;      ///< where it crosses the road, metres
        float width = 2.4f;  ///< metres along the road
    };

    bool startPool = true;
    int sizeEach = 12;  ///< pedestrians in the pool: the most that walk at once
    int templates = 2;  ///< pedestrian templates, the characters dealt among them
    bool startNpc = true;
    float minTime = 6.0f, maxTime = 12.0f;  ///< game seconds between releases
    float speed = 1.3f;                     ///< metres per second
    float strideLength = 1.35f, legSwing = 26.0f, armSwing = 20.0f;
    float giveWayReach = 0.9f;   ///< metres ahead a pedestrian keeps clear
    float giveWayRadius = 0.35f; ///< metres, the reach of the look ahead
    float radius = 0.3f;        ///< metres, the body's collider
    std::vector<Crossing> crossings;
    std::vector<Path> paths;
    std::vector<Character> characters;

    /// Reads `file`; false with `error` naming the file and field.
    static bool Load(const std::string& file, PedestrianTuning& out, std::string& error);
};
