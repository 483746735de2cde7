/*
 * Fits a vehicle with lamps, a siren, doors, mudguards, cameras and driving buttons, and wires the
 * components that run them. Build puts the fittings under one "Accessories" object in the
 * vehicle's space, with +z to the front and +x to the right; the cameras stand beside the vehicle
 * and the buttons under a parent the caller gives. The switched part of a lamp is its glow, which
 * also carries any beam. Cameras and buttons start inactive and are handed to the boarding
 * component. DressVan supplies the van's measurements and passes the light control on to its
 * set-up component.
 */
#include "scene/VehicleAccessoriesScene.h"

#include <string>
#include <string_view>

#include "core/sounds/SoundBank.h"
#include "delivery/SetupVan.h"
#include "platform/physics/WheelCollider.h"
#include "vehicles/KtVehicleController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpotLight.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Animator.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "scene/Blocks.h"
#include "scene/UiKit.h"
#include "vehicles/KTCustomButton.h"
#include "vehicles/KTInputController.h"
#include "vehicles/accessories/KTCameraSwitcher.h"
#include "vehicles/accessories/KTDoorMechanic.h"
#include "vehicles/accessories/KTExitApplication.h"
#include "vehicles/accessories/KTFollowCamera.h"
#include "vehicles/accessories/KTLockRotation.h"
#include "vehicles/accessories/KTObjectRotator.h"
#include "vehicles/accessories/KTOrbitCamera.h"
#include "vehicles/accessories/KTPoliceSiren.h"
#include "vehicles/accessories/KTToggleScripts.h"
#include "vehicles/accessories/KTVehicleDoor.h"
#include "vehicles/accessories/KTVehicleLightControl.h"
#include "vehicles/accessories/VehicleAccessoriesBoarding.h"

namespace
{
using Blocks::Look;

// Lamp lenses: dark glass when off; the glow (the switched element) sits just in front.
const glm::vec4 kLensOff{0.16f, 0.17f, 0.19f, 1.0f};
const glm::vec3 kHeadlightColor{1.0f, 0.93f, 0.78f};
const glm::vec3 kAmber{1.0f, 0.55f, 0.08f};
const glm::vec3 kRed{1.0f, 0.08f, 0.05f};
const glm::vec3 kBlue{0.1f, 0.3f, 1.0f};
const glm::vec3 kWhite{0.95f, 0.95f, 0.9f};

// Unlit, so the lamp shows its colour whatever light falls on it. Each call creates a new
// material.
MaterialRef Glow(const glm::vec3& c, const std::string& name)
{
    auto m = Material::Color(glm::vec4(c, 1.0f), name);
    m->unlit = true;
    m->emission = c * 0.35f;
    return m;
}

// Fittings have no collider, so they add nothing to the vehicle's collision shape, and cast no
// shadow. The side door switches its collider back on.
Look Plain(const MaterialRef& m)
{
    Look l;
    l.material = m;
    l.collider = false;
    l.castShadows = false;
    return l;
}

/// A lamp: the dark lens (always shown) and its glow, which is returned (inactive).
SceneObject& Lamp(Scene& s, SceneObject& group, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                  const MaterialRef& glow, float facing)
{
    // The facing argument is 1 for a lamp on the front and -1 for one at the back; it pushes the
    // glow 1 cm outwards. Lens and glow are siblings, so the lens stays visible when the glow is
    // switched off.
    SceneObject& lamp = s.CreateObject(name, &group);
    lamp.transform.SetLocalPosition(at);
    Blocks::Box(s, &lamp, "Lens", {0, 0, 0}, size, Plain(Material::Color(kLensOff, "LampLens")));
    // A hair in front of the lens, so the glow covers it without fighting it.
    SceneObject& on = Blocks::Box(s, &lamp, "Glow", {0, 0, facing * 0.01f}, size * 1.02f, Plain(glow));
    on.SetActive(false);
    return on;
}

SpotLight& Beam(Scene& s, SceneObject& parent, const std::string& name, const glm::vec3& at, float yaw, float pitch,
                const glm::vec3& color, float intensity, float range, float inner, float outer)
{
    SceneObject& o = s.CreateObject(name, &parent);
    o.transform.SetLocalPosition(at);
    // Angles are in degrees: a positive pitch dips the beam, a positive yaw turns it to the right,
    // and a yaw of 180 points it backwards.
    o.transform.SetLocalRotation(EulerMath::FromEuler({pitch, yaw, 0.0f}));
    auto& l = o.AddComponent<SpotLight>();
    l.color = color;
    l.intensity = intensity;
    l.range = range;
    l.innerAngle = inner;
    l.outerAngle = outer;
    return l;
}

// Row 0 is the lowest. Buttons 72 high at steps of 84 leave gaps of 12, and five rows end at 4 *
// 84 + 72 = 408, the height of the column made in Build. A sixth row needs a taller column.
Button& AccessoryButton(Scene& s, SceneObject& column, const std::string& name, const std::string& caption, int row,
                        std::string_view action)
{
    // A column at the right edge, from above the vehicle's action button (the
    // drop-off's "Deliver") up to below the shop and pause buttons.
    Button& b = UiKit::MakeButton(s, column, name, caption, {1.0f, 0.0f}, {150, 72}, {0.0f, 84.0f * row}, 24);
    // The hint comes from the current bindings; an action with an empty label gets no hint.
    UiKit::KeyHint(s, b.gameObject(), TouchControls::Of(s).bindings().KeyLabel(std::string(action)),
                   UiKit::HintSide::Left);
    return b;
}

KTCustomButton& Toggle(Button& b) { return b.gameObject().AddComponent<KTCustomButton>(); }
}

// The size is width, height and length, and the height counts from options.bodyBase upwards.
// Without a buttonParent no buttons are made, and the button pointers in the result and in the
// input controller are not set here.
VehicleAccessoriesScene::Objects VehicleAccessoriesScene::Build(Scene& s, SceneObject& vehicle,
                                                                const glm::vec3& size, KTInputController& input,
                                                                SceneObject* buttonParent, const Options& options)
{
    Objects out;
    const float w = size.x, h = size.y, len = size.z;
    const float base = options.bodyBase;
    // Lamps are 0.04 deep and centred 0.02 off the body, so their inner face just touches it. For
    // the van the front plane is 0.05 + 2.165 + 0.02 = 2.235 and the back one -2.135.
    const float front = options.bodyCentreZ + len * 0.5f + 0.02f;
    const float back = options.bodyCentreZ - len * 0.5f - 0.02f;
    const float middle = options.bodyCentreZ;

    // Pieces fixed to the vehicle hang from this object, so that the recursive SetLayer further
    // down reaches them. A piece added after that call would keep its own layer.
    SceneObject& root = s.CreateObject("Accessories", &vehicle);
    out.root = &root;
    auto& lights = root.AddComponent<KTVehicleLightControl>();
    // The light control starts disabled; whoever handles boarding has to enable it.
    lights.SetEnabled(false);
    out.lights = &lights;

    // Headlights: two lamps high on the front with beams dipped onto the road ahead.
    SceneObject& heads = s.CreateObject("Headlights", &root);
    for (int side : {-1, 1})
    {
        const std::string name = side < 0 ? "Left" : "Right";
        // On the van the lamps sit at x = -0.67 and 0.67, 0.95 m above the vehicle's origin.
        const glm::vec3 at{side * (w * 0.5f - 0.28f), base + 0.45f, front};
        SceneObject& glow = Lamp(s, heads, name, at, {0.34f, 0.2f, 0.04f}, Glow(kHeadlightColor, "Headlight"), 1.0f);
        // Bright: the road takes their light at a grazing angle.
        SpotLight& beam = Beam(s, glow, "Beam", {0, 0, 0.05f}, side * 3.0f, 7.0f, kHeadlightColor, 7.0f, 30.0f, 14.0f,
                               30.0f);
        out.headlightBeams.push_back(&beam);
        // Only the glow is registered, since registering the whole lamp would hide the lens as
        // well.
        lights.headlightElements.emplace_back(&glow);
    }

    // Indicators at the four corners, blinking together.
    SceneObject& signals = s.CreateObject("Indicators", &root);
    // The end value picks the plane and also serves as the lamp's facing, so the glow is pushed
    // forwards at the front and backwards at the rear.
    for (int end : {1, -1})
        for (int side : {-1, 1})
        {
            const std::string name = std::string(end > 0 ? "Front" : "Rear") + (side < 0 ? "Left" : "Right");
            // The lamps are 0.1 wide and centred 0.06 inside the body's edge, which leaves 1 cm to
            // the corner. The rear ones sit 0.3 higher than the front ones.
            const glm::vec3 at{side * (w * 0.5f - 0.06f), base + (end > 0 ? 0.45f : 0.75f), end > 0 ? front : back};
            lights.signalElements.emplace_back(
                &Lamp(s, signals, name, at, {0.1f, 0.12f, 0.04f}, Glow(kAmber, "Indicator"), static_cast<float>(end)));
        }

    // Extra lights: fog lamps low on the bumper, with wide short beams.
    SceneObject& extra = s.CreateObject("ExtraLights", &root);
    for (int side : {-1, 1})
    {
        const glm::vec3 at{side * (w * 0.5f - 0.35f), base + 0.12f, front};
        SceneObject& glow = Lamp(s, extra, side < 0 ? "Left" : "Right", at, {0.18f, 0.1f, 0.04f},
                                 Glow(kHeadlightColor, "FogLamp"), 1.0f);
        // Compared with the headlights these turn out further, 12 degrees, with wider cone angles
        // and a range of 12 instead of 30.
        Beam(s, glow, "Beam", {0, 0, 0.05f}, side * 12.0f, 10.0f, kHeadlightColor, 3.0f, 12.0f, 25.0f, 45.0f);
        lights.extraLightsElements.emplace_back(&glow);
    }

    // Reverse lights: white lamps at the back, one beam behind.
    SceneObject& reverse = s.CreateObject("ReverseLights", &root);
    for (int side : {-1, 1})
    {
        const glm::vec3 at{side * (w * 0.5f - 0.2f), base + 0.55f, back};
        SceneObject& glow =
            Lamp(s, reverse, side < 0 ? "Left" : "Right", at, {0.14f, 0.1f, 0.04f}, Glow(kWhite, "ReverseLamp"), -1.0f);
        // Only the left lamp carries the beam. Its x offset cancels the lamp's own, on the van
        // -0.75 + 0.75 = 0, so the light comes from the middle. It follows the left glow, so that
        // glow has to be switched for the beam to show.
        if (side < 0) Beam(s, glow, "Beam", {w * 0.5f - 0.2f, 0, -0.05f}, 180.0f, 12.0f, kWhite, 2.5f, 10.0f, 25.0f, 45.0f);
        lights.reverseLightsElements.emplace_back(&glow);
    }

    // Brake lights: red lamps beside the reverse lights.
    SceneObject& brake = s.CreateObject("BrakeLights", &root);
    for (int side : {-1, 1})
    {
        // Same x as the reverse lamps and 0.2 higher. On the van the outer edge is at 0.82 and the
        // rear indicator begins at 0.84, so the two do not overlap.
        const glm::vec3 at{side * (w * 0.5f - 0.2f), base + 0.75f, back};
        lights.brakeLightsElements.emplace_back(
            &Lamp(s, brake, side < 0 ? "Left" : "Right", at, {0.14f, 0.16f, 0.04f}, Glow(kRed, "BrakeLamp"), -1.0f));
    }

    // The siren: a bar on the roof, red lamps on the left and blue on the
    // right, each with a beacon turning inside; and its sound.
    SceneObject& siren = s.CreateObject("Siren", &root);
    // The siren's origin lies on the roof, a quarter of the length ahead of the middle: on the van
    // at y = 2.4 and z about 1.13. The bar's centre is half its height above that, so it rests on
    // the roof.
    siren.transform.SetLocalPosition({0.0f, base + h, middle + len * 0.25f});
    Blocks::Box(s, &siren, "Bar", {0, 0.05f, 0}, {w * 0.7f, 0.1f, 0.26f}, Plain(Material::Color(kLensOff, "SirenBar")));
    auto& sirenComponent = root.AddComponent<KTPoliceSiren>();
    out.siren = &sirenComponent;
    for (int side : {-1, 1})
        for (int i = 0; i < 2; ++i)
        {
            const bool red = side < 0;
            const std::string name = std::string(red ? "Red" : "Blue") + std::to_string(i + 1);
            // The lamps stand on the 0.1 high bar, from 0.10 to 0.22. Their centres are at 0.12
            // and 0.34 from the middle, so lamps 0.2 wide keep 2 cm between neighbours of one
            // colour.
            const glm::vec3 at{side * (0.12f + 0.22f * static_cast<float>(i)), 0.16f, 0.0f};
            SceneObject& lamp = Blocks::Box(s, &siren, name, at, {0.2f, 0.12f, 0.22f},
                                            Plain(Glow(red ? kRed : kBlue, red ? "SirenRed" : "SirenBlue")));
            // A siren lamp has no dark lens of its own, so only the bar is seen while the siren is
            // off.
            lamp.SetActive(false);
            if (i == 0)
            {
                // Only the inner lamp of each colour gets a beacon, which goes on and off with
                // that lamp. The red and blue beams start half a turn apart and rotate in opposite
                // directions.
                SpotLight& beacon =
                    Beam(s, lamp, "Beacon", {0, 0.02f, 0}, red ? 0.0f : 180.0f, 8.0f, red ? kRed : kBlue, 1.6f, 14.0f,
                         18.0f, 30.0f);
                auto& turn = beacon.gameObject().AddComponent<KTObjectRotator>();
                turn.rotationAxis = {0.0f, 1.0f, 0.0f};
                turn.rotationSpeed = red ? 540.0f : -540.0f;
            }
            (red ? sirenComponent.redLights : sirenComponent.blueLights).emplace_back(&lamp);
        }
    // The source is only prepared here; the siren component receives it through sirenSound.
    auto& sound = siren.AddComponent<AudioSource>();
    sound.SetClip(SoundBank::Get("Siren"));
    sound.SetLoop(true);
    sound.SetVolume(0.6f);
    sirenComponent.sirenSound = &sound;

    // Rear doors: two leaves hinged at the back corners, swinging out on R.
    SceneObject& rear = s.CreateObject("RearDoors", &root);
    const MaterialRef doorPaint = Material::Color({0.86f, 0.88f, 0.9f, 1.0f}, "VanDoor");
    // Both leaves and the side door share these two sources, so a change of clip is heard on all
    // three doors.
    auto& openSound = rear.AddComponent<AudioSource>();
    openSound.SetClip(SoundBank::Get("CrateOpenSound"));
    auto& shutSound = rear.AddComponent<AudioSource>();
    shutSound.SetClip(SoundBank::Get("BoxCloseSound"));
    for (int side : {-1, 1})
    {
        SceneObject& hinge = s.CreateObject(side < 0 ? "Left" : "Right", &rear);
        // The hinge stands at the body's corner and the leaf hangs off it by half its own width
        // towards the middle, so turning the hinge swings the leaf about its outer edge. On the
        // van each leaf is 0.93 wide, which leaves a 4 cm gap between the two.
        hinge.transform.SetLocalPosition({side * w * 0.5f, base + 0.05f, back - 0.03f});
        const float leaf = w * 0.5f - 0.02f;
        Blocks::Box(s, &hinge, "Leaf", {-side * leaf * 0.5f, (h - 0.15f) * 0.5f, 0.0f}, {leaf, h - 0.15f, 0.04f},
                    Plain(doorPaint));
        auto& door = hinge.AddComponent<KTDoorMechanic>();
        // Both leaves listen to the same key, so one press moves the pair.
        door.toggleKey = KeyCode::R;
        // The signs mirror each other because the leaves point in opposite directions from their
        // hinges; both then swing out behind the vehicle.
        door.angle = side < 0 ? 100.0f : -100.0f;
        door.speed = 1.6f;  // a swing in about 0.6 s
        door.openSound = &openSound;
        door.closeSound = &shutSound;
        (side < 0 ? out.rearLeft : out.rearRight) = &door;
    }

    // The sliding side door on the kerb side (right): a click or tap on it
    // slides it back along the body.
    {
        const float doorLen = len * 0.3f;
        const glm::vec3 shut{w * 0.5f + 0.03f, base + (h - 0.1f) * 0.5f, middle + len * 0.1f};
        Look look = Plain(doorPaint);
        // Plain turned the collider off, but a click or tap needs something to hit.
        look.collider = true;
        SceneObject& door = Blocks::Box(s, &root, "SideDoor", shut, {0.05f, h - 0.1f, doorLen}, look);
        auto& anim = door.AddComponent<Animator>();
        Animator::BoolMotion slide;
        slide.parameter = "IsOpen";
        slide.offPosition = shut;
        // The door moves 0.1 outwards to clear the body and back by 95 percent of its length. On
        // the van it is about 1.30 long and slides about 1.23.
        slide.onPosition = shut + glm::vec3(0.1f, 0.0f, -doorLen * 0.95f);
        slide.duration = 0.7f;
        anim.motions.push_back(slide);
        auto& side = door.AddComponent<KTVehicleDoor>();
        side.doorAnimator = &anim;
        side.openSound = &openSound;
        side.closeSound = &shutSound;
        out.sideDoor = &side;
    }

    // Mudguards that keep with their wheels (up and down with the
    // suspension, along with the steering) without spinning: each stands on
    // its wheel's centre (its own local z is 0) and holds the guard above it.
    for (SceneObject* wheel : options.wheels)
    {
        // An empty entry is skipped, so a vehicle may lack some of its wheels.
        if (!wheel) continue;
        // The wheel's world position is converted because the mount is placed in the space of the
        // accessories object.
        const glm::vec3 at = root.transform.InverseTransformPoint(wheel->transform.position());
        SceneObject& mount = s.CreateObject(wheel->name + "Guard", &root);
        mount.transform.SetLocalPosition({at.x, at.y, 0.0f});
        // The guard hovers 0.06 above the top of the wheel: with a radius of 0.35 it sits 0.41
        // over the centre and is 0.77 long.
        Blocks::Box(s, &mount, "Guard", {0.0f, options.wheelRadius + 0.06f, 0.0f},
                    {0.3f, 0.04f, options.wheelRadius * 2.2f}, Plain(Material::Color(kLensOff, "Mudguard")));
        mount.AddComponent<KTLockRotation>().wheel = wheel;
        out.mudguards.push_back(&mount);
    }

    // Cameras: beside the vehicle (they move themselves), active while it is driven.
    SceneObject& cams = s.CreateObject(vehicle.name + "Cameras", vehicle.transform.parent()
                                                                     ? &vehicle.transform.parent()->gameObject()
                                                                     : nullptr);
    out.cameras = &cams;
    // The aim point is a child of the accessories, so it does move with the vehicle. All the
    // camera scripts share it.
    SceneObject& lookAt = s.CreateObject("CameraTarget", &root);
    lookAt.transform.SetLocalPosition({0.0f, base + h * 0.6f, 0.0f});
    auto makeRig = [&](const std::string& name) -> SceneObject& {
        SceneObject& rig = s.CreateObject(name, &cams);
        // A starting place above and behind the vehicle, on the van at 4.4 up and 8.33 back, given
        // in world space because the rig is not its child.
        rig.transform.SetPosition(vehicle.transform.TransformPoint({0.0f, base + h + 2.0f, -len - 4.0f}));
        auto& v = rig.AddComponent<VirtualCamera>();
        v.priority = options.cameraPriority;
        v.fieldOfView = 60.0f;
        // Camera and listener start disabled, so a new rig takes over neither the view nor the
        // sound.
        v.SetEnabled(false);
        rig.AddComponent<AudioListener>().SetEnabled(false);
        // The order of the makeRig calls is the order in the controller's list: Chase is added
        // before Orbit.
        input.cameras.emplace_back(&v);
        return rig;
    };
    SceneObject& chase = makeRig("Chase");
    auto& follow = chase.AddComponent<KTFollowCamera>();
    follow.target = &lookAt;
    follow.offset = {0.0f, h * 0.6f + 1.6f, -(len + 3.5f)};
    // A stiff, critically damped spring: the camera keeps up at town speeds.
    follow.horizontalSpringConstant = 16.0f;
    // For a unit mass, critical damping is 2 * sqrt(16) = 8. Change both constants together, or
    // the camera will overshoot or lag.
    follow.horizontalDampingConstant = 8.0f;
    out.chase = &follow;
    SceneObject& orbitRig = makeRig("Orbit");
    auto& orbit = orbitRig.AddComponent<KTOrbitCamera>();
    orbit.target = &lookAt;
    // On the van the orbit starts at 8.33 and can zoom between 4.33 and 18.99.
    orbit.distance = len + 4.0f;
    orbit.minZoom = len;
    orbit.maxZoom = len * 3.0f + 6.0f;
    out.orbit = &orbit;
    auto& orbitFollow = orbitRig.AddComponent<KTFollowCamera>();
    orbitFollow.target = &lookAt;
    orbitFollow.offset = {0.0f, h + 4.0f, -(len + 1.0f)};
    orbitFollow.horizontalSpringConstant = 16.0f;
    orbitFollow.horizontalDampingConstant = 8.0f;
    // The orbit rig carries two scripts that would both move it, so this one starts disabled. Key
    // 1 stands for the free orbit and key 2 for this follow view in the toggles below.
    orbitFollow.SetEnabled(false);
    out.orbitFollow = &orbitFollow;
    auto& modes = orbitRig.AddComponent<KTToggleScripts>();
    modes.scriptToggles.push_back({Ref<Component>(&orbit), KeyCode::Alpha1});
    modes.scriptToggles.push_back({Ref<Component>(&orbitFollow), KeyCode::Alpha2});
    out.orbitModes = &modes;
    auto& switcher = cams.AddComponent<KTCameraSwitcher>();
    switcher.inputController = &input;
    out.switcher = &switcher;
    // The whole camera group is off until the boarding component, which gets it as cameraRig,
    // switches it on.
    cams.SetActive(false);

    auto& exit = root.AddComponent<KTExitApplication>();
    // The component is attached without a quit key, so no key press is bound to leaving the
    // application.
    exit.quitKey = KeyCode::None;
    out.exit = &exit;

    // Every piece on the vehicle's layer.
    root.SetLayer(options.layer, true);

    // Boarding gets the parts that change when a driver gets in or out: the lights, the cameras
    // and, if they are built, the buttons.
    auto& boarding = root.AddComponent<VehicleAccessoriesBoarding>();
    boarding.lightController = &lights;
    boarding.cameraRig = &cams;
    boarding.followHub = options.followHub;
    out.boarding = &boarding;

    // The buttons, with the driving controls.
    if (buttonParent)
    {
        // The column is pinned by its bottom right corner, 40 in from the right edge, and spans
        // heights 490 to 898 of the 1080 reference pixels.
        SceneObject& column = UiKit::Group(s, *buttonParent, "VehicleButtons", {1.0f, 0.0f}, {150, 408}, {-40, 490});
        out.lightsButton = &Toggle(AccessoryButton(s, column, "Lights", "Lights", 4, KTVehicleLightControl::kHeadlightsKey));
        out.signalButton = &Toggle(AccessoryButton(s, column, "Signal", "Signal", 3, KTVehicleLightControl::kIndicatorsKey));
        out.extraButton = &Toggle(AccessoryButton(s, column, "Extra", "Fog", 2, KTVehicleLightControl::kExtraLightsKey));
        out.sirenButton = &Toggle(AccessoryButton(s, column, "Siren", "Siren", 1, KTPoliceSiren::kSirenKey));
        // A plain button, unlike the four toggles above: each press steps the camera through the
        // switcher and goes past the input controller.
        out.cameraButton = &AccessoryButton(s, column, "Camera", "Camera", 0, KTCameraSwitcher::kSwitchKey);
        Ref<KTCameraSwitcher> sw(&switcher);
        out.cameraButton->onClick.AddListener([sw] {
            if (KTCameraSwitcher* c = sw.Get()) c->SwitchCamera();
        });
        boarding.buttons = &column;
        column.SetActive(false);
        // The controller reads the four toggles through these fields. A new toggle needs a field
        // there as well as a row in the column.
        input.headLightsButton = out.lightsButton;
        input.signalLightsButton = out.signalButton;
        input.extraLightsButton = out.extraButton;
        input.sirenButton = out.sirenButton;
    }
    return out;
}

VehicleAccessoriesScene::Objects VehicleAccessoriesScene::DressVan(Scene& scene, const VehiclesScene::Objects& vehicles)
{
    // Without the van's root, the input controller or the set-up component nothing is built, and
    // the result holds no objects. Callers have to allow for that.
    if (!vehicles.van.root || !vehicles.input || !vehicles.setupVan) return {};
    // The van's body as VehiclesScene::MakeVan shapes it: 1.9 m wide and tall
    // from 0.5 m up, 4.33 m from bumper to bumper, its middle 5 cm ahead.
    Options o;
    o.bodyBase = 0.5f;
    o.bodyCentreZ = 0.05f;
    o.layer = vehicles.van.root->layer;
    o.followHub = false;  // the van's own boarding switches the light control
    // The first wheel's radius stands for all four. The fallback of 0.35 applies when the van
    // lists no wheels.
    o.wheelRadius = vehicles.van.wheels.empty() ? 0.35f : vehicles.van.wheels[0]->radius;
    // The wheel objects come from the controller; without one the list stays empty and no
    // mudguards are made.
    if (KtVehicleController* c = vehicles.van.van)
        for (const Ref<SceneObject>& w : {c->frontLeftWheelTransform, c->frontRightWheelTransform,
                                          c->rearLeftWheelTransform, c->rearRightWheelTransform})
            if (w) o.wheels.push_back(w.Get());
    // The result of Find is passed on as it is, since Build accepts a null parent and then leaves
    // out the buttons.
    Objects out = Build(scene, *vehicles.van.root, {1.9f, 1.9f, 4.33f}, *vehicles.input, scene.Find("UI/DriverControls"), o);
    // With followHub off, the set-up component needs this pointer to switch the lights, which
    // Build left disabled.
    vehicles.setupVan->lightController = out.lights;
    return out;
}
