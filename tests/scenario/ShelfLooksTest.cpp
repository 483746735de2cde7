// How a stocked shelf looks to the player: a price tag on each claimed level
// and an outline around the level under the crosshair.
#include "WorldFixture.h"
#include "core/Money.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "scene/ProductLabels.h"
#include "store/Product.h"
#include "store/ShelfPriceTags.h"
#include "store/ShelvingSystem.h"

namespace
{
const std::string kCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";

class ShelfLooks : public WorldFixture
{
protected:
    void FillLevel(int level, int presses)
    {
        glm::vec3 at = Find(kCarton).transform.position();
        Place({at.x - 1.2f, 0.2f, at.z});
        LookAt(kCarton);
        ASSERT_EQ(Focused(), kCarton);
        ASSERT_TRUE(PressUse());
        RunSeconds(0.5);
        glm::vec3 unit = Find(kUnit).transform.position();
        Place({unit.x, 0.2f, unit.z - 1.4f});
        std::string path = kUnit + "/Model/Level" + std::to_string(level);
        LookAt(Find(path).transform.position() + glm::vec3(0, 0.15f, 0));
        ASSERT_EQ(Focused(), path);
        for (int i = 0; i < presses; ++i) ASSERT_TRUE(PressUse());
        RunSeconds(0.6);
    }
    ShelfPriceTags& Tags() { return *Find(kUnit).GetComponent<ShelfPriceTags>(); }
    std::string TagMaterial(int level)
    {
        SceneObject* t = Tags().TagOf(level);
        return t ? t->GetComponent<MeshRenderer>()->material->name : "";
    }
};
}

TEST_F(ShelfLooks, AClaimedLevelShowsItsProductsNameAndPriceOnItsFrontEdge)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(1.5);
    ShelvingSystem& unit = *Find(kUnit).GetComponent<ShelvingSystem>();
    for (size_t i = 0; i < unit.itemShelves.size(); ++i) EXPECT_EQ(Tags().TagOf(static_cast<int>(i)), nullptr) << i;
    ASSERT_NO_FATAL_FAILURE(FillLevel(1, 3));
    ProductRef p = unit.itemShelves[1].productObj;
    ASSERT_TRUE(p);
    EXPECT_NE(TagMaterial(1).find(p->productName), std::string::npos) << TagMaterial(1);
    EXPECT_NE(TagMaterial(1).find(Money::Label(p->currentPrice)), std::string::npos) << TagMaterial(1);
    for (size_t i = 0; i < unit.itemShelves.size(); ++i)
    {
        if (i == 1) continue;
        EXPECT_EQ(Tags().TagOf(static_cast<int>(i)), nullptr) << "free level " << i << " has a tag";
    }

    // On the side the player stands on, under the level's surface, with a label texture.
    SceneObject& tag = *Tags().TagOf(1);
    glm::vec3 player = Find("Player").transform.position(), centre = Find(kUnit).transform.position();
    EXPECT_GT(glm::dot(tag.transform.position() - centre, glm::normalize(player - centre)), 0.2f);
    EXPECT_LT(tag.transform.position().y, Find(kUnit + "/Model/Level1").transform.position().y);
    EXPECT_TRUE(tag.GetComponent<MeshRenderer>()->material->hasTexture());

    // Each piece is one pack: one renderer whose texture prints the product's name and
    // holds its colours, with the label on the pack's front, facing the player too.
    SceneObject& items = Find(kUnit + "/Model/Level1/Items");
    ASSERT_GT(items.transform.childCount(), 0);
    for (int i = 0; i < items.transform.childCount(); ++i)
    {
        SceneObject& piece = items.transform.GetChild(i)->gameObject();
        EXPECT_EQ(piece.transform.childCount(), 0) << piece.Path() << " is drawn in parts";
        MeshRenderer* r = piece.GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr) << piece.Path();
        const MaterialRef& m = r->material;
        ASSERT_TRUE(m->hasTexture());
        EXPECT_NE(m->name.find(p->productName), std::string::npos) << m->name;
        const TextureImage img = m->MakeTexture();
        const glm::vec2 body = ProductLabels::BodyUv(), accent = ProductLabels::AccentUv();
        EXPECT_LT(glm::distance(img.Pixel(int(body.x * img.width), int(body.y * img.height)), p->look.color), 0.01f);
        EXPECT_LT(glm::distance(img.Pixel(int(accent.x * img.width), int(accent.y * img.height)), p->look.accentColor), 0.01f);
        // Where the label is printed (its triangles weighted by the share of the label each
        // shows) lies in front of the pack's middle, on the player's side.
        const auto& v = r->mesh->vertices();
        const auto& t = r->mesh->indices();
        glm::vec3 label(0.0f);
        float shown = 0;
        for (size_t k = 0; k + 2 < t.size(); k += 3)
        {
            const MeshVertex &a = v[t[k]], &b = v[t[k + 1]], &c = v[t[k + 2]];
            if (a.uv.x >= ProductLabels::kLabelU) continue;
            const glm::vec2 e0 = b.uv - a.uv, e1 = c.uv - a.uv;
            const float share = std::abs(e0.x * e1.y - e0.y * e1.x);
            label += share * (a.position + b.position + c.position) / 3.0f;
            shown += share;
        }
        ASSERT_GT(shown, 0.0f) << piece.Path() << " has no label";
        const glm::vec3 middle(0, p->look.size.y / 2, 0);
        const glm::vec3 front = piece.transform.TransformPoint(label / shown) - piece.transform.TransformPoint(middle);
        EXPECT_GT(glm::dot(front, glm::normalize(player - centre)), 0.0f) << piece.Path();
    }

    // A new price shows at once.
    const float old = p->currentPrice;
    p->currentPrice = old + 1.25f;
    RunSeconds(0.05);
    EXPECT_NE(TagMaterial(1).find(Money::Label(old + 1.25f)), std::string::npos) << TagMaterial(1);
    p->currentPrice = old;
}

TEST_F(ShelfLooks, TheLevelUnderTheCrosshairIsOutlinedAroundItsWholeSpace)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(1.5);
    // With a carton in hand the levels answer the crosshair: look at an empty one.
    ASSERT_NO_FATAL_FAILURE(FillLevel(1, 0));
    const std::string level = kUnit + "/Model/Level2";
    LookAt(Find(level).transform.position() + glm::vec3(0, 0.15f, 0));
    ASSERT_EQ(Focused(), level);
    RunSeconds(0.1);
    auto* outline = Find(level).GetComponent<OutlineHighlight>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isShown()) << "an empty level under the crosshair is not marked";
    bool volume = false;
    for (MeshRenderer* r : outline->Targets()) volume |= r->outlineOnly && &r->gameObject() == &Find(level + "/Volume");
    EXPECT_TRUE(volume) << "the outline does not take in the level's space";
    // Another level is not outlined.
    EXPECT_FALSE(Find(kUnit + "/Model/Level1").GetComponent<OutlineHighlight>()->isShown());
}
