// The run's screen markers in the whole authored world, read through the
// `markers` report: with two addresses open and the van boarded, the marker
// of an address in view stands on it, the marker of an address behind the
// van waits at the screen's edge opposite its projection, and each shows its
// distance with one decimal and "m".
#include <string>

#include <fmt/format.h>

#include "app/Script.h"
#include "core/FPS_Constaints.h"
#include "delivery/CargoVehicle.h"
#include "delivery/DestinationManager.h"
#include "delivery/Waypoint.h"
#include "delivery/WaypointManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerStateManager.h"
#include "scenario/WorldFixture.h"

namespace
{
/// Where an address's drop-off point lies as seen from the van on its spot.
enum class Seen
{
    InView,   ///< ahead, on the screen
    Behind,   ///< behind the van
};

class MarkersReport : public WorldFixture
{
protected:
    nlohmann::json Markers()
    {
        const ScriptReport* r = FindReport("markers");
        EXPECT_NE(r, nullptr);
        if (!r) return nlohmann::json();
        std::string error;
        nlohmann::json j = r->value(*scene, {}, error);
        EXPECT_EQ(error, "");
        return j;
    }
    /// The first address other than `other` lying as `seen` (in view or behind) from `from`.
    DestinationClass* Address(Seen seen, const Transform& from, const DestinationClass* other)
    {
        for (const auto& a : DestinationManager::instance->destinations)
        {
            SceneObject* p = a ? a->destinationPoint.Get() : nullptr;
            if (!p || a.get() == other) continue;
            const glm::vec3 to = p->transform.position() - from.position();
            const float along = glm::dot(to, from.forward());
            const float side = glm::length(to - along * from.forward());
            const bool fits = seen == Seen::InView ? along > 10.0f && along > 3.0f * side : along < -5.0f;
            if (fits) return a.get();
        }
        return nullptr;
    }
};
}

TEST_F(MarkersReport, TwoOpenAddressesOneInViewAndOneBehindTheVan)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"isVanBought":true})");
    Start(1.5);
    SceneObject& vanObject = Find("Town/Van");
    auto& van = *vanObject.GetComponent<CargoVehicle>();
    ASSERT_TRUE(van.isUnlocked);
    ASSERT_NE(van.waypointStart.Get(), nullptr);

    DestinationManager& d = *DestinationManager::instance;
    const Transform& from = van.waypointStart->transform;
    const Seen seen[2] = {Seen::InView, Seen::Behind};
    DestinationClass* open[2] = {nullptr, nullptr};
    open[0] = Address(seen[0], from, nullptr);
    open[1] = Address(seen[1], from, open[0]);
    ASSERT_NE(open[0], nullptr) << "an address as asked from the van's spot";
    ASSERT_NE(open[1], nullptr) << "a second address as asked";

    // Two parcels loaded for them (loading opens their addresses), and the van boarded.
    for (DestinationClass* a : open) FPS_Constaints::addToCurrentDestinationsList.Raise(*a);
    van.itemCount = 2;
    const glm::vec3 at = vanObject.transform.position();
    Place({at.x - 2.5f, 0.2f, at.z});
    LookAt("Town/Van/Body");
    ASSERT_EQ(Focused(), "Town/Van/Body");
    ASSERT_TRUE(PressUse());
    RunSeconds(1.5);
    ASSERT_TRUE(Find("Player").GetComponent<PlayerStateManager>()->isDriving);

    const glm::vec2 screen = Canvas::ScreenSize();
    WaypointManager& w = *d.waypointManager;
    auto check = [&](const nlohmann::json& markers, size_t i)
    {
        ASSERT_EQ(markers.size(), 2u) << markers.dump();
        DestinationClass* a = open[i];
        SCOPED_TRACE(a->destinationName);
        const nlohmann::json& m = markers[i];
        EXPECT_EQ(m["for"], a->destinationName);
        EXPECT_EQ(m["target"], a->destinationPoint->Path());
        const float dist = glm::distance(a->destinationPoint->transform.position(), from.position());
        EXPECT_NEAR(m["distance"].get<float>(), dist, 0.05f);
        EXPECT_TRUE(m["shown"].get<bool>());
        auto* marker = w.waypoints[i]->GetComponent<Waypoint>();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->distanceText->text, fmt::format("{:.1f}m", dist));
        // The report tells where the marker is drawn, wholly inside the screen.
        const UIBox box = UIRect::ScreenRectOf(marker->waypointImage->gameObject());
        const glm::vec2 half = box.Size() * 0.5f;
        const glm::vec2 reported{m["screen"][0].get<float>(), m["screen"][1].get<float>()};
        EXPECT_NEAR(box.Center().x, reported.x, 1.0f);
        EXPECT_NEAR(box.Center().y, reported.y, 1.0f);
        EXPECT_GE(box.min.x, -0.5f);
        EXPECT_LE(box.max.x, screen.x + 0.5f);
        EXPECT_GE(box.min.y, -0.5f);
        EXPECT_LE(box.max.y, screen.y + 0.5f);
        // Its distance, below the disc, is on the screen too.
        const UIBox label = UIRect::ScreenRectOf(marker->distanceText->gameObject());
        EXPECT_GE(label.min.y, -0.5f) << "the distance text is not cut off at the bottom";
        EXPECT_LE(label.max.y, screen.y + 0.5f);
        const glm::vec3 p = Camera::Main()->WorldToViewportPoint(a->destinationPoint->transform.position() + marker->offset);
        Image* arrow = marker->edgeArrow.Get();
        ASSERT_NE(arrow, nullptr);
        switch (seen[i])
        {
        case Seen::InView:
            ASSERT_TRUE(p.z > 0.0f && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f) << "seen by the driving view";
            EXPECT_FALSE(m["atEdge"].get<bool>());
            EXPECT_NEAR(reported.x, p.x * screen.x, 2.0f) << "on its target";
            EXPECT_NEAR(reported.y, p.y * screen.y, 2.0f);
            EXPECT_FALSE(arrow->gameObject().activeInHierarchy());
            break;
        case Seen::Behind:
        {
            // At the edge opposite the side it projects to.
            const bool projectsLeft = p.x * screen.x < static_cast<float>(static_cast<int>(screen.x) / 2);
            EXPECT_TRUE(m["atEdge"].get<bool>());
            EXPECT_NEAR(reported.x, projectsLeft ? screen.x - half.x : half.x, 1.0f);
            EXPECT_TRUE(arrow->gameObject().activeInHierarchy()) << "the edge arrow shows the way";
            EXPECT_EQ(arrow->sprite, projectsLeft ? "ArrowRight" : "ArrowLeft");
            break;
        }
        }
    };
    const nlohmann::json seenFromTheSpot = Markers();
    for (size_t i = 0; i < 2; ++i) check(seenFromTheSpot, i);
}
