/*
 * Places a ground slab, a crate, a trigger zone and a ball in a scene and checks what the Physics
 * queries find there. The table tests vary rays, spheres and layer masks over that fixed layout.
 * The later tests first move, re-parent, disable or deactivate something and check that the
 * answers follow; changes of pose or layer are given a Step before the query, while enabling and
 * activity changes are queried at once. Hits are compared by object name, so names within a scene
 * need to differ.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace
{
// Layer indices, not masks: a query needs 1u << kProps. They differ so that a mask can drop the
// crate and keep the ball, or the reverse.
constexpr int kProps = 8;
constexpr int kBalls = 9;

class QueryTest : public PhysicsFixture
{
protected:
    QueryTest()
    {
        Ground();                                                     // top at y = 0
        StaticBox("Crate", {0, 2, 0}, glm::vec3(1.0f), kProps);       // y 1.5 .. 2.5, z -0.5 .. 0.5
        // The zone fills y 3.5 to 4.5 right above the crate and shares the ground's layer, so a
        // ray from above meets it first and no mask used for the crate hides it. Only skipping
        // triggers lets the crate be found.
        StaticBox("Zone", {0, 4, 0}, glm::vec3(1.0f)).GetComponent<BoxCollider>()->SetTrigger(true);
        SceneObject& ball = scene->CreateObject("Ball");
        ball.layer = kBalls;
        ball.transform.SetPosition({3, 1, 0});
        ball.AddComponent<SphereCollider>(0.5f);
    }
    // Null gives the same word that the tables use for no hit.
    static std::string NameOf(Collider* c) { return c ? c->gameObject().name : "none"; }
};

struct RayCase
{
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    const char* expected;  // object name, or "none"
    // Measured in world units along the normalised direction; not checked when nothing is
    // expected.
    float distance;
    glm::vec3 normal;
};

TEST_F(QueryTest, RaycastFindsTheNearestSolidColliderOnTheMaskedLayers)
{
    const LayerMask all = LayerMask::Everything();
    const LayerMask noProps(~(1u << kProps));
    // From y = 10 the crate's top at 2.5 is 7.5 away, and a ray of length 7 ends at y = 3, short
    // of it. A direction of length 2 still gives 4.5 from z = -5 to the face at -0.5, not 2.25. A
    // ray that starts inside the crate ignores it and goes on to the ground.
    const std::vector<RayCase> cases = {
        {"trigger above the crate is skipped", {0, 10, 0}, {0, -1, 0}, 100, all, "Crate", 7.5f, {0, 1, 0}},
        {"masked-out crate is skipped", {0, 10, 0}, {0, -1, 0}, 100, noProps, "Ground", 10.0f, {0, 1, 0}},
        {"too short", {0, 10, 0}, {0, -1, 0}, 7.0f, all, "none", 0, {}},
        {"unnormalised direction", {0, 2, -5}, {0, 0, 2}, 100, all, "Crate", 4.5f, {0, 0, -1}},
        {"origin inside the crate", {0, 2, 0}, {0, -1, 0}, 100, all, "Ground", 2.0f, {0, 1, 0}},
        {"sphere on its own layer", {3, 1, -5}, {0, 0, 1}, 100, LayerMask(1u << kBalls), "Ball", 4.5f, {0, 0, -1}},
        {"nothing in the mask", {0, 10, 0}, {0, -1, 0}, 100, LayerMask::Nothing(), "none", 0, {}},
        {"endless ray", {0, 2, -5}, {0, 0, 1}, std::numeric_limits<float>::infinity(), all, "Crate", 4.5f, {0, 0, -1}},
    };
    for (const RayCase& c : cases)
    {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit);
        EXPECT_EQ(got ? NameOf(hit.collider) : std::string("none"), c.expected) << c.what;
        // The hit is only read after a successful ray, and a row that expects none has no distance
        // or normal to compare.
        if (!got || std::string(c.expected) == "none") continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 1e-3f) << c.what;
    }
}

struct OverlapCase
{
    const char* what;
    glm::vec3 center;
    float radius;
    LayerMask mask;
    std::vector<std::string> expected;  // sorted
};

TEST_F(QueryTest, OverlapSphereReturnsTouchingSolidCollidersOnce)
{
    // The crate's face at z = 0.5 is 0.7 from a centre at 1.2, so radius 0.8 touches and 0.6 does
    // not. At y = 0.8 the ground is 0.8 below and the crate 0.7 above, so 0.9 reaches both. The
    // last sphere touches no face of the slab, which shows that boxes count as solid.
    const std::vector<OverlapCase> cases = {
        {"beside the crate", {0, 2, 1.2f}, 0.8f, LayerMask::Everything(), {"Crate"}},
        {"just short of the crate", {0, 2, 1.2f}, 0.6f, LayerMask::Everything(), {}},
        {"crate masked out", {0, 2, 1.2f}, 0.8f, LayerMask(1u << kBalls), {}},
        {"inside the trigger only", {0, 4, 0}, 0.2f, LayerMask::Everything(), {}},
        {"between ground and crate", {0, 0.8f, 0}, 0.9f, LayerMask::Everything(), {"Crate", "Ground"}},
        {"deep inside the ground", {10, -0.5f, 10}, 0.1f, LayerMask::Everything(), {"Ground"}},
    };
    for (const OverlapCase& c : cases)
    {
        std::vector<std::string> names;
        for (Collider* col : Physics::OverlapSphere(c.center, c.radius, c.mask)) names.push_back(NameOf(col));
        // Sorting takes the query's order out of the comparison. A collider returned twice would
        // still fail it by repeating a name.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected) << c.what;
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask), !c.expected.empty()) << c.what;
    }
}

TEST_F(QueryTest, DisabledCollidersAndInactiveObjectsLeaveTheWorld)
{
    SceneObject& crate = *scene->Find("Crate");
    RaycastHit hit;
    // No Step is made in this test, so each change has to show in the very next ray.
    auto firstDown = [&] { return Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything(), hit) ? NameOf(hit.collider) : "none"; };
    ASSERT_EQ(firstDown(), "Crate");
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(firstDown(), "Ground");
    crate.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(firstDown(), "Crate");
    crate.SetActive(false);
    EXPECT_EQ(firstDown(), "Ground");
    crate.SetActive(true);
    EXPECT_EQ(firstDown(), "Crate");
}

TEST_F(QueryTest, MovedStaticCollidersAreFoundWhereTheyAreAfterTheNextStep)
{
    SceneObject& crate = *scene->Find("Crate");
    crate.transform.SetPosition({0, 2, 20});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 20}, {0, -1, 0}, 100, LayerMask::Everything(), hit));
    EXPECT_EQ(NameOf(hit.collider), "Crate");
    // A layer change is picked up too.
    crate.layer = kBalls;
    Step();
    // This mask leaves out the crate's former layer, so a hit is only possible if the new one has
    // been taken over.
    EXPECT_TRUE(Physics::Raycast({0, 10, 20}, {0, -1, 0}, 100, LayerMask(~(1u << kProps)), hit));
    EXPECT_EQ(NameOf(hit.collider), "Crate");
}

TEST_F(QueryTest, StaticCollidersFollowWhateverMovesThemThroughTheHierarchy)
{
    // A unit with a product on it, both colliders without bodies, settled in the world.
    SceneObject& unit = StaticBox("Unit", {0, 1, 10}, {2, 0.2f, 1});
    SceneObject& product = scene->CreateObject("Product", &unit);
    product.transform.SetLocalPosition({0, 0.5f, 0});
    product.AddComponent<BoxCollider>(glm::vec3(0.2f));
    SceneObject& elsewhere = scene->CreateObject("Elsewhere");
    elsewhere.transform.SetPosition({30, 0, 0});
    for (int i = 0; i < 3; ++i) Step();
    auto hitBelow = [&](glm::vec3 from) {
        RaycastHit hit;
        return Physics::Raycast(from, {0, -1, 0}, 100, LayerMask::Everything(), hit) ? NameOf(hit.collider) : "none";
    };
    struct Case { const char* what; std::function<void()> move; glm::vec3 productAt; };
    // The cases run in order and each starts from the state the one before left. The half turn
    // swings the product from 0.5 above the unit to 0.5 below, so y goes from 1.5 to 0.5. Under
    // its new parent at x = 30 it sits at x = 6, an offset of -24, so moving that parent to 40
    // puts it at 16.
    const Case cases[] = {
        {"the unit is moved (the product's own pose is untouched)", [&] { unit.transform.SetPosition({5, 1, 10}); }, {5, 1.5f, 10}},
        {"the pose is read before the step", [&] { unit.transform.SetPosition({6, 1, 10}); (void)product.transform.position(); }, {6, 1.5f, 10}},
        {"the unit is turned half round", [&] { unit.transform.SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1))); }, {6, 0.5f, 10}},
        {"the product changes parent, keeping its place", [&] { product.transform.SetParent(&elsewhere.transform); }, {6, 0.5f, 10}},
        {"its new parent moves", [&] { elsewhere.transform.SetPosition({40, 0, 0}); }, {16, 0.5f, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.move();
        Step();
        // The ray starts 0.5 above the product's centre. After the half turn that point lies
        // inside the unit, which the ray ignores as it does any box it starts in, so the product
        // below is still the first hit.
        EXPECT_EQ(hitBelow(c.productAt + glm::vec3(0, 0.5f, 0)), "Product");
    }
    EXPECT_EQ(hitBelow({0, 5, 10}), "Ground") << "nothing is left where the unit stood";
}

TEST_F(QueryTest, CharacterControllerIsHitUntilDisabled)
{
    SceneObject& player = scene->CreateObject("Player");
    player.transform.SetPosition({-3, 0.02f, 0});
    auto& cc = player.AddComponent<CharacterController>(0.4f, 1.8f, glm::vec3(0, 0.9f, 0));
    RaycastHit hit;
    // The capsule stands from y = 0.02 to 1.82, so a level ray at y = 1 meets its straight side,
    // one radius before the axis. At x = -3 it passes clear of the crate and the ball, so nothing
    // else can answer once the controller is disabled.
    ASSERT_TRUE(Physics::Raycast({-3, 1, -5}, {0, 0, 1}, 100, LayerMask::Everything(), hit));
    EXPECT_EQ(NameOf(hit.collider), "Player");
    EXPECT_NEAR(hit.distance, 5.0f - 0.4f, 3e-3f);  // curved shapes: the library's ray tolerance
    cc.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({-3, 1, -5}, {0, 0, 1}, 100, LayerMask::Everything(), hit));
    // A disabled controller refuses to move: it reports no contact and leaves the transform where
    // it was.
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_FLOAT_EQ(player.transform.position().x, -3.0f);
}
}
