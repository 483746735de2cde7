/*
 * Builds the shop, its furnishings and the street around it from simple shapes, in a single pass
 * of ShopScene::Build. Build makes one local Palette of materials, wraps them in a Look through L
 * or Deco, and hands these to the Blocks helpers, directly or by way of House, StreetLamp and
 * Tree. Parents are created before the parts that hang under them, and a part's position is
 * relative to its parent. The Shop and Town roots are not moved, so numbers given directly under
 * them read as world positions, with the street towards negative z. Objects wanted afterwards are
 * returned as pointers.
 */
#include "scene/ShopScene.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/IndoorLight.h"
#include "platform/render/Light.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "scene/Blocks.h"
#include "scene/SceneLayers.h"

using Blocks::Hex;
using Blocks::Look;

namespace
{
MaterialRef Plain(unsigned rgb, const char* name) { return Material::Color(Hex(rgb), name); }

MaterialRef Pattern(unsigned rgb, TexturePattern p, unsigned accent, int cells, float scale, const char* name)
{
    auto m = Material::Patterned(Hex(rgb), p, Hex(accent), cells, name);
    m->textureScale = scale;
    return m;
}

// Declared ahead because Palette's member initialisers call it, while its definition comes after
// the struct.
MaterialRef SignPanel(const char* name, unsigned rgb, const char* word);

// The materials of one Build call. Parts that use the same member share one material, so changing
// a colour here changes it wherever that member is used: kerb, for instance, also colours the
// chimneys and doorsteps.
struct Palette
{
    MaterialRef floor = Pattern(0xECE7DC, TexturePattern::Tiles, 0xD6CFC0, 8, 3.0f, "ShopFloor");
    MaterialRef wall = Plain(0xF6F1E7, "ShopWall");
    MaterialRef lamp = [] {
        auto m = Material::Color(Hex(0xFFFDF5), "CeilingLamp");
        m->emission = glm::vec3(0.95f, 0.93f, 0.85f);
        m->unlit = true;
        return m;
    }();
    MaterialRef wallAccent = Plain(0x6FB7A8, "ShopWallAccent");
    MaterialRef ceiling = [] {
        auto m = Material::Color(Hex(0xFBFAF7), "ShopCeiling");
        m->emission = glm::vec3(0.3f, 0.3f, 0.29f);  // lamp light bouncing off the floor
        return m;
    }();
    MaterialRef counter = Pattern(0xB9824E, TexturePattern::Wood, 0x8E5E33, 6, 1.0f, "Counter");
    MaterialRef counterTop = Plain(0x3F4A52, "CounterTop");
    MaterialRef screen = Plain(0x1E2A36, "Screen");
    MaterialRef screenGlow = [] {
        auto m = Material::Color(Hex(0x5FC3F0), "ScreenGlow");
        m->emission = glm::vec3(0.25f, 0.55f, 0.75f);
        return m;
    }();
    MaterialRef metal = Plain(0x9AA3AB, "Metal");
    MaterialRef trash = Plain(0x3E8E5A, "TrashCan");
    // The sign's lit panels: white words on green or red, readable from both sides.
    MaterialRef open = SignPanel("SignOpen", 0x23A24D, "OPEN");
    MaterialRef closed = SignPanel("SignClosed", 0xC8382E, "CLOSED");
    // The image is 512 by 72, about 7.1 to 1, close to the name board's 4.6 by 0.62 (7.4 to 1), so
    // the letters are hardly stretched. Change the two together.
    MaterialRef shopName = [] {
        auto m = Blocks::Label("ShopName", 512, 72, Hex(0x24594F),
                               {{"PANTRY RUN", 0.62f, Hex(0xFFF6DC), FontFace::Bold}});
        m->unlit = true;  // lit from within, like the sign
        return m;
    }();
    MaterialRef shopNameSmall = Blocks::Label("ShopNameSub", 256, 48, Hex(0xF4EEDC),
                                              {{"GROCERIES & DELIVERY", 0.5f, Hex(0x24594F), FontFace::Bold}});
    // Mostly see-through, and double-sided so that the pane shows from the street as well as from
    // inside.
    MaterialRef glass = [] {
        auto m = Material::Color(Hex(0xBFE3F2, 0.22f), "Glass");
        m->doubleSided = true;
        return m;
    }();
    MaterialRef frame = Plain(0x3B4045, "WindowFrame");
    MaterialRef houseGlass = [] {
        auto m = Material::Color(Hex(0x6F95AE), "HouseWindow");
        m->emission = glm::vec3(0.05f, 0.07f, 0.1f);
        return m;
    }();
    MaterialRef sill = Plain(0xF4F1EA, "Sill");
    MaterialRef facade = Plain(0xB5573F, "Facade");
    MaterialRef cork = Pattern(0xB98A5A, TexturePattern::Noise, 0x9C6F43, 8, 1.0f, "Cork");
    MaterialRef skirting = Plain(0x5E6B70, "Skirting");
    MaterialRef fence = Plain(0xF3EFE6, "Fence");
    MaterialRef hedge = Plain(0x3F7F3A, "Hedge");
    MaterialRef path = Pattern(0xC9B9A0, TexturePattern::Tiles, 0xA8987F, 4, 1.0f, "GardenPath");
    MaterialRef lampPost = Plain(0x2E3338, "LampPost");
    MaterialRef lampHead = [] {
        auto m = Material::Color(Hex(0xFFF3C4), "StreetLamp");
        m->emission = glm::vec3(0.6f, 0.55f, 0.4f);
        return m;
    }();
    MaterialRef signBoard = Plain(0x2D3439, "SignBoard");
    MaterialRef table = Pattern(0xD7B98A, TexturePattern::Wood, 0xB38F5E, 5, 1.0f, "PackingTable");
    MaterialRef mat = Plain(0x4C6E91, "DoorMat");
    MaterialRef road = Pattern(0x4A4D52, TexturePattern::Noise, 0x3C3F43, 8, 6.0f, "Road");
    MaterialRef roadLine = Plain(0xF2F0E6, "RoadLine");
    MaterialRef pavement = Pattern(0xBFBAB1, TexturePattern::Tiles, 0xA39E95, 8, 10.0f, "Pavement");
    MaterialRef kerb = Plain(0x8F8B85, "Kerb");
    MaterialRef grass = Pattern(0x6DAE4F, TexturePattern::Noise, 0x5A9840, 8, 12.0f, "Grass");
    MaterialRef trunk = Plain(0x7A5434, "Trunk");
    MaterialRef leaves = Plain(0x4F9A45, "Leaves");
    MaterialRef roof = Plain(0xA8493A, "Roof");
    MaterialRef roofDark = Plain(0x5B4A44, "RoofDark");
    MaterialRef window = [] {
        auto m = Material::Color(Hex(0xA9D6EE), "Window");
        m->emission = glm::vec3(0.1f, 0.15f, 0.2f);
        return m;
    }();
    MaterialRef doorWood = Plain(0x7B4F2C, "DoorWood");
    // House picks from this list by index modulo its size, so colours can be added or removed
    // freely, but the list must not become empty.
    std::vector<MaterialRef> houseWalls = {Plain(0xF2D7A6, "HouseSand"), Plain(0xCFE3EA, "HouseSky"),
                                           Plain(0xF0C9C0, "HouseRose"), Plain(0xDDE8C8, "HouseSage")};
};

// Unlit, so the words stay readable whatever light falls on the sign. The image's 256 by 96
// matches the proportions of the 0.95 by 0.36 panels that show it.
MaterialRef SignPanel(const char* name, unsigned rgb, const char* word)
{
    auto m = Blocks::Label(name, 256, 96, Hex(rgb), {{word, 0.62f, Hex(0xFFFFFF), FontFace::Bold}});
    m->unlit = true;
    m->emission = glm::vec3(0.04f);
    return m;
}

// Makes a new material for each call, since every plate has its own text. The image is square like
// the 0.36 by 0.36 plate in House.
MaterialRef HouseNumber(int number)
{
    return Blocks::Label("HouseNumber" + std::to_string(number), 96, 96, Hex(0x2B3A4A),
                         {{std::to_string(number), 0.62f, Hex(0xF7F3E8), FontFace::Bold}});
}

// Look for parts that need a layer, a tag or a collider; a collider is the default. The last flag
// is fixed to true, so the window panes, ceiling lamps and road lines, which need it false, write
// out their Look in full.
Look L(const MaterialRef& m, int layer, const char* tag = "Untagged", bool collider = true)
{
    return Look{m, layer, tag, collider, true};
}

// Look for parts that are only seen. Without a collider they stop nothing, so whatever must block
// the player needs a solid part of its own, as the wall pieces behind the cladding do.
Look Deco(const MaterialRef& m) { return Look{m, SceneLayers::Decoration, "Untagged", false, true}; }

/// A house whose front (local +z) faces its street: a door with its number
/// beside it, windows with sills, a roof closed at the gables, a front garden
/// behind a fence with a path from the door to the pavement `gardenDepth` metres away.
SceneObject& House(Scene& s, SceneObject* town, const Palette& p, int index, int number, const glm::vec3& at, float yaw,
                   float gardenDepth)
{
    // The parts below are placed in the house's own space, so yaw turns the whole house with its
    // garden: 0 faces +z and 180 faces -z. The index names the object and picks its colours; the
    // number appears only on the plate.
    auto& h = Blocks::Point(s, town, "House" + std::to_string(index), at, yaw);
    const auto& wall = p.houseWalls[static_cast<size_t>(index) % p.houseWalls.size()];
    const auto& roof = index % 2 ? p.roofDark : p.roof;
    // The one solid part of the house: everything else is Deco, so fences and hedges can be walked
    // through. It stands on local height 0, and its front face at z = 3 is what the door, windows
    // and garden are measured from.
    Blocks::Box(s, &h, "Body", {0, 2.25f, 0}, {7, 4.5f, 6}, L(wall, SceneLayers::Wall));
    // The gables: wall-coloured triangles under the roof's slope, at both ends.
    Blocks::Prism(s, &h, "Gable", {0, 5.235f, 0}, {7.0f, 2.19f, 6.0f}, Deco(wall));
    // Half a slab (2.15) tilted by 32 degrees reaches 1.82 sideways and 1.14 in height. The inner
    // ends therefore meet near x = 0 at height 6.49, and the outer ends come down to 4.21 at x =
    // 3.67, just beyond the wall at 3.5. The angle takes its sign from the side, so both slabs
    // fall outwards. The gable's size fits beneath this slope and has to change with it.
    for (int side = -1; side <= 1; side += 2)
        Blocks::Box(s, &h, side < 0 ? "RoofLeft" : "RoofRight", {side * 1.85f, 5.35f, 0}, {4.3f, 0.25f, 6.6f},
                    Deco(roof), EulerMath::FromEuler({0, 0, side * -32.0f}));
    Blocks::Box(s, &h, "Chimney", {1.8f, 6.2f, -1.2f}, {0.6f, 1.4f, 0.6f}, Deco(p.kerb));
    // The front: door, number, windows.
    Blocks::Box(s, &h, "Door", {0, 1.05f, 3.02f}, {1.1f, 2.1f, 0.08f}, Deco(p.doorWood));
    Blocks::Box(s, &h, "DoorFrame", {0, 2.16f, 3.02f}, {1.3f, 0.12f, 0.1f}, Deco(p.sill));
    Blocks::Box(s, &h, "Step", {0, 0.08f, 3.25f}, {1.5f, 0.16f, 0.5f}, Deco(p.kerb));
    Blocks::Box(s, &h, "Number", {0.98f, 1.7f, 3.03f}, {0.36f, 0.36f, 0.04f}, Deco(HouseNumber(number)));
    // Left and right columns of windows. The name suffix is w + 1, giving 0 and 2, so the names
    // run from WindowLow0 to WindowHigh2 without a minus sign.
    for (int w = -1; w <= 1; w += 2)
    {
        std::string k = std::to_string(w + 1);
        for (int floor = 0; floor < 2; ++floor)
        {
            float y = floor == 0 ? 1.6f : 3.4f;
            std::string name = (floor == 0 ? "WindowLow" : "WindowHigh") + k;
            Blocks::Box(s, &h, name, {w * 2.2f, y, 3.02f}, {1.3f, 1.0f, 0.06f}, Deco(p.houseGlass));
            // The bar's front lies at z = 3.06, 1 cm before the pane's 3.05, so it is not hidden
            // in the glass.
            Blocks::Box(s, &h, name + "Frame", {w * 2.2f, y, 3.035f}, {0.06f, 1.0f, 0.05f}, Deco(p.sill));
            Blocks::Box(s, &h, name + "Sill", {w * 2.2f, y - 0.55f, 3.07f}, {1.45f, 0.08f, 0.16f}, Deco(p.sill));
        }
        // A back window too, so the house is a house from every side.
        Blocks::Box(s, &h, "WindowBack" + k, {w * 2.2f, 1.6f, -3.02f}, {1.3f, 1.0f, 0.06f}, Deco(p.houseGlass));
    }
    // The front garden: path, fence with a gap at the path, hedges.
    float front = 3.0f + gardenDepth;
    // Runs from the house front at z = 3 to the fence line at 3 + gardenDepth. The path is 1.2
    // wide, inside the 1.6 gap that the fences leave by starting at 0.8 on each side.
    Blocks::Box(s, &h, "Path", {0, 0.02f, 3.0f + gardenDepth / 2}, {1.2f, 0.04f, gardenDepth}, Deco(p.path));
    for (int side = -1; side <= 1; side += 2)
    {
        std::string k = side < 0 ? "Left" : "Right";
        float x0 = side * 0.8f, x1 = side * 4.2f;
        // The rail's length is written out and has to equal the distance between x0 and x1, here
        // 4.2 - 0.8 = 3.4.
        Blocks::Box(s, &h, "FenceRail" + k, {(x0 + x1) / 2, 0.55f, front}, {3.4f, 0.08f, 0.05f}, Deco(p.fence));
        Blocks::Box(s, &h, "FenceRailLow" + k, {(x0 + x1) / 2, 0.25f, front}, {3.4f, 0.08f, 0.05f}, Deco(p.fence));
        // Five posts make four spaces, hence the division by 4: they stand at 0.8, 1.65, 2.5, 3.35
        // and 4.2 from the middle, the first and last at the rail's ends.
        for (int post = 0; post < 5; ++post)
            Blocks::Box(s, &h, "FencePost" + k + std::to_string(post), {x0 + (x1 - x0) * post / 4.0f, 0.35f, front},
                        {0.08f, 0.7f, 0.08f}, Deco(p.fence));
        Blocks::Box(s, &h, "Hedge" + k, {side * 4.2f, 0.45f, 3.0f + gardenDepth / 2}, {0.5f, 0.9f, gardenDepth},
                    Deco(p.hedge));
    }
    return h;
}

/// A street lamp: a post with an arm and a lit head over the road side.
void StreetLamp(Scene& s, SceneObject* town, const Palette& p, int index, const glm::vec3& at, float yaw)
{
    // The arm reaches along local +z, so the yaw decides which way the lamp leans: 180 on the near
    // pavement and 0 on the far one both bring the head over the road. Only the post has a
    // collider.
    auto& l = Blocks::Point(s, town, "StreetLamp" + std::to_string(index), at, yaw);
    Blocks::Cylinder(s, &l, "Post", {0, 2.0f, 0}, 0.06f, 4.0f, L(p.lampPost, SceneLayers::Wall));
    Blocks::Box(s, &l, "Arm", {0, 3.95f, 0.35f}, {0.08f, 0.08f, 0.8f}, Deco(p.lampPost));
    Blocks::Box(s, &l, "Head", {0, 3.88f, 0.7f}, {0.3f, 0.1f, 0.45f}, Deco(p.lampHead));
}

// Only the trunk is solid. The crown has no collider, so nothing is stopped by the leaves.
void Tree(Scene& s, SceneObject* town, const Palette& p, int index, const glm::vec3& at)
{
    auto& t = Blocks::Point(s, town, "Tree" + std::to_string(index), at);
    Blocks::Cylinder(s, &t, "Trunk", {0, 1.0f, 0}, 0.18f, 2.0f, L(p.trunk, SceneLayers::Wall));
    Blocks::Sphere(s, &t, "Crown", {0, 2.7f, 0}, 1.3f, L(p.leaves, SceneLayers::Decoration, "Untagged", false));
}
}

ShopScene::Objects ShopScene::Build(Scene& s)
{
    Palette p;
    Objects out;
    const float top = kFloorTop;
    const float wallH = 3.0f;

    auto& sunObj = s.CreateObject("Sun");
    // From behind the shop, over the road: the houses across it face the sun.
    sunObj.transform.SetRotation(EulerMath::FromEuler({50.0f, 150.0f, 0.0f}));
    auto& sun = sunObj.AddComponent<Light>();
    sun.ambientSky = {0.46f, 0.48f, 0.54f};
    sun.ambientGround = {0.3f, 0.28f, 0.26f};

    // ---- the shop ----
    auto& shop = s.CreateObject("Shop");
    // The root stays at the origin, which is the middle of the 12 by 10 floor at ground height.
    // Heights are therefore written as top plus the height above the floor.
    out.shop = &shop;
    Blocks::Box(s, &shop, "Floor", {0, top / 2, 0}, {12, top, 10}, L(p.floor, SceneLayers::Ground, "FootSteps/Indoors"));
    const float wy = top + wallH / 2;
    // The walls stand just outside the floor: centred on 6.1 and 0.2 thick, this one has its inner
    // face at 6.0 and its outer face at 6.2. Bands, skirting and cladding further down are placed
    // against these faces, so moving a wall means moving them too.
    Blocks::Box(s, &shop, "WallLeft", {-6.1f, wy, 0}, {0.2f, wallH, 10.4f}, L(p.wall, SceneLayers::Wall));
    Blocks::Box(s, &shop, "WallA", {6.1f, wy, 0}, {0.2f, wallH, 10.4f}, L(p.wall, SceneLayers::Wall));
    Blocks::Box(s, &shop, "WallB", {0, wy, 5.1f}, {12.4f, wallH, 0.2f}, L(p.wall, SceneLayers::Wall));
    // The front wall: a door in the middle and a shop window on each side.
    const float sillTop = top + 0.7f, windowTop = top + 2.2f;
    for (int side = -1; side <= 1; side += 2)
    {
        std::string k = side < 0 ? "Left" : "Right";
        // x0 and x1 are distances from the middle of the door, mirrored by side: 0.8 to 6.1 gives
        // a piece 5.3 wide centred on 3.45 or -3.45. The cladding hangs under the piece and is
        // measured in shares of its size: -0.53 of the 0.2 thickness is 0.106 outwards, and 0.05
        // of it is 0.01 thick, leaving 1 mm between it and the wall's face.
        auto piece = [&](const std::string& name, float x0, float x1, float y0, float y1) {
            auto& w = Blocks::Box(s, &shop, name, {side * (x0 + x1) / 2, (y0 + y1) / 2, -5.1f}, {x1 - x0, y1 - y0, 0.2f},
                                  L(p.wall, SceneLayers::Wall));
            // The street side is clad in the shop's own colour.
            Blocks::Box(s, &w, "Cladding", {0, 0, -0.53f}, {1.0f, 1.0f, 0.05f}, Deco(p.facade));
        };
        // The four pieces leave a hole from 1.65 to 5.25 sideways and from 0.7 to 2.2 above the
        // floor. The pane, 3.6 by 1.5 and centred on 3.45, fills it exactly, so these numbers have
        // to change together. Starting at 0.8 on both sides leaves the doorway 1.6 wide.
        piece("WallFront" + k, 0.8f, 6.1f, top, sillTop);
        piece("WallFront" + k + "Top", 0.8f, 6.1f, windowTop, top + wallH);
        piece("WallFront" + k + "Inner", 0.8f, 1.65f, sillTop, windowTop);
        piece("WallFront" + k + "Outer", 5.25f, 6.1f, sillTop, windowTop);
        const float cx = side * 3.45f, cy = (sillTop + windowTop) / 2;
        // The pane has a collider on the Wall layer, so the window can be seen through but not
        // walked through.
        Blocks::Box(s, &shop, "Window" + k, {cx, cy, -5.1f}, {3.6f, 1.5f, 0.02f},
                    Look{p.glass, SceneLayers::Wall, "Untagged", true, false});
        Blocks::Box(s, &shop, "Window" + k + "Mullion", {cx, cy, -5.1f}, {0.06f, 1.5f, 0.08f}, Deco(p.frame));
        Blocks::Box(s, &shop, "Window" + k + "Sill", {cx, sillTop - 0.03f, -5.25f}, {3.7f, 0.06f, 0.14f}, Deco(p.frame));
        Blocks::Box(s, &shop, "Window" + k + "SillInside", {cx, sillTop - 0.03f, -4.95f}, {3.7f, 0.06f, 0.14f}, Deco(p.sill));
    }
    // Sheets 0.01 thick that touch the walls' outer faces at 6.2 and 5.2. The back sheet is 12.42
    // wide, reaching 6.21 on both sides, so that it covers the ends of the side sheets. The lintel
    // has its own sheet because the front pieces above stop at the doorway.
    const struct { const char* name; glm::vec3 centre, size; } cladding[] = {
        {"CladdingLeft", {-6.205f, wy, 0}, {0.01f, wallH, 10.4f}},
        {"CladdingRight", {6.205f, wy, 0}, {0.01f, wallH, 10.4f}},
        {"CladdingBack", {0, wy, 5.205f}, {12.42f, wallH, 0.01f}},
        {"CladdingLintel", {0, top + 2.55f, -5.205f}, {1.6f, 0.9f, 0.01f}},
    };
    for (const auto& c : cladding) Blocks::Box(s, &shop, c.name, c.centre, c.size, Deco(p.facade));
    // Closes the front wall above the doorway, from 2.1 above the floor up to the ceiling at 3.0,
    // which leaves an opening 2.1 high.
    Blocks::Box(s, &shop, "DoorLintel", {0, top + 2.55f, -5.1f}, {1.6f, 0.9f, 0.2f}, L(p.wall, SceneLayers::Wall));
    Blocks::Box(s, &shop, "Ceiling", {0, top + wallH + 0.05f, 0}, {12.4f, 0.1f, 10.4f},
                L(p.ceiling, SceneLayers::Wall));
    // Under its roof the shop is lit by its own lamps, not by the sun.
    auto& room = Blocks::Point(s, &shop, "Room", {0, top + wallH / 2, 0});
    // The lit volume has the size of the room between the walls, centred on the Room point. If the
    // floor or wallH changes, it has to follow, or the lighting will no longer end at the walls.
    room.AddComponent<IndoorLight>().size = {12.0f, wallH, 10.0f};
    // Rows of ceiling lamps.
    for (int i = 0; i < 6; ++i)
        Blocks::Box(s, &shop, "Lamp" + std::to_string(i), {-3.0f + 6.0f * (i % 2), top + wallH - 0.02f, -3.3f + 3.3f * (i / 2)},
                    {2.2f, 0.04f, 0.35f}, Look{p.lamp, SceneLayers::Decoration, "Untagged", false, false});
    // A coloured band along the walls, and a shop-front stripe outside.
    Blocks::Box(s, &shop, "BandBack", {0, top + 2.6f, 4.99f}, {12, 0.25f, 0.02f}, L(p.wallAccent, SceneLayers::Decoration, "Untagged", false));
    Blocks::Box(s, &shop, "BandLeft", {-5.99f, top + 2.6f, 0}, {0.02f, 0.25f, 10}, L(p.wallAccent, SceneLayers::Decoration, "Untagged", false));
    // The front is layered outwards: the stripe's face lies at z = -5.245 and the name boards
    // reach -5.30 and -5.28, so the stripe does not cover the lettering.
    Blocks::Box(s, &shop, "Fascia", {0, top + 2.75f, -5.22f}, {12.4f, 0.5f, 0.05f}, L(p.wallAccent, SceneLayers::Decoration, "Untagged", false));
    // The shop's name over its door.
    Blocks::Box(s, &shop, "NameBoard", {0, top + 2.72f, -5.27f}, {4.6f, 0.62f, 0.06f}, Deco(p.shopName));
    Blocks::Box(s, &shop, "NameBoardSub", {3.9f, top + 2.75f, -5.26f}, {2.2f, 0.4f, 0.04f}, Deco(p.shopNameSmall));
    Blocks::Box(s, &shop, "DoorMat", {0, top + 0.005f, -4.4f}, {1.4f, 0.01f, 0.9f}, L(p.mat, SceneLayers::Decoration, "Untagged", false));

    // The counter with the shop computer.
    auto& counter = Blocks::Box(s, &shop, "Counter", {-4.6f, top + 0.5f, -2.4f}, {0.8f, 1.0f, 2.6f}, L(p.counter, SceneLayers::Wall));
    // Measured in shares of the counter's size: 1.04 of 0.8 and 1.08 of 2.6 make it overhang
    // slightly. It spans 0.50 to 0.54 above the counter's middle, so its surface is 1.04 above the
    // floor, the height at which the computer and the till are placed.
    Blocks::Box(s, &counter, "Top", {0, 0.52f, 0}, {1.04f, 0.04f, 1.08f}, L(p.counterTop, SceneLayers::Decoration, "Untagged", false));
    // The computer stands on the counter, its screen turned to the shop floor.
    auto& computer = Blocks::Point(s, &shop, "Computer", {-4.78f, top + 1.04f, -2.6f}, 90.0f);
    // A Point is given no Look, so the layer is set by hand. It matters here because the collider
    // sits on this object and not on the parts.
    computer.layer = SceneLayers::Fixture;
    Blocks::Box(s, &computer, "Stand", {0, 0.12f, 0}, {0.08f, 0.24f, 0.08f}, L(p.metal, SceneLayers::Fixture, "Untagged", false));
    Blocks::Box(s, &computer, "Base", {0, 0.01f, 0}, {0.3f, 0.02f, 0.22f}, L(p.metal, SceneLayers::Fixture, "Untagged", false));
    Blocks::Box(s, &computer, "Monitor", {0, 0.45f, 0}, {0.7f, 0.45f, 0.05f}, L(p.screen, SceneLayers::Fixture, "Untagged", false));
    // One collider on the fixture itself, so the probe finds its interactable.
    computer.AddComponent<BoxCollider>(glm::vec3(0.75f, 0.7f, 0.5f), glm::vec3(0, 0.35f, 0.1f));
    // Its front is at 0.0295, a little before the monitor's face at 0.025, so the glow is not
    // buried in the casing.
    Blocks::Box(s, &computer, "Screen", {0, 0.45f, 0.027f}, {0.64f, 0.39f, 0.005f}, L(p.screenGlow, SceneLayers::Fixture, "Untagged", false));
    Blocks::Box(s, &computer, "Keyboard", {0, 0.01f, 0.3f}, {0.5f, 0.02f, 0.16f}, L(p.metal, SceneLayers::Fixture, "Untagged", false));

    // The till at the counter's end, a notice board, skirting along the walls.
    auto& till = Blocks::Point(s, &shop, "Till", {-4.62f, top + 1.04f, -1.5f}, 110.0f);
    // The parts are stacked without overlap: drawer up to 0.12, body up to 0.22, keys up to 0.23.
    // Changing one height shifts those above it.
    Blocks::Box(s, &till, "Drawer", {0, 0.06f, 0}, {0.42f, 0.12f, 0.4f}, Deco(p.counterTop));
    Blocks::Box(s, &till, "Body", {0, 0.17f, -0.05f}, {0.36f, 0.1f, 0.28f}, Deco(p.metal));
    Blocks::Box(s, &till, "Keys", {0, 0.225f, 0.03f}, {0.26f, 0.01f, 0.12f}, Deco(p.frame));
    Blocks::Box(s, &till, "Display", {0, 0.3f, -0.12f}, {0.22f, 0.12f, 0.03f}, Deco(p.screenGlow));
    Blocks::Box(s, &shop, "NoticeBoard", {-5.98f, top + 1.6f, -0.7f}, {0.03f, 0.8f, 1.2f}, Deco(p.cork));
    // One colour for each note; the loop below has to run exactly as often as there are entries.
    // Even and odd notes hang at two heights, and their backs touch the board's face at x =
    // -5.965.
    const unsigned notes[] = {0xFFF4A8, 0xBDE3FF, 0xFFFFFF, 0xFFC9D6, 0xD4F5C4};
    for (int i = 0; i < 5; ++i)
        Blocks::Box(s, &shop, "NoticeBoardNote" + std::to_string(i),
                    {-5.96f, top + 1.44f + 0.3f * static_cast<float>(i % 2), -1.12f + 0.21f * static_cast<float>(i)},
                    {0.01f, i % 2 ? 0.22f : 0.27f, i == 2 ? 0.2f : 0.16f}, Deco(Plain(notes[i], "Note")));
    // The two front strips run from 0.8 to 6.1 on their sides, leaving the doorway free.
    const struct { const char* name; glm::vec3 centre, size; } skirting[] = {
        {"SkirtingLeft", {-5.99f, top + 0.05f, 0}, {0.03f, 0.1f, 10}},
        {"SkirtingRight", {5.99f, top + 0.05f, 0}, {0.03f, 0.1f, 10}},
        {"SkirtingBack", {0, top + 0.05f, 4.99f}, {12, 0.1f, 0.03f}},
        {"SkirtingFrontLeft", {-3.45f, top + 0.05f, -4.99f}, {5.3f, 0.1f, 0.03f}},
        {"SkirtingFrontRight", {3.45f, top + 0.05f, -4.99f}, {5.3f, 0.1f, 0.03f}},
    };
    for (const auto& k : skirting) Blocks::Box(s, &shop, k.name, k.centre, k.size, Deco(p.skirting));

    // The open/closed sign inside the shop window, by the door.
    auto& sign = Blocks::Point(s, &shop, "Sign", {2.3f, top + 1.75f, -4.9f}, 180.0f);
    // As with the computer, the sign's only collider is on this object, so the layer has to be set
    // here as well.
    sign.layer = SceneLayers::Fixture;
    Blocks::Box(s, &sign, "Board", {0, 0, 0}, {1.1f, 0.5f, 0.05f}, L(p.signBoard, SceneLayers::Fixture, "Untagged", false));
    sign.AddComponent<BoxCollider>(glm::vec3(1.1f, 0.5f, 0.1f));
    // The lit panels pass through the board: the street and the shop floor both see them.
    out.openSign = &Blocks::Box(s, &sign, "OpenSign", {0, 0, 0}, {0.95f, 0.36f, 0.07f}, L(p.open, SceneLayers::Fixture, "Untagged", false));
    // Fills the same space as the open panel, so only one of the two can be shown at a time. Both
    // are returned so that they can be switched. At 0.07 thick they stand 1 cm out of each side of
    // the 0.05 board.
    out.closedSign = &Blocks::Box(s, &sign, "ClosedSign", {0, 0, 0}, {0.95f, 0.36f, 0.07f}, L(p.closed, SceneLayers::Fixture, "Untagged", false));
    // The post stands on the floor and carries the sign's board (its bottom at 1.5 m).
    Blocks::Cylinder(s, &shop, "SignPost", {2.3f, top + 0.75f, -4.9f}, 0.02f, 1.5f, L(p.metal, SceneLayers::Decoration, "Untagged", false));

    // The trash can.
    auto& trash = Blocks::Cylinder(s, &shop, "TrashCan", {5.3f, top + 0.45f, -4.3f}, 0.32f, 0.9f, L(p.trash, SceneLayers::TrashCan));
    Blocks::Point(s, &trash, "TrashCanPoint", {0, 0.7f, 0});

    // The packing table and spot for parcel boxes.
    Blocks::Box(s, &shop, "PackingTable", {-5.3f, top + 0.45f, 1.6f}, {1.2f, 0.9f, 2.2f}, L(p.table, SceneLayers::Wall));
    // Lies at the middle of the table's surface: the table is 0.9 high and stands on the floor.
    // Moving the table means moving this point.
    Blocks::Point(s, &shop, "PackingSpot", {-5.3f, top + 0.9f, 1.6f}, 90.0f);

    // Where delivered stock cartons are put down, and the places for shelving units.
    Blocks::Point(s, &shop, "DeliveryPoint", {3.8f, top + 0.3f, -3.4f});
    auto& places = s.CreateObject("ShelfPlaces", &shop);
    // Three places along the back wall and two in the middle of the room, 3 m apart within a row.
    // The children are named by their index, "0" to "4", so reordering the list renames them.
    const glm::vec3 spots[] = {{-2.5f, top, 4.2f}, {0.5f, top, 4.2f}, {3.5f, top, 4.2f}, {-1.0f, top, 1.0f}, {2.0f, top, 1.0f}};
    for (int i = 0; i < 5; ++i) Blocks::Point(s, &places, std::to_string(i), spots[i]);
    out.playerStart = &Blocks::Point(s, &shop, "PlayerStart", {0.0f, top + 0.02f, -3.0f}, 0.0f);

    // ---- the street ----
    auto& town = s.CreateObject("Town");
    out.town = &town;
    // Centred half its thickness below kStreetTop, so that its surface lies exactly at that
    // height. It covers z from -13 to -7.
    Blocks::Box(s, &town, "Road", {0, kStreetTop - 0.05f, -10.0f}, {120, 0.1f, 6}, L(p.road, SceneLayers::Ground, "FootSteps/Outdoors"));
    // Twenty-one dashes 6 m apart, from x = -60 to 60; adding 10 keeps the names at Line0 to
    // Line20. They are 0.006 thick and centred 0.003 above the road, so they rest on its surface.
    for (int i = -10; i <= 10; ++i)
        Blocks::Box(s, &town, "Line" + std::to_string(i + 10), {i * 6.0f, kStreetTop + 0.003f, -10.0f}, {2.5f, 0.006f, 0.15f},
                    Look{p.roadLine, SceneLayers::Decoration, "Untagged", false, false});
    // Covers z from -7.5 to -5, where the shop floor begins, and has the same surface height, so
    // there is no step at the door.
    Blocks::Box(s, &town, "PavementNear", {0, top / 2, -6.25f}, {120, top, 2.5f}, L(p.pavement, SceneLayers::Ground, "FootSteps/Outdoors"));
    Blocks::Box(s, &town, "PavementFar", {0, top / 2, -14.25f}, {120, top, 2.5f}, L(p.pavement, SceneLayers::Ground, "FootSteps/Outdoors"));
    // Rises 0.005 above the pavement, since it is 0.01 taller but shares its centre; with equal
    // heights the two top faces would coincide.
    Blocks::Box(s, &town, "KerbNear", {0, top / 2, -7.45f}, {120, top + 0.01f, 0.12f}, L(p.kerb, SceneLayers::Decoration, "Untagged", false));
    Blocks::Box(s, &town, "KerbFar", {0, top / 2, -13.05f}, {120, top + 0.01f, 0.12f}, L(p.kerb, SceneLayers::Decoration, "Untagged", false));
    // Reaches from z = -5 to 35 and so also runs beneath the shop. Its surface at 0.1 is the
    // height at which the houses and trees are placed.
    Blocks::Box(s, &town, "GrassBehind", {0, 0.05f, 15.0f}, {120, 0.1f, 40}, L(p.grass, SceneLayers::Ground, "FootSteps/Grass"));
    Blocks::Box(s, &town, "GrassFar", {0, 0.05f, -34.75f}, {120, 0.1f, 38.5f}, L(p.grass, SceneLayers::Ground, "FootSteps/Grass"));
    // The loop uses the first five and number 12 the sixth. Entries in out.houses go by house
    // number while object names go by index, so number 2 is "House0" and number 12 is "House9".
    const float houseX[] = {-26.0f, -13.0f, 0.0f, 13.0f, 26.0f, 39.0f};
    // Across the road the houses face north, towards it; the two behind the
    // shop's side of the road face south. Even numbers across, odd ones near.
    for (int i = 0; i < 5; ++i)
        out.houses[2 * (i + 1)] = &House(s, &town, p, i, 2 * (i + 1), {houseX[i], 0.1f, -22.0f}, 0.0f, 3.5f);
    // The garden depth brings the fence to the pavement's edge: 4 - 3 - 6 = -5 on this side, and
    // -22 + 3 + 3.5 = -15.5 across the road. A house moved in z needs a new depth.
    out.houses[1] = &House(s, &town, p, 5, 1, {-16.0f, 0.1f, 4.0f}, 180.0f, 6.0f);
    out.houses[3] = &House(s, &town, p, 6, 3, {17.0f, 0.1f, 4.0f}, 180.0f, 6.0f);
    out.houses[5] = &House(s, &town, p, 7, 5, {-29.0f, 0.1f, 4.0f}, 180.0f, 6.0f);
    out.houses[7] = &House(s, &town, p, 8, 7, {30.0f, 0.1f, 4.0f}, 180.0f, 6.0f);
    out.houses[12] = &House(s, &town, p, 9, 12, {houseX[5], 0.1f, -22.0f}, 0.0f, 3.5f);
    for (int i = 0; i < 6; ++i)
    {
        float x = -25.0f + 10.0f * static_cast<float>(i);
        StreetLamp(s, &town, p, i, {x, top, -7.1f}, 180.0f);
        // Only four lamps stand across the road, numbered 6 to 9 after the six near ones. At
        // -19.5, -6.5, 6.5 and 19.5 they fall midway between the houses, which are 13 apart.
        if (i < 4) StreetLamp(s, &town, p, 6 + i, {-19.5f + 13.0f * static_cast<float>(i), top, -13.4f}, 0.0f);
    }
    // The first three stand in the gaps between the gardens across the road, the others on the
    // grass behind the shop.
    const glm::vec3 trees[] = {{-6.5f, 0.1f, -17.0f}, {6.5f, 0.1f, -17.0f}, {19.5f, 0.1f, -17.0f}, {-9, 0.1f, 8}, {14, 0.1f, 13}, {-3, 0.1f, 12}};
    for (int i = 0; i < 6; ++i) Tree(s, &town, p, i, trees[i]);
    // Unseen walls along the edges of the ground: nobody walks or drives off the
    // town, and nothing carried there falls out of the world.
    auto& bounds = s.CreateObject("Bounds", &town);
    // The ground spans x from -60 to 60 and z from -54 to 35. The walls are 1 thick and lie just
    // inside those edges, 5 high from height 0, so they have to be moved whenever the road,
    // pavements or grass change size.
    const struct { const char* name; glm::vec3 centre, size; } edges[] = {
        {"West", {-59.5f, 2.5f, -9.5f}, {1, 5, 89}},  {"East", {59.5f, 2.5f, -9.5f}, {1, 5, 89}},
        {"North", {0, 2.5f, 34.5f}, {120, 5, 1}},     {"South", {0, 2.5f, -53.5f}, {120, 5, 1}},
    };
    for (const auto& e : edges)
    {
        // Made as a bare object and not through Blocks, because it needs a collider but nothing to
        // draw.
        auto& wall = s.CreateObject(e.name, &bounds);
        wall.layer = SceneLayers::Wall;
        wall.transform.SetLocalPosition(e.centre);
        wall.AddComponent<BoxCollider>(e.size);
    }
    out.afterDriver = &Blocks::Point(s, &town, "AfterDriver", {0.0f, top + 0.05f, -6.3f}, 0.0f);
    Blocks::Point(s, &town, "BikeParking", {-3.2f, top, -6.6f}, 90.0f);
    // On the near half of the road, so it uses the road's height; the bike's place is on the
    // pavement and uses top.
    Blocks::Point(s, &town, "VanParking", {6.0f, kStreetTop, -8.8f}, 90.0f);
    return out;
}
