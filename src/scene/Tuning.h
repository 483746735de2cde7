#pragma once
#include <string>

#include <glm/glm.hpp>

/// The game's tuning and authored positions, read from assets/tuning.json:
/// how walking, looking and the hand feel, and where the starter carton and
/// unit stand. Every field is required; a missing field, a value of the wrong
/// type or outside its range is an error naming the file and the field.
struct Tuning
{
    struct HeadBob
    {
        float walkSpeed = 0, walkAmountX = 0, walkAmountY = 0;
        float sprintSpeed = 0, sprintAmountX = 0, sprintAmountY = 0;
        template <class V>
        void Visit(V& v);
    };
    struct Footsteps
    {
        float walkInterval = 0, sprintInterval = 0;  ///< seconds between steps
        float rayLength = 0;                         ///< metres down to the surface
        float volume = 0;
        template <class V>
        void Visit(V& v);
    };
    struct Player
    {
        float walkSpeed = 0, sprintSpeed = 0;   ///< m/s
        float eyeHeight = 0;                    ///< m above the feet
        float bodyRadius = 0, bodyHeight = 0;   ///< the capsule, m
        float stepOffset = 0, slopeLimit = 0;   ///< m, degrees
        float lookSensitivity = 0, lookSmoothing = 0;
        float fieldOfView = 0, sprintFieldOfView = 0, fieldOfViewSpeed = 0, driverFieldOfView = 0;  ///< degrees
        glm::vec3 holdPoint{0.0f};              ///< where carried things sit, in the head's space
        HeadBob headBob;
        Footsteps footsteps;
        template <class V>
        void Visit(V& v);
    };
    struct Hand
    {
        float reach = 0;       ///< probe and placement ray length, m
        float throwForce = 0;  ///< newtons over one physics step
        template <class V>
        void Visit(V& v);
    };
    struct Starter
    {
        std::string product;  ///< the starter carton's product (a catalogue objectName)
        std::string unit;     ///< the starter unit's kind (a catalogue objectName)
        glm::vec3 cartonPosition{0.0f};  ///< on the shop floor (y: height above it)
        glm::vec3 unitPosition{0.0f};    ///< fallback when the first unit place is missing
        template <class V>
        void Visit(V& v);
    };

    Player player;
    Hand hand;
    Starter starter;

    template <class V>
    void Visit(V& v);

    /// The file shipped with the game (the assets folder's tuning.json).
    static std::string DefaultFile();
    /// Reads `path` into `out`; false with "<file>: field '...' ..." in `error` on any fault.
    static bool Load(const std::string& path, Tuning& out, std::string& error);
    /// Reads JSON text; `fileName` names the source in errors.
    static bool Parse(const std::string& text, const std::string& fileName, Tuning& out, std::string& error);
};
