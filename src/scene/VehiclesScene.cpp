/*
 * Builds the drivable vehicles and their surroundings: roads, parking spots, driving input, cargo
 * spaces, markers and the shop's end point. Build loads the tuning first and stops if that fails;
 * then it lays the roads, makes the bike, van and motorcycle through their Make functions and
 * wires them together. The pedals, driver camera, hand and upgrades tab are looked up in the
 * scene, not created, so they must exist before Build runs. Vehicles are left parked, with a
 * kinematic body and a disabled controller. Object names matter, because later steps find parts
 * such as "Body" and "Rider" by them.
 */
#include "scene/VehiclesScene.h"

#include <cmath>
#include <utility>

#include "delivery/DeliveryCollider.h"
#include "delivery/DeliveryVan.h"
#include "delivery/DestinationManager.h"
#include "delivery/EndPoint.h"
#include "core/sounds/SoundBank.h"
#include "delivery/SetupBike.h"
#include "delivery/SetupMotorCycle.h"
#include "delivery/SetupVan.h"
#include "delivery/VehicleManager.h"
#include "delivery/Waypoint.h"
#include "delivery/WaypointManager.h"
#include "interaction/BikeInteractionBehavior.h"
#include "interaction/BikeStorageInteractionBehavior.h"
#include "interaction/Interactable.h"
#include "interaction/InteractionStateMachine.h"
#include "interaction/MotorCycleInteractionBehavior.h"
#include "interaction/VanInteractionBehavior.h"
#include "interaction/VanStorageInteractionBehavior.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scene/Blocks.h"
#include "scene/SceneLayers.h"
#include "scene/ShopScene.h"
#include "scene/UiKit.h"
#include "vehicles/BicycleVehicle.h"
#include "vehicles/KTCustomButton.h"
#include "vehicles/KTInputController.h"
#include "vehicles/KtVehicleController.h"
#include "vehicles/MotorCycle.h"

namespace
{
using Blocks::Hex;
using Blocks::Look;
using namespace UiKit;
// Anchors as fractions of the parent, with y counted upwards: {0, 1} is the top left corner.
constexpr glm::vec2 TopLeft{0, 1}, Left{0, 0.5f}, Right{1, 0.5f};

MaterialRef Plain(unsigned rgb, const char* name) { return Material::Color(Hex(rgb), name); }

// For trim that only dresses a vehicle. The parts named "Body", and the van's "Cab", use a Look on
// the Vehicle layer instead.
Look Deco(const MaterialRef& m) { return Look{m, SceneLayers::Decoration, "Untagged", false}; }

// The materials shared by all vehicles built here. Those with an emission are made in a lambda run
// on the spot, because the emission is set after the material has been created.
struct VehicleLooks
{
    MaterialRef vanBody = Plain(0xF4F1EA, "VanBody");
    MaterialRef vanStripe = Plain(0x2F8F5B, "VanStripe");
    MaterialRef glass = [] {
        auto m = Material::Color(Hex(0x30404F), "VehicleGlass");
        m->emission = glm::vec3(0.04f, 0.05f, 0.07f);
        return m;
    }();
    MaterialRef tyre = Plain(0x1E1F22, "Tyre");
    MaterialRef hub = Plain(0xA7ABB0, "Hub");
    MaterialRef bumper = Plain(0x3A3D42, "Bumper");
    MaterialRef lamp = [] {
        auto m = Material::Color(Hex(0xFFF3C4), "HeadLamp");
        m->emission = glm::vec3(0.6f, 0.55f, 0.4f);
        return m;
    }();
    MaterialRef rear = [] {
        auto m = Material::Color(Hex(0xC0282A), "TailLamp");
        m->emission = glm::vec3(0.35f, 0.02f, 0.02f);
        return m;
    }();
    MaterialRef bikeFrame = Plain(0x2F8F5B, "BikeFrame");
    MaterialRef crate = Plain(0xE8B33A, "BikeBox");
    MaterialRef rider = Plain(0x34506E, "RiderJacket");
    MaterialRef skin = Plain(0xE0B48E, "RiderSkin");
    MaterialRef helmet = Plain(0xF2F0E6, "Helmet");
    MaterialRef motoPaint = Plain(0xB8312F, "MotorCyclePaint");
    MaterialRef road = [] {
        auto m = Material::Patterned(Hex(0x4A4D52), TexturePattern::Noise, Hex(0x3C3F43), 8, "Road");
        m->textureScale = 6.0f;
        return m;
    }();
    MaterialRef kerb = Plain(0x8F8B85, "Kerb");
};

const VehicleLooks& Looks()
{
    // Made on the first call and kept until the program ends, so all vehicles hold the same
    // materials: changing one of them changes each vehicle that wears it.
    static const VehicleLooks looks;
    return looks;
}

/// The rider sitting on a two-wheeler, hidden until it is ridden.
void Rider(Scene& s, SceneObject& root, const MaterialRef& jacket)
{
    // The rider's origin is the vehicle's, so the heights below are metres above the ground at
    // rest. Build finds this object by path, as in "Town/Bike/Rider"; under another name the setup
    // components would get no rider.
    auto& rider = Blocks::Point(s, &root, "Rider", {0, 0.0f, 0.0f});
    Blocks::Box(s, &rider, "Torso", {0, 1.22f, -0.05f}, {0.4f, 0.55f, 0.26f}, Deco(jacket), EulerMath::FromEuler({10, 0, 0}));
    Blocks::Box(s, &rider, "Legs", {0, 0.92f, 0.15f}, {0.36f, 0.16f, 0.5f}, Deco(jacket));
    Blocks::Sphere(s, &rider, "Head", {0, 1.62f, 0.02f}, 0.12f, Deco(Looks().skin));
    rider.SetActive(false);
}

/// A wheel: its collider at the suspension top and a model (a tyre on its side with a hub) it poses.
WheelCollider& Wheel(Scene& s, SceneObject& root, const std::string& name, const glm::vec3& mount,
                     const VehicleTuning::Wheels& w, float width, SceneObject*& model)
{
    // The collider's object and the model are siblings under the root, so turning the model to
    // show the wheel rolling does not turn the collider's own frame.
    auto& mountObj = s.CreateObject(name, &root);
    mountObj.transform.SetLocalPosition(mount);
    auto& wc = mountObj.AddComponent<WheelCollider>();
    wc.radius = w.radius;
    wc.suspensionDistance = w.suspensionDistance;
    wc.suspensionSpring = w.spring;
    wc.suspensionDamper = w.damper;
    wc.forwardFriction = w.forwardFriction;
    wc.sidewaysFriction = w.sidewaysFriction;
    model = &s.CreateObject(name + "Model", &root);
    // The model starts at the far end of the suspension travel, directly below the mount.
    model->transform.SetLocalPosition(mount - glm::vec3(0, w.suspensionDistance, 0));
    // A cylinder stands along y; a quarter turn about z lays it along x, the axle's direction for
    // a vehicle facing +z.
    const glm::quat onSide = EulerMath::FromEuler({0, 0, 90});
    auto& tyre = Blocks::Cylinder(s, model, "Tyre", {0, 0, 0}, w.radius, width, Deco(Looks().tyre));
    tyre.transform.SetLocalRotation(onSide);
    // The hub is a little wider than the tyre and the spoke wider still, so that their end faces
    // do not coincide: for the van's 0.26 m tyre they measure 0.273 and 0.286 m.
    auto& hub = Blocks::Cylinder(s, model, "Hub", {0, 0, 0}, w.radius * 0.55f, width * 1.05f, Deco(Looks().hub));
    hub.transform.SetLocalRotation(onSide);
    // A spoke, so the wheel is seen to turn.
    Blocks::Box(s, model, "Spoke", {0, 0, 0}, {width * 1.1f, w.radius * 1.5f, w.radius * 0.18f}, Deco(Looks().bumper));
    return wc;
}

// Puts the rigid body on the vehicle's root with the record's mass and drags. While it is
// kinematic, neither gravity nor wheel forces move it, so a vehicle cannot be driven before this
// is switched off.
Rigidbody& Body(SceneObject& root, const VehicleTuning::Record& r)
{
    auto& rb = root.AddComponent<Rigidbody>(r.mass);
    rb.SetDrag(r.drag);
    rb.SetAngularDrag(r.angularDrag);
    // Parked until the player sets off.
    rb.SetKinematic(true);
    return rb;
}

// Copies the record fields common to the vehicles. Top speed, turn angle, acceleration and
// deceleration are not set here; MakeMotorCycle adds them afterwards.
VehicleObject Catalogue(const VehicleTuning::Record& r, VehicleType type)
{
    VehicleObject v;
    v.vehiclePrice = r.price;
    v.vehicleName = r.name;
    v.vehicleIcon = r.icon;
    v.vehicleType = type;
    v.totalDeliveryCarry = r.capacity;
    return v;
}

/// The cargo space: a box of its own (a kinematic body on the cargo layer, so
/// the probe finds it with a parcel in hand) at `centre` of the vehicle.
SceneObject& Storage(Scene& s, SceneObject& root, const glm::vec3& centre, const glm::vec3& size)
{
    auto& storage = s.CreateObject("Storage", &root);
    storage.layer = SceneLayers::Cargo;
    storage.transform.SetLocalPosition(centre);
    storage.AddComponent<BoxCollider>(size);
    // The mass is of no consequence, as a kinematic body does not respond to forces. Having its
    // own body keeps the box from counting as part of the vehicle's.
    auto& rb = storage.AddComponent<Rigidbody>(1.0f);
    rb.SetKinematic(true);
    storage.AddComponent<OutlineHighlight>();
    return storage;
}

void UseList(SceneObject& o, std::function<void()> use)
{
    // Cargo spaces already got their highlight in Storage, while a vehicle's "Body" has none yet,
    // hence the test. The Interactable is added without one, so call this once per object.
    if (!o.GetComponent<OutlineHighlight>()) o.AddComponent<OutlineHighlight>();
    o.AddComponent<Interactable>().onInteractEvent.AddWired(std::move(use));
}

/// The engine loop of a vehicle, heard from it; its controller sets the pitch.
AudioSource& EngineSound(SceneObject& root, const char* clip)
{
    // Sets the source up without starting it. The distances are in metres: the falloff begins 3 m
    // from the vehicle and its range ends at 40 m.
    auto& a = root.AddComponent<AudioSource>();
    a.SetClip(SoundBank::Get(clip));
    a.SetLoop(true);
    a.spatial = true;
    a.minDistance = 3.0f;
    a.maxDistance = 40.0f;
    return a;
}

/// Using the vehicle's "Body" boards it through `Behaviour`.
template <class Behaviour>
void Boarding(SceneObject& root)
{
    // The lookup goes by name, so a vehicle without a child called "Body" is silently left without
    // boarding.
    Transform* t = root.transform.Find("Body");
    if (!t) return;
    SceneObject& body = t->gameObject();
    // The empty use only puts the highlight and the Interactable in place. The real one is added
    // below, once there is a behaviour for it to hold.
    UseList(body, [] {});
    Ref<Behaviour> ref(&body.AddComponent<Behaviour>());
    body.GetComponent<Interactable>()->onInteractEvent.AddWired([ref] {
        if (ref) ref->InteractionEvent();
    });
}

SceneObject* Place(Scene& s, const char* path, const glm::vec3& fallback, float yaw)
{
    // A spot already in the scene wins, and the fallback pose is then ignored. Otherwise a point
    // is made at the fallback, without a parent and with the whole path as its name.
    if (SceneObject* p = s.Find(path)) return p;
    return &Blocks::Point(s, nullptr, path, fallback, yaw);
}

KTCustomButton* Pedal(Scene& s, const std::string& path)
{
    // Gives null when the control is not in the scene, leaving that input without an on-screen
    // button. A KTCustomButton already there is reused, so the object does not end up with two.
    SceneObject* o = s.Find(path);
    if (!o) return nullptr;
    if (auto* b = o->GetComponent<KTCustomButton>()) return b;
    return &o->AddComponent<KTCustomButton>();
}

// Describes a waypoint marker without building one: the `build` function runs for an instance's
// root and creates a disc with an icon, a distance text and an edge arrow. It captures nothing, so
// the template can outlive this call and Build's locals.
Template MarkerTemplate()
{
    Template t;
    t.name = "Marker";
    t.startActive = false;
    t.build = [](SceneObject& root) {
        Scene& s = root.scene();
        // The marker's root covers its parent, and the disc is placed within that area.
        root.AddComponent<UIRect>().Stretch();
        auto& w = root.AddComponent<Waypoint>();
        auto& image = Panel(s, root, "Image", {0, 0}, {120, 120}, {0, 0}, {0.95f, 0.55f, 0.15f, 0.92f}, "Circle");
        // Neither the disc nor the arrow takes pointer hits, so they do not block controls lying
        // beneath them.
        image.GetComponent<Image>()->raycastTarget = false;
        Icon(s, image, "House", "Box", {0.5f, 0.5f}, {64, 64}, {0, 6}, Colors::text);
        Text& distance = Label(s, image, "Distance", "", 28, TextAlign::Center, Colors::text, true, {0.5f, 0.0f}, {200, 40}, {0, -26});
        auto& arrow = Icon(s, image, "EdgeArrow", "ArrowRight", {0.5f, 0.5f}, {150, 150}, {0, 0}, {1, 0.85f, 0.3f, 0.9f});
        arrow.GetComponent<Image>()->raycastTarget = false;
        // The arrow is larger than the disc, 150 against 120 units, and stays hidden until
        // something switches it on.
        arrow.SetActive(false);
        // Waypoint gets its three parts by reference, so renaming the objects above does not
        // affect it.
        w.waypointImage = image.GetComponent<Image>();
        w.distanceText = &distance;
        w.edgeArrow = arrow.GetComponent<Image>();
    };
    return t;
}
}

namespace
{
/// One wheel of a chassis: its name, where it hangs (x, z; the height is the
/// suspension top the chassis works out) and the tyre's width.
struct WheelMount
{
    const char* name;
    float x, z, width;
};

/// What every vehicle shares: its root on the vehicle layer at a world pose,
/// its parked body, and its wheels with their models, each wheel's
/// suspension top set so that at rest the root is on the ground.
VehiclesScene::Parts Chassis(Scene& s, SceneObject* parent, const char* name, const VehicleTuning::Record& r,
                             std::initializer_list<WheelMount> mounts, const glm::vec3& at, float yaw,
                             std::vector<SceneObject*>& models)
{
    VehiclesScene::Parts out;
    auto& root = Blocks::Point(s, parent, name, at, yaw);
    root.layer = SceneLayers::Vehicle;
    out.root = &root;
    out.body = &Body(root, r);
    // The weight is taken as shared equally by the wheels, whatever the centre of mass. At least
    // one mount is needed, or this divides by zero.
    const float perWheel = r.mass * 9.81f / static_cast<float>(mounts.size());
    // A wheel centre must end up one radius above the ground once the springs carry the weight.
    // For example 1400 kg on four wheels is 3433.5 N each; a 35000 N/m spring gives way 0.098 m,
    // so with a radius of 0.35 and a travel of 0.25 the mount sits at 0.35 + 0.25 - 0.098 = 0.502
    // m. Tuning keeps the spring at 100 or more, so the division holds.
    const float top = r.wheels.radius + r.wheels.suspensionDistance - perWheel / r.wheels.spring;
    for (const WheelMount& m : mounts)
    {
        SceneObject* model = nullptr;
        // Colliders and models are appended in the order of `mounts`, and the Make functions pick
        // them by index. `models` must therefore come in empty.
        out.wheels.push_back(&Wheel(s, root, m.name, {m.x, top, m.z}, r.wheels, m.width, model));
        models.push_back(model);
    }
    return out;
}

/// Dust at each wheel of the van: a soft grey-brown puff low at the tyre.
ParticleSystem& Dust(Scene& s, SceneObject& root, WheelCollider& wheel, const VehicleTuning::Wheels& w)
{
    auto& o = s.CreateObject(wheel.gameObject().name + "Dust", &root);
    o.layer = SceneLayers::Decoration;
    // Measured from the mount: 0.1 m above the tyre's foot at full travel and 0.2 m behind the
    // axle. For a mount at 0.502 m with radius 0.35 and travel 0.25 that is 0.002 m above the
    // root, about ground level.
    o.transform.SetLocalPosition(wheel.transform().localPosition() - glm::vec3(0, w.radius + w.suspensionDistance - 0.1f, 0.2f));
    auto& p = o.AddComponent<ParticleSystem>();
    p.emissionRate = 24.0f;
    p.lifetime = 0.9f;
    p.startSpeed = 0.9f;
    p.spreadAngle = 50.0f;
    p.startSize = 0.22f;
    p.endSize = 0.75f;
    p.gravity = 0.4f;
    p.startColor = {0.66f, 0.6f, 0.52f, 0.45f};
    // Same tone but no opacity at the end, so a puff grows and fades out instead of vanishing at
    // once.
    p.endColor = {0.72f, 0.68f, 0.62f, 0.0f};
    // At 24 particles a second living 0.9 s about 22 are alive at a time, so the steady flow stays
    // under this cap.
    p.maxParticles = 30;
    return p;
}
}

VehiclesScene::Parts VehiclesScene::MakeVan(Scene& s, SceneObject* parent, const VehicleTuning::Van& t,
                                            const glm::vec3& at, float yaw)
{
    const VehicleLooks& k = Looks();
    std::vector<SceneObject*> models;
    // The order front left, front right, rear left, rear right is relied on by the loop that hands
    // the wheels to the controller. Reordering these lines would swap steering and driven wheels.
    Parts out = Chassis(s, parent, "Van", t.record,
                        {{"WheelFrontLeft", -0.82f, 1.45f, 0.26f},
                         {"WheelFrontRight", 0.82f, 1.45f, 0.26f},
                         {"WheelRearLeft", -0.82f, -1.35f, 0.26f},
                         {"WheelRearRight", 0.82f, -1.35f, 0.26f}},
                        at, yaw, models);
    SceneObject& van = *out.root;
    // The body: a tall box van with a lower bonnet, glass all round the cab.
    Blocks::Box(s, &van, "Body", {0, 1.45f, -0.35f}, {1.9f, 1.9f, 3.5f}, Look{k.vanBody, SceneLayers::Vehicle});
    // The body reaches from z -2.1 to 1.4 and the cab from 1.3 to 2.2, so they overlap by 0.1 m
    // and leave no gap. Lamps and bumpers are placed by these end faces: the headlamps at 2.21
    // stand just proud of the cab.
    Blocks::Box(s, &van, "Cab", {0, 1.05f, 1.75f}, {1.9f, 1.1f, 0.9f}, Look{k.vanBody, SceneLayers::Vehicle});
    Blocks::Box(s, &van, "Windscreen", {0, 1.85f, 1.41f}, {1.7f, 0.7f, 0.04f}, Deco(k.glass), EulerMath::FromEuler({-20, 0, 0}));
    for (int side = -1; side <= 1; side += 2)
    {
        std::string n = side < 0 ? "Left" : "Right";
        // The body's side is at 0.95 m. A pane centred at 0.955 and 0.03 thick shows 0.02 m
        // outside it, and the stripe below shows 0.016 m, so neither flickers against the paint.
        Blocks::Box(s, &van, "SideWindow" + n, {side * 0.955f, 1.8f, 1.05f}, {0.03f, 0.6f, 0.75f}, Deco(k.glass));
        Blocks::Box(s, &van, "Stripe" + n, {side * 0.956f, 1.2f, -0.35f}, {0.02f, 0.3f, 3.4f}, Deco(k.vanStripe));
        Blocks::Box(s, &van, "HeadLamp" + n, {side * 0.7f, 0.95f, 2.21f}, {0.32f, 0.16f, 0.04f}, Deco(k.lamp));
        Blocks::Box(s, &van, "TailLamp" + n, {side * 0.8f, 1.1f, -2.11f}, {0.16f, 0.3f, 0.04f}, Deco(k.rear));
    }
    Blocks::Box(s, &van, "BumperFront", {0, 0.6f, 2.22f}, {1.95f, 0.22f, 0.12f}, Deco(k.bumper));
    Blocks::Box(s, &van, "BumperRear", {0, 0.6f, -2.13f}, {1.95f, 0.22f, 0.12f}, Deco(k.bumper));
    Blocks::Box(s, &van, "RearDoors", {0, 1.45f, -2.11f}, {0.02f, 1.7f, 0.03f}, Deco(k.bumper));
    // Tuning sets only the height; the point lies 0.1 m ahead of the origin. A lower centre makes
    // the van harder to roll over. The same position goes to the controller as an object and to
    // the body as a value further down, and the two should agree.
    auto& com = Blocks::Point(s, &van, "CentreOfMass", {0, t.centerOfMassHeight, 0.1f});
    auto& c = van.AddComponent<KtVehicleController>();
    c.motorForce = t.motorForce;
    c.maxSteerAngle = t.maxSteerAngle;
    c.brakeForce = t.brakeForce;
    c.stoppingForce = t.stoppingForce;
    c.gearRatios = t.gearRatios;
    c.shiftThreshold = t.shiftThreshold;
    c.enable4x4 = t.enable4x4;
    c.reverseTopSpeed = t.reverseTopSpeed;
    c.dustSpeed = t.dustSpeed;
    c.holdAtRest = true;
    // These three lists run parallel to the mounts above, so index i means the same corner in each
    // of them, in out.wheels and in models.
    Ref<WheelCollider>* wheels[] = {&c.frontLeftWheel, &c.frontRightWheel, &c.rearLeftWheel, &c.rearRightWheel};
    Ref<SceneObject>* wheelModels[] = {&c.frontLeftWheelTransform, &c.frontRightWheelTransform, &c.rearLeftWheelTransform,
                                       &c.rearRightWheelTransform};
    Ref<ParticleSystem>* dust[] = {&c.frontLeftDustParticleSystem, &c.frontRightDustParticleSystem,
                                   &c.rearLeftDustParticleSystem, &c.rearRightDustParticleSystem};
    for (size_t i = 0; i < 4; ++i)
    {
        *wheels[i] = out.wheels[i];
        *wheelModels[i] = models[i];
        *dust[i] = &Dust(s, van, *out.wheels[i], t.record.wheels);
        // All four wheels are listed for braking, front and rear alike.
        c.wheelCollidersBrake.emplace_back(out.wheels[i]);
    }
    c.enableParticles = true;
    c.centerOfMassObject = &com;
    out.body->SetCenterOfMass(com.transform.localPosition());
    // With the controller off and the body kinematic, the van stands still until something changes
    // both.
    c.SetEnabled(false);
    out.van = &c;
    return out;
}

VehiclesScene::Parts VehiclesScene::MakeBike(Scene& s, SceneObject* parent, const VehicleTuning::Bike& t,
                                             const glm::vec3& at, float yaw)
{
    const VehicleLooks& k = Looks();
    std::vector<SceneObject*> models;
    Parts out = Chassis(s, parent, "Bike", t.record, {{"WheelFront", 0, 0.68f, 0.12f}, {"WheelBack", 0, -0.6f, 0.14f}}, at,
                        yaw, models);
    SceneObject& bike = *out.root;
    // A step-through delivery scooter: frame, seat, handlebar, a box on the back.
    Blocks::Box(s, &bike, "Body", {0, 0.55f, 0.0f}, {0.34f, 0.45f, 1.2f}, Look{k.bikeFrame, SceneLayers::Vehicle});
    Blocks::Box(s, &bike, "Seat", {0, 0.86f, -0.15f}, {0.3f, 0.1f, 0.55f}, Deco(k.bumper));
    Blocks::Box(s, &bike, "Column", {0, 0.9f, 0.55f}, {0.12f, 0.7f, 0.12f}, Deco(k.bikeFrame), EulerMath::FromEuler({-15, 0, 0}));
    // The bar and its lamp hang from this pivot, which the controller receives as its handle, so
    // turning the one object turns both. The steering column is separate and stays put.
    auto& handle = Blocks::Point(s, &bike, "Handlebar", {0, 1.22f, 0.62f});
    Blocks::Box(s, &handle, "Bar", {0, 0, 0}, {0.7f, 0.05f, 0.05f}, Deco(k.bumper));
    Blocks::Box(s, &handle, "Lamp", {0, -0.1f, 0.06f}, {0.16f, 0.12f, 0.05f}, Deco(k.lamp));
    Blocks::Box(s, &bike, "TailLamp", {0, 0.68f, -0.62f}, {0.14f, 0.07f, 0.03f}, Deco(k.rear));
    Blocks::Box(s, &bike, "Crate", {0, 1.12f, -0.42f}, {0.5f, 0.42f, 0.46f}, Deco(k.crate));
    Rider(s, bike, k.rider);
    // A sphere of 0.15 m around the rider's 0.12 m head. It is a child of the bike and not of the
    // rider, so it can be shown or hidden on its own; Build finds it by path.
    auto& helmet = Blocks::Sphere(s, &bike, "Helmet", {0, 1.67f, 0.02f}, 0.15f, Deco(k.helmet));
    helmet.SetActive(false);
    auto& c = bike.AddComponent<BicycleVehicle>();
    c.motorforce = t.motorforce;
    c.brakeForce = t.brakeForce;
    // Kept the same as the body's centre of mass set near the end of this function. Change both
    // together.
    c.COG = {0, t.cogHeight, 0};
    c.maxlayingAngle = t.maxlayingAngle;
    c.turnSmoothing = t.turnSmoothing;
    c.leanSmoothing = t.leanSmoothing;
    c.speedteercontrolTime = t.speedteercontrolTime;
    c.rollingHold = t.rollingHold;
    c.reverseTopSpeed = t.reverseTopSpeed;
    // Index 0 is the front wheel and 1 the back one, following the mounts given to Chassis.
    c.frontWheel = out.wheels[0];
    c.backWheel = out.wheels[1];
    c.frontWheeltransform = models[0];
    c.backWheeltransform = models[1];
    c.handle = &handle;
    for (auto [wheel, name] : {std::pair{models[0], "TrailFront"}, std::pair{models[1], "TrailBack"}})
    {
        auto& trailObj = s.CreateObject(name, &bike);
        // The trail starts 2 cm above the tyre's lowest point. It hangs from the bike and not from
        // the wheel model, which would carry it round as the wheel turns.
        trailObj.transform.SetLocalPosition(wheel->transform.localPosition() - glm::vec3(0, t.record.wheels.radius - 0.02f, 0));
        auto& trail = trailObj.AddComponent<TrailRenderer>();
        trail.emitting = false;
        (name[5] == 'F' ? c.fronttrail : c.rearttrail) = &trail;
    }
    out.body->SetCenterOfMass({0, t.cogHeight, 0});
    c.SetEnabled(false);
    out.bike = &c;
    return out;
}

VehiclesScene::Parts VehiclesScene::MakeMotorCycle(Scene& s, SceneObject* parent, const VehicleTuning::Motorcycle& t,
                                                   const glm::vec3& at, float yaw)
{
    const VehicleLooks& k = Looks();
    std::vector<SceneObject*> models;
    Parts out = Chassis(s, parent, "MotorCycle", t.record, {{"WheelFront", 0, 0.72f, 0.13f}, {"WheelRear", 0, -0.66f, 0.16f}},
                        at, yaw, models);
    SceneObject& moto = *out.root;
    // A red road bike: tank, seat, engine block, exhaust, fork and bar.
    Blocks::Box(s, &moto, "Body", {0, 0.62f, 0.0f}, {0.36f, 0.4f, 1.25f}, Look{k.motoPaint, SceneLayers::Vehicle});
    Blocks::Box(s, &moto, "Tank", {0, 0.9f, 0.25f}, {0.34f, 0.2f, 0.5f}, Deco(k.motoPaint));
    Blocks::Box(s, &moto, "Seat", {0, 0.92f, -0.3f}, {0.28f, 0.1f, 0.6f}, Deco(k.bumper));
    Blocks::Box(s, &moto, "Engine", {0, 0.45f, 0.05f}, {0.3f, 0.3f, 0.45f}, Deco(k.hub));
    Blocks::Box(s, &moto, "Exhaust", {0.2f, 0.4f, -0.45f}, {0.08f, 0.08f, 0.7f}, Deco(k.hub));
    Blocks::Box(s, &moto, "Fork", {0, 0.85f, 0.66f}, {0.1f, 0.75f, 0.1f}, Deco(k.bumper), EulerMath::FromEuler({-20, 0, 0}));
    Blocks::Box(s, &moto, "Bar", {0, 1.18f, 0.55f}, {0.72f, 0.05f, 0.05f}, Deco(k.bumper));
    Blocks::Box(s, &moto, "Lamp", {0, 1.02f, 0.8f}, {0.18f, 0.14f, 0.05f}, Deco(k.lamp));
    Blocks::Box(s, &moto, "TailLamp", {0, 0.92f, -0.64f}, {0.14f, 0.06f, 0.03f}, Deco(k.rear));
    Rider(s, moto, k.rider);
    auto& c = moto.AddComponent<MotorCycle>();
    // Replaces the whole catalogue entry, so it has to come before the four driving figures below,
    // which it would otherwise reset.
    c.vehicleObject = Catalogue(t.record, VehicleType::MotorCycle);
    c.vehicleObject.topSpeed = t.topSpeed;
    c.vehicleObject.turnAngle = t.turnAngle;
    c.vehicleObject.acceleration = t.acceleration;
    c.vehicleObject.deceleration = t.deceleration;
    c.rollingHold = t.rollingHold;
    c.reverseTopSpeed = t.reverseTopSpeed;
    c.frontWheel = out.wheels[0];
    c.rearWheel = out.wheels[1];
    c.frontWheelsTransform = models[0];
    c.rearWheelTransform = models[1];
    out.body->SetCenterOfMass({0, t.cogHeight, 0});
    c.SetEnabled(false);
    out.motorCycle = &c;
    return out;
}

RoadGraph VehiclesScene::Roads(const VehicleTuning& tuning)
{
    RoadGraph g;
    // Links are carried over as names, not indices. Load has already made sure that each of them
    // belongs to a node.
    for (const VehicleTuning::RoadNode& n : tuning.roads) g.nodes.push_back({n.name, n.point, n.links});
    return g;
}

void VehiclesScene::BuildRoads(Scene& s, SceneObject& town)
{
    const VehicleLooks& k = Looks();
    auto& roads = s.CreateObject("Roads", &town);
    // The slabs are 0.12 m thick and centred 0.06 m below this height, so they rest exactly on
    // street level.
    const float top = kStreetTop + 0.12f;  // laid over the grass
    const Look road{k.road, SceneLayers::Ground, "FootSteps/Outdoors"};
    // The back road behind the far houses and the two cross streets joining it to the main street.
    Blocks::Box(s, &roads, "Back", {0, top - 0.06f, -31.0f}, {106, 0.12f, 6}, road);
    // The cross streets run from z -30.3 to -15.7 and the back road's near edge is at -28, so they
    // overlap by 2.3 m. Their outer edges, at x -53 and 53, line up with the ends of the back
    // road.
    Blocks::Box(s, &roads, "CrossWest", {-50.0f, top - 0.06f, -23.0f}, {6, 0.12f, 14.6f}, road);
    Blocks::Box(s, &roads, "CrossEast", {50.0f, top - 0.06f, -23.0f}, {6, 0.12f, 14.6f}, road);
    // Where a cross street meets the far pavement the kerb is ramped on both sides.
    const float rise = kFloorTop - kStreetTop, run = 0.8f;
    // The slab's tilt and its length along the slope. A rise of 0.15 m over the 0.8 m run, for
    // example, gives 10.6 degrees and 0.814 m; a slab only 0.8 m long would fall short of its
    // edges once tilted.
    const float angle = glm::degrees(std::atan2(rise, run));
    const float length = std::sqrt(rise * rise + run * run);
    for (float x : {-50.0f, 50.0f})
    {
        std::string n = x < 0 ? "West" : "East";
        // From the road up to the pavement edge at z -13.05 (the ramp's top edge meets it).
        Blocks::Box(s, &roads, "RampNorth" + n, {x, kStreetTop + rise / 2 - 0.05f, -13.05f + run / 2}, {6, 0.1f, length},
                    Look{k.kerb, SceneLayers::Ground, "FootSteps/Outdoors"}, EulerMath::FromEuler({angle, 0, 0}));
        // This ramp climbs towards +z, hence the negative angle. It starts from the raised road
        // surface and not from the street, so its rise is 0.12 m less than that of the other ramp.
        // Half the slab's thickness is taken off the centre height to bring the top face, not the
        // middle, onto the slope.
        Blocks::Box(s, &roads, "RampSouth" + n, {x, top + (kFloorTop - top) / 2 - 0.05f, -15.5f - 0.25f}, {6, 0.1f, 0.5f},
                    Look{k.kerb, SceneLayers::Ground, "FootSteps/Outdoors"},
                    EulerMath::FromEuler({-glm::degrees(std::atan2(kFloorTop - top, 0.5f)), 0, 0}));
    }
}

VehiclesScene::Objects VehiclesScene::Build(Scene& s, const CoreScene::Objects& core, SceneObject& town, SceneObject& ui,
                                            DestinationManager* d)
{
    Objects out;
    // Runs before anything in the scene is touched. On failure the caller gets `error` filled in
    // and no vehicles, roads or input.
    if (!VehicleTuning::Load(VehicleTuning::DefaultFile(), out.tuning, out.error)) return out;
    const VehicleTuning& t = out.tuning;
    auto& physics = s.Service<PhysicsWorld>();
    // A cargo space rides on its vehicle: the two never push each other.
    physics.SetLayerCollision(SceneLayers::Cargo, SceneLayers::Vehicle, false);
    BuildRoads(s, town);

    // The driving input, read by every vehicle controller.
    auto& inputObj = s.CreateObject("DrivingInput");
    // One controller serves all vehicles. The buttons are looked up by path, so the driving
    // controls of the UI have to be built earlier.
    auto& input = inputObj.AddComponent<KTInputController>();
    out.input = &input;
    input.accelerateButton = Pedal(s, "UI/DriverControls/Accelerate");
    input.revButton = Pedal(s, "UI/DriverControls/Reverse");
    input.leftButton = Pedal(s, "UI/DriverControls/Left");
    input.rightButton = Pedal(s, "UI/DriverControls/Right");
    input.brakeButton = Pedal(s, "UI/DriverControls/Brake");
    // The on-screen pedals and steering buttons hold the named buttons as
    // well, so what reads the named buttons alone (the motorcycle) rides by touch too.
    {
        // The feeder below keeps a reference to this object, which also stores the feeder.
        TouchControls& tc = TouchControls::Of(s);
        // The on-screen "Reverse" pedal feeds the button named "Decelerate". The brake pedal has
        // no entry here.
        std::vector<std::pair<Ref<KTCustomButton>, std::string>> named = {{input.accelerateButton, "Accelerate"},
                                                                          {input.revButton, "Decelerate"},
                                                                          {input.leftButton, "TurnLeft"},
                                                                          {input.rightButton, "TurnRight"}};
        // Passes on the current state, pressed or not, each time it runs, so a released pedal lets
        // go of its named button. The instance id tells the pedals apart as sources, and a pedal
        // that no longer exists is skipped.
        tc.AddFeeder([&tc, named] {
            for (const auto& [button, name] : named)
                if (KTCustomButton* b = button.Get()) tc.SetButton(name, b->IsButtonPressed(), b->GetInstanceID());
        });
    }

    SceneObject* driverCamObj = s.Find("DriverCamera");
    // Stays null when the scene has no driver camera, and is handed to the three setup components
    // as it is.
    VirtualCamera* driverCam = driverCamObj ? driverCamObj->GetComponent<VirtualCamera>() : nullptr;

    // ---- the bike by the shop door, the van on its spot in the street ----
    SceneObject* bikeSpot = Place(s, "Town/BikeParking", {-3.2f, kFloorTop, -6.6f}, 90.0f);
    // Only the position and the yaw of the spot are used; any tilt it has is dropped, so the
    // vehicle starts upright.
    out.bike = MakeBike(s, &town, t.bike, bikeSpot->transform.position(), EulerMath::ToEuler(bikeSpot->transform.rotation()).y);
    SceneObject& bike = *out.bike.root;
    auto& setupBike = bike.AddComponent<SetupBike>();
    out.setupBike = &setupBike;
    // The bike can be used from the start. The van gets no such line; its purchase is wired up
    // further down.
    setupBike.isUnlocked = true;
    setupBike.bikeController = out.bike.bike;
    // These paths resolve only because MakeBike has already run and the town object is called
    // "Town".
    setupBike.bikeCharacter = s.Find("Town/Bike/Rider");
    setupBike.bikeHelmet = s.Find("Town/Bike/Helmet");
    out.bike.bike->engineSound = &EngineSound(bike, "BikeEngine");

    SceneObject* vanSpot = Place(s, "Town/VanParking", {6.0f, kStreetTop, -8.8f}, 90.0f);
    out.van = MakeVan(s, &town, t.van, vanSpot->transform.position(), EulerMath::ToEuler(vanSpot->transform.rotation()).y);
    SceneObject& van = *out.van.root;
    van.AddComponent<DeliveryVan>();
    out.van.van->engineAudioSource = &EngineSound(van, "VanEngine");
    auto& setupVan = van.AddComponent<SetupVan>();
    out.setupVan = &setupVan;
    setupVan.vehicleController = out.van.van;

    // What the two delivery vehicles differ in, as data.
    const struct
    {
        // The row order, bike then van, is also the order of `storages` below. The offsets are in
        // the vehicle's own space, where +z is forward, so a camera offset with negative z lies
        // behind.
        CargoVehicle* cargo;
        const VehicleTuning::Record* record;
        VehicleType type;
        SceneObject* spot;
        glm::vec3 waypointStart, lookAt, cameraOffset, storageCentre, storageSize;
    } delivery[] = {
        {&setupBike, &t.bike.record, VehicleType::MotorCycle, bikeSpot, {0, 1.0f, 0.6f}, {0, 1.2f, 0}, {0, 2.2f, -4.2f},
         {0, 1.12f, -0.42f}, {0.55f, 0.46f, 0.5f}},
        {&setupVan, &t.van.record, VehicleType::DeliveryVan, vanSpot, {0, 1.5f, 2.0f}, {0, 1.6f, 0}, {0, 3.4f, -8.0f},
         {0, 1.3f, -2.2f}, {1.7f, 1.5f, 0.3f}},
    };
    SceneObject* storages[2]{};
    for (size_t i = 0; i < 2; ++i)
    {
        // Inside this loop `d` is the table row and hides the DestinationManager parameter of the
        // same name.
        const auto& d = delivery[i];
        SceneObject& root = d.cargo->gameObject();
        d.cargo->vehicleObject = Catalogue(*d.record, d.type);
        d.cargo->defaultPosition = d.spot;
        d.cargo->waypointStart = &Blocks::Point(s, &root, "WaypointStart", d.waypointStart);
        d.cargo->lookAtTarget = &Blocks::Point(s, &root, "LookAt", d.lookAt);
        d.cargo->vehicleCamera = driverCam;
        d.cargo->cameraOffset = d.cameraOffset;
        storages[i] = &Storage(s, root, d.storageCentre, d.storageSize);
    }
    Boarding<BikeInteractionBehavior>(bike);
    Boarding<VanInteractionBehavior>(van);
    SceneObject& bikeStorage = *storages[0];
    SceneObject& vanStorage = *storages[1];
    bikeStorage.AddComponent<BikeStorageInteractionBehavior>().rootObject = &bike;
    auto& vanBox = vanStorage.AddComponent<VanStorageInteractionBehavior>();
    vanBox.rootObject = &van;
    // The drop point lies inside the van's body, 0.9 m ahead of its rear face.
    vanBox.itemDropTransform = &Blocks::Point(s, &van, "Drop", {0, 1.2f, -1.2f});

    // ---- the motorcycle, ridden for its own sake, on the near pavement at the west end ----
    SceneObject* motoSpot = &Blocks::Point(s, &town, "MotorCycleParking", t.motorcycle.parking, t.motorcycle.parkingYaw);
    // Unlike the other two spots, this one is made from the tuning and not looked up first. The
    // motorcycle also stays out of the delivery table, so it has no cargo space and no waypoint
    // start.
    out.motorCycle =
        MakeMotorCycle(s, &town, t.motorcycle, motoSpot->transform.position(), EulerMath::ToEuler(motoSpot->transform.rotation()).y);
    SceneObject& moto = *out.motorCycle.root;
    // The same clip as the bike's, played from a source of its own.
    out.motorCycle.motorCycle->engineSound = &EngineSound(moto, "BikeEngine");
    auto& setupMoto = moto.AddComponent<SetupMotorCycle>();
    out.setupMotorCycle = &setupMoto;
    setupMoto.motorCycle = out.motorCycle.motorCycle;
    setupMoto.rider = s.Find("Town/MotorCycle/Rider");
    setupMoto.lookAtTarget = &Blocks::Point(s, &moto, "LookAt", {0, 1.2f, 0});
    setupMoto.vehicleCamera = driverCam;
    setupMoto.cameraOffset = {0, 2.2f, -4.4f};
    Boarding<MotorCycleInteractionBehavior>(moto);

    // Loading: the hand's OnItemInVehicle is the cargo spaces' use.
    InteractionStateMachine* hand = s.FindObjectOfType<InteractionStateMachine>(true);
    // The hand may be absent; using a cargo space then does nothing.
    Ref<InteractionStateMachine> handRef(hand);
    for (SceneObject* storage : {&bikeStorage, &vanStorage})
        UseList(*storage, [handRef] {
            if (handRef) handRef->OnItemInVehicle();
        });

    // The buy control on the shop computer's store-upgrades tab.
    if (SceneObject* upgrades = s.Find("UI/StorePanel/Upgrades"))
    {
        // Built only when the upgrades tab exists. Without it the van gets neither a price text
        // nor a buy button from here.
        auto& sheet = Panel(s, *upgrades, "VanSheet", TopLeft, {560, 190}, {40, -840}, {0.95f, 0.95f, 0.93f, 1.0f});
        Icon(s, sheet, "Icon", "Van", Left, {110, 110}, {20, 0}, Colors::textDark);
        Text& price = Label(s, sheet, "Price", "", 28, TextAlign::Center, Colors::textDark, true, Left, {250, 110}, {130, 0});
        Button& buy = MakeButton(s, sheet, "BuyVan", "Buy", Right, {150, 80}, {-20, 0}, 30, Colors::accent);
        setupVan.vehiclePrice = &price;
        setupVan.buyButton = &buy;
        // The button's listener holds a Ref and tests it, because the button and the van belong to
        // different objects and need not go away together.
        Ref<SetupVan> ref(&setupVan);
        buy.onClick.AddWired([ref] {
            if (ref) ref->BuyVehicle();
        });
    }

    // ---- the vehicle manager and the run's markers ----
    auto& managerObj = s.CreateObject("VehicleManager");
    auto& manager = managerObj.AddComponent<VehicleManager>();
    // All three vehicles are registered, the motorcycle included, although it carries no
    // deliveries.
    manager.vehicles = {Ref<SceneObject>(&bike), Ref<SceneObject>(&van), Ref<SceneObject>(&moto)};
    out.vehicleManager = &manager;
    auto& markers = s.CreateObject("Markers", &ui);
    // Stretched over its parent, so that markers can be placed anywhere in that area.
    markers.AddComponent<UIRect>().Stretch();
    auto& waypoints = managerObj.AddComponent<WaypointManager>();
    out.waypointManager = &waypoints;
    waypoints.wayPointParent = &markers;
    waypoints.wayPointPrefab = MarkerTemplate();
    // Without a "MainCamera" the waypoint manager keeps whatever camera setting it starts with.
    if (SceneObject* cam = s.Find("MainCamera")) waypoints.mainCamera = cam->GetComponent<Camera>();

    // ---- the shop's end point, in the lane before the shop ----
    auto& end = Blocks::Point(s, &town, "EndPoint", {2.0f, kStreetTop + 1.0f, -8.5f});
    // The box is 2 m high and centred 1 m above the street, so it starts at street level. It
    // covers x -3 to 7 and z -10 to -7, which takes in the van's fallback parking spot.
    end.layer = SceneLayers::Zone;
    end.AddComponent<BoxCollider>(glm::vec3(10.0f, 2.0f, 3.0f)).SetTrigger(true);
    end.AddComponent<EndPoint>().buttonMessage = "Park";
    // Inactive until a run needs it. The destination manager receives it below as the end
    // destination.
    end.SetActive(false);
    out.endPoint = &end;

    // The drop-off points the orders builder laid: each serves its address once per run.
    if (d)
    {
        // The manager is optional: without one the vehicles and the end point are still built, but
        // no drop-off points are prepared.
        d->waypointManager = &waypoints;
        d->endDestination = &end;
        for (const auto& address : d->destinations)
            if (SceneObject* point = address ? address->destinationPoint.Get() : nullptr)
            {
                // A collider already on the point is reused, because a second one would answer the
                // same arrival twice.
                auto& drop = point->GetComponent<DeliveryCollider>() ? *point->GetComponent<DeliveryCollider>()
                                                                      : point->AddComponent<DeliveryCollider>();
                drop.buttonMessage = "Deliver";
                // The point switches itself off when its event fires, and has to be activated
                // again before it can serve another run.
                Ref<SceneObject> p(point);
                drop.onEvent.AddWired([p] {
                    if (p) p->SetActive(false);
                });
            }
    }
    (void)core;
    return out;
}
