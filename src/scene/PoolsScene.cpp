/*
 * Sets up the street's pedestrians from the tuning file: the paths they walk, the painted
 * crossings, a pool of pedestrian templates and the manager that releases them. The templates hold
 * build functions, so a pedestrian's body, collider and figures are made when such a function runs
 * on a root object, not while the pool is being described. Tuning and materials are shared with
 * those functions and stay alive as long as they do. One pedestrian root carries several character
 * models, handed to its NpcController.
 */
#include "scene/PoolsScene.h"

#include <memory>

#include "core/Assets.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "pools/NpcController.h"
#include "pools/NpcGiveWay.h"
#include "pools/NpcManager.h"
#include "pools/NpcWalkCycle.h"
#include "pools/PoolingManager.h"
#include "scene/Blocks.h"
#include "scene/PedestrianTuning.h"
#include "scene/SceneLayers.h"

namespace
{
using Blocks::Hex;
using Blocks::Look;

/// One character's materials, made once so every copy of it draws together.
struct Outfit
{
    PedestrianTuning::Character look;
    MaterialRef skin, shirt, trousers, hair, shoes, eyes;
};

Look Part(const MaterialRef& m) { return Look{m, SceneLayers::Pedestrian, "Untagged", false, true}; }

/// A person standing on the object's origin facing +z: legs and arms hanging
/// from pivots at the hips and shoulders (so they swing), body, neck, head
/// with hair and eyes. Starts hidden.
SceneObject& Character(Scene& s, SceneObject& root, int index, const Outfit& o, const PedestrianTuning& t,
                       SplineAnimate& walk)
{
    // Proportions scale with height, widths with build. At 1.75 m the hip is at 0.875, the
    // shoulder at 1.4175, and the leg is 0.815 long, ending 0.06 above the ground inside the shoe,
    // whose sole is at 0.
    const float h = o.look.height, b = o.look.build;
    const float hip = 0.5f * h, shoulder = 0.81f * h, legLength = hip - 0.06f;
    const float bodyWidth = 0.36f * b, bodyDepth = 0.22f * b;
    auto& model = s.CreateObject("Character" + std::to_string(index), &root);
    model.layer = SceneLayers::Pedestrian;

    auto& cycle = model.AddComponent<NpcWalkCycle>();
    cycle.walk = Ref<SplineAnimate>(walk);
    cycle.strideLength = t.strideLength;
    cycle.legSwing = t.legSwing;
    cycle.armSwing = t.armSwing;
    // Runs twice, with side -1 for left and +1 for right; the sign mirrors the x offsets and picks
    // which pivot of the walk cycle is filled.
    for (int side = -1; side <= 1; side += 2)
    {
        const std::string k = side < 0 ? "Left" : "Right";
        auto& leg = Blocks::Point(s, &model, "Leg" + k, {side * 0.095f * b, hip, 0});
        Blocks::Cylinder(s, &leg, "Thigh", {0, -legLength / 2, 0}, 0.075f * b, legLength, Part(o.trousers));
        Blocks::Box(s, &leg, "Shoe", {0, -hip + 0.05f, 0.04f}, {0.12f, 0.1f, 0.27f}, Part(o.shoes));
        // The 0.055 added to half the body's width is the sleeve's radius, so the arm hangs
        // against the torso instead of inside it.
        auto& arm = Blocks::Point(s, &model, "Arm" + k, {side * (bodyWidth / 2 + 0.055f), shoulder - 0.03f, 0});
        const float armLength = 0.34f * h;
        // Sleeve and forearm overlap slightly so no gap shows: the sleeve ends at 0.6 of the arm,
        // the forearm runs from 0.575 to 0.925.
        Blocks::Cylinder(s, &arm, "Sleeve", {0, -armLength * 0.3f, 0}, 0.055f, armLength * 0.6f, Part(o.shirt));
        Blocks::Cylinder(s, &arm, "Forearm", {0, -armLength * 0.75f, 0}, 0.045f, armLength * 0.35f, Part(o.skin));
        Blocks::Sphere(s, &arm, "Hand", {0, -armLength, 0}, 0.05f, Part(o.skin));
        (side < 0 ? cycle.leftLeg : cycle.rightLeg) = Ref<SceneObject>(leg);
        (side < 0 ? cycle.leftArm : cycle.rightArm) = Ref<SceneObject>(arm);
    }
    Blocks::Box(s, &model, "Hips", {0, hip + 0.04f, 0}, {bodyWidth * 0.95f, 0.16f, bodyDepth}, Part(o.trousers));
    // The body starts 0.08 above the hip while the hips box reaches 0.12 above it, so shirt and
    // trousers overlap by 4 cm.
    Blocks::Box(s, &model, "Body", {0, (hip + shoulder) / 2 + 0.06f, 0}, {bodyWidth, shoulder - hip - 0.04f, bodyDepth},
                Part(o.shirt));
    Blocks::Cylinder(s, &model, "Neck", {0, shoulder + 0.04f, 0}, 0.05f, 0.1f, Part(o.skin));
    // At 1.75 m the head's radius is 0.1155 and its centre 1.613; with the hair's offset and
    // radius the top comes to about 1.755, close to the authored height.
    const float headR = 0.066f * h, headY = shoulder + 0.08f + headR;
    Blocks::Sphere(s, &model, "Head", {0, headY, 0}, headR, Part(o.skin));
    // A slightly smaller sphere, shifted up and back, covers the crown and leaves the face free.
    Blocks::Sphere(s, &model, "Hair", {0, headY + headR * 0.3f, -headR * 0.15f}, headR * 0.93f, Part(o.hair));
    for (int side = -1; side <= 1; side += 2)
        Blocks::Box(s, &model, side < 0 ? "EyeLeft" : "EyeRight", {side * headR * 0.38f, headY + headR * 0.1f, headR * 0.9f},
                    {0.025f, 0.03f, 0.02f}, Look{o.eyes, SceneLayers::Pedestrian, "Untagged", false, false});
    model.SetActive(false);
    return model;
}

/// Zebra stripes across the road at a crossing.
void Crossing(Scene& s, SceneObject& town, int index, const PedestrianTuning::Crossing& c, const MaterialRef& white)
{
    auto& crossing = Blocks::Point(s, &town, "Crossing" + std::to_string(index), {c.x, 0.0f, -10.0f});
    // Six stripes, each 0.5 deep and 1 m apart, centred from -2.5 to 2.5 about the crossing. They
    // are 8 mm thick with their underside at height 0.
    for (int i = 0; i < 6; ++i)
        Blocks::Box(s, &crossing, "Stripe" + std::to_string(i), {0, 0.004f, -2.5f + 1.0f * i}, {c.width, 0.008f, 0.5f},
                    Look{white, SceneLayers::Decoration, "Untagged", false, false});
}
}

std::string PoolsScene::DefaultFile() { return Assets::Path("pedestrians.json"); }

PoolsScene::Objects PoolsScene::Build(Scene& scene, const CoreScene::Objects& core, const std::string& file)
{
    Objects out;
    auto tuning = std::make_shared<PedestrianTuning>();
    // A failed load returns before anything is created: the pointers stay unset and `error` says
    // why.
    if (!PedestrianTuning::Load(file.empty() ? DefaultFile() : file, *tuning, out.error)) return out;

    // The paths and the crossings belong to the town.
    SceneObject* town = scene.Find("Town");
    // With no "Town" in the scene the walkways are still made, with a null parent, but the stripes
    // are left out.
    auto& walkways = scene.CreateObject("Walkways", town);
    out.paths = &walkways.AddComponent<SplineContainer>();
    for (const auto& p : tuning->paths) out.paths->paths.emplace_back(p.points);
    if (town)
    {
        MaterialRef white = Material::Color(Hex(0xF2F0E6), "CrossingStripe");
        for (size_t i = 0; i < tuning->crossings.size(); ++i)
            Crossing(scene, *town, static_cast<int>(i), tuning->crossings[i], white);
    }

    // Shared ownership matters: the build functions below keep the outfits and tuning, and may run
    // after this method has returned.
    auto outfits = std::make_shared<std::vector<Outfit>>();
    MaterialRef eyes = Material::Color(Hex(0x1B1B1F), "PedestrianEyes");
    for (const auto& c : tuning->characters)
    {
        auto m = [&](unsigned rgb, const char* part) { return Material::Color(Hex(rgb), c.name + part); };
        outfits->push_back({c, m(c.skin, "Skin"), m(c.shirt, "Shirt"), m(c.trousers, "Trousers"), m(c.hair, "Hair"),
                            m(c.shoes, "Shoes"), eyes});
    }

    // The pool: each template carries its share of the characters.
    SceneObject& poolObj = CoreScene::AddManager(scene, core, "PoolingManager");
    out.pooling = &poolObj.AddComponent<PoolingManager>();
    out.pooling->startPool = tuning->startPool;
    Pool npcPool;
    npcPool.poolTitle = "Street pedestrians";
    npcPool.name = PoolName::Npc;
    npcPool.sizeEach = tuning->sizeEach;
    // The group is a plain container; its build function adds nothing.
    npcPool.ObjectGroup = Template{"PedestrianGroup", [](SceneObject&) {}, true};
    // Pedestrians are among the blockers, so they give way to each other as well as to the player
    // and vehicles.
    const LayerMask blockers(1u << SceneLayers::Player | 1u << SceneLayers::Pedestrian | 1u << SceneLayers::Vehicle |
                             1u << SceneLayers::VehicleBody);
    for (int k = 0; k < tuning->templates; ++k)
    {
        Template t;
        t.name = "Pedestrian" + std::to_string(k);
        t.startActive = false;
        // Captures by value: each function keeps its own k, where a reference would dangle once
        // the loop moves on.
        t.build = [k, tuning, outfits, blockers](SceneObject& root) {
            Scene& s = root.scene();
            root.name = "Pedestrian";
            root.layer = SceneLayers::Pedestrian;
            // Moved by its path alone: what runs into it is stopped, it is never pushed.
            auto& body = root.AddComponent<Rigidbody>(70.0f);
            body.SetKinematic(true);
            body.SetUseGravity(false);
            // One root serves characters of different heights, so the capsule has a fixed height
            // rather than following a figure. Half of it as the centre puts the foot on the
            // origin.
            const float height = 1.7f;
            root.AddComponent<CapsuleCollider>(tuning->radius, height, glm::vec3(0, height / 2, 0));
            auto& walk = root.AddComponent<SplineAnimate>();
            walk.speed = tuning->speed;
            auto& controller = root.AddComponent<NpcController>();
            controller.splineAnimate = Ref<SplineAnimate>(walk);
            auto& giveWay = root.AddComponent<NpcGiveWay>();
            giveWay.walk = Ref<SplineAnimate>(walk);
            giveWay.blockers = blockers;
            // The radius is added because the reach counts from the body's centre: 0.9 + 0.3 gives
            // 1.2, leaving 0.9 clear in front of the collider.
            giveWay.reach = tuning->giveWayReach + tuning->radius;
            giveWay.radius = tuning->giveWayRadius;
            // Deals characters in turn: with 2 templates and 5 characters, template 0 gets 0, 2, 4
            // and template 1 gets 1, 3. Load has ensured a step of at least 1 and no more
            // templates than characters, so each gets at least one.
            for (size_t i = static_cast<size_t>(k); i < outfits->size(); i += static_cast<size_t>(tuning->templates))
                controller.characters.emplace_back(
                    &Character(s, root, static_cast<int>(i), (*outfits)[i], *tuning, walk));
        };
        npcPool.poolObject.push_back(std::move(t));
    }
    // Moved in only once its templates are complete; npcPool must not be used after this.
    out.pooling->Pools.push_back(std::move(npcPool));

    SceneObject& npcObj = CoreScene::AddManager(scene, core, "NpcManager");
    out.npcs = &npcObj.AddComponent<NpcManager>();
    out.npcs->startNpc = tuning->startNpc;
    // Load has already refused a maximum below the minimum, so the pair goes over unchecked.
    out.npcs->minTime = tuning->minTime;
    out.npcs->maxTime = tuning->maxTime;
    out.npcs->splineContainer = Ref<SplineContainer>(out.paths);
    return out;
}
