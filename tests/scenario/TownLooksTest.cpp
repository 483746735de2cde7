// The town and the shop front as built for the game: what a player on the
// street must be able to see.
#include <set>

#include "WorldFixture.h"
#include "platform/render/MeshRenderer.h"

namespace
{
using TownLooks = WorldFixture;

const MaterialRef& MaterialOf(SceneObject& o)
{
    auto* r = o.GetComponent<MeshRenderer>();
    EXPECT_NE(r, nullptr) << o.Path();
    static MaterialRef none;
    return r ? r->material : none;
}

/// Share of a label's texture that is not its background colour (its corner's).
float InkShare(const Material& m)
{
    TextureImage img = m.MakeTexture();
    glm::vec4 bg = img.Pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) ink += glm::length(img.Pixel(x, y) - bg) > 0.3f;
    return static_cast<float>(ink) / static_cast<float>(img.width * img.height);
}
}

TEST_F(TownLooks, EveryHouseTurnsItsDoorWindowsAndNumberToTheRoad)
{
    Start(0.1);
    const float roadZ = Find("Town/Road").transform.position().z;
    std::set<std::string> numbers;
    for (int i = 0; i < 7; ++i)
    {
        SceneObject& house = Find("Town/House" + std::to_string(i));
        SCOPED_TRACE(house.Path());
        glm::vec3 at = house.transform.position();
        glm::vec3 toRoad(0, 0, roadZ > at.z ? 1.0f : -1.0f);
        auto facesRoad = [&](const std::string& part) {
            return glm::dot(Find(house.Path() + "/" + part).transform.position() - at, toRoad) > 2.5f;
        };
        EXPECT_TRUE(facesRoad("Door"));
        EXPECT_TRUE(facesRoad("Number"));
        for (const char* w : {"WindowLow0", "WindowLow2", "WindowHigh0", "WindowHigh2"}) EXPECT_TRUE(facesRoad(w)) << w;
        // The number stands by the door and has a figure drawn on it.
        EXPECT_LT(glm::distance(Find(house.Path() + "/Number").transform.position(),
                                Find(house.Path() + "/Door").transform.position()),
                  1.5f);
        const MaterialRef& plate = MaterialOf(Find(house.Path() + "/Number"));
        ASSERT_TRUE(plate && plate->hasTexture());
        EXPECT_GT(InkShare(*plate), 0.05f);
        numbers.insert(plate->name);
        // The gable closes the roof's ends: as wide as the house, up to under the ridge.
        SceneObject& gable = Find(house.Path() + "/Gable");
        glm::vec3 body = Find(house.Path() + "/Body").transform.localScale();
        EXPECT_FLOAT_EQ(gable.transform.localScale().x, body.x);
        EXPECT_FLOAT_EQ(gable.transform.localScale().z, body.z);
    }
    EXPECT_EQ(numbers.size(), 7u) << "house numbers repeat";
}

TEST_F(TownLooks, TheSignStandsBehindGlassAndSaysOpenOrClosed)
{
    Start(0.1);
    glm::vec3 sign = Find("Shop/Sign").transform.position();
    bool behindGlass = false;
    for (const char* w : {"Shop/WindowLeft", "Shop/WindowRight"})
    {
        SceneObject& glass = Find(w);
        EXPECT_TRUE(MaterialOf(glass)->isTransparent()) << w;
        glm::vec3 c = glass.transform.position(), half = glass.transform.localScale() * 0.5f;
        // The whole board (1.1 × 0.5 m) inside the pane, seen along z from the street.
        if (std::abs(sign.x - c.x) + 0.55f <= half.x && std::abs(sign.y - c.y) + 0.25f <= half.y && sign.z > c.z)
            behindGlass = true;
    }
    EXPECT_TRUE(behindGlass);
    for (const char* panel : {"Shop/Sign/OpenSign", "Shop/Sign/ClosedSign"})
    {
        const MaterialRef& m = MaterialOf(Find(panel));
        ASSERT_TRUE(m && m->hasTexture()) << panel;
        EXPECT_GT(InkShare(*m), 0.08f) << panel << ": no words on it";
    }
    const MaterialRef& name = MaterialOf(Find("Shop/NameBoard"));
    ASSERT_TRUE(name && name->hasTexture());
    EXPECT_GT(InkShare(*name), 0.08f);
    // Over the door, facing the street.
    EXPECT_NEAR(Find("Shop/NameBoard").transform.position().x, 0.0f, 0.5f);
    EXPECT_LT(Find("Shop/NameBoard").transform.position().z, Find("Shop/DoorLintel").transform.position().z);
}
