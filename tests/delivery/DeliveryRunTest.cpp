// The delivery run's rules: cargo against capacity, the drop-off point's
// offer at rest and its one payment per address, the markers of a run.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/FPS_Constaints.h"
#include "day/DayStatsManager.h"
#include "delivery/DeliveryCollider.h"
#include "delivery/DestinationManager.h"
#include "delivery/EndPoint.h"
#include "delivery/IUpdateItemCount.h"
#include "delivery/SetupBike.h"
#include "delivery/Waypoint.h"
#include "delivery/WaypointManager.h"
#include "platform/physics/BoxCollider.h"
#include "support/HubRecorder.h"
#include "support/SceneFixture.h"
#include "vehicles/IGetCurrentSpeed.h"

namespace
{
/// A vehicle as the drop-off point sees it: a speed and a parcel count.
class StandInVehicle : public Component, public IGetCurrentSpeed, public IUpdateItemCount
{
public:
    // Signed: a negative value means the vehicle is reversing.
    float speed = 0.0f;
    // Counts the calls, so a test can tell how many parcels were taken off the vehicle.
    int delivered = 0;
    float GetSpeedKmph() override { return speed; }
    void UpdateItemCount() override { ++delivered; }
};

// One row: the capacity, the number of parcels offered, then the count and the number of warnings
// expected. With capacity 3 and 4 loads the fourth parcel is refused, which leaves a count of 3
// and one warning.
struct CapacityCase
{
    int capacity;
    int loads;
    int expectCount;
    int expectAlerts;
};

class CargoTest : public SceneFixture, public ::testing::WithParamInterface<CapacityCase>
{
};

TEST_P(CargoTest, ParcelsCountUpToTheCapacityAndWarnBeyondIt)
{
    // Created before the loading starts, so that the alerts it raises are recorded.
    HubRecorder hub;
    const CapacityCase c = GetParam();
    auto& bike = scene->CreateObject("Bike").AddComponent<SetupBike>();
    bike.vehicleObject.totalDeliveryCarry = c.capacity;
    // Each call tries to load one parcel. At capacity the count stays and a warning goes out
    // instead, so capacity 1 with 3 loads ends at 1 with two warnings.
    for (int i = 0; i < c.loads; ++i) bike.CheckCount();
    EXPECT_EQ(bike.GetCount(), c.expectCount);
    int warned = 0;
    for (const std::string& a : hub.alerts) warned += a == "You exceeded Vehicle Capacity" ? 1 : 0;
    EXPECT_EQ(warned, c.expectAlerts);
    // Delivering never takes the count below 0.
    for (int i = 0; i < c.expectCount + 2; ++i) bike.UpdateItemCount();
    // The loop delivers two more parcels than were loaded; in the row without loads both calls act
    // on an empty vehicle.
    EXPECT_EQ(bike.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Capacities, CargoTest,
                         ::testing::Values(CapacityCase{3, 3, 3, 0}, CapacityCase{3, 4, 3, 1}, CapacityCase{1, 3, 1, 2},
                                           CapacityCase{2, 0, 0, 0}));

// Sets up drop-offs A, B and C worth 10 each, an end point, and a van that stands in for the
// player's vehicle. The tests open destinations with Load, raise startSpawningWaypoints to get
// their markers, and then deliver through TriggerEvent on a drop-off. Payments are added up in
// cash from the hub event.
class RunTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        frameTime = 0.02;
        stats = &scene->CreateObject("Stats").AddComponent<DayStatsManager>();
        destinations = &scene->CreateObject("Destinations").AddComponent<DestinationManager>();
        end = &scene->CreateObject("End");
        // Starts switched off, so that a test can see the last delivery switch it on.
        end->SetActive(false);
        destinations->endDestination = Ref<SceneObject>(end);
        auto& wm = scene->CreateObject("Waypoints").AddComponent<WaypointManager>();
        markers = &wm;
        wm.wayPointParent = &scene->CreateObject("Markers");
        // The function adds a Waypoint to the root of each marker made from this template;
        // MarkerTarget relies on finding it there.
        wm.wayPointPrefab = Template{"Marker", [](SceneObject& root) { root.AddComponent<Waypoint>(); }, false};
        destinations->waypointManager = &wm;
        for (const char* n : {"A", "B", "C"})
        {
            auto d = std::make_shared<DestinationClass>();
            d->destinationName = n;
            d->amountPayable = 10.0f;
            auto& point = scene->CreateObject(std::string("Drop") + n);
            point.AddComponent<BoxCollider>(glm::vec3(4, 2, 3)).SetTrigger(true);
            auto& drop = point.AddComponent<DeliveryCollider>();
            drop.buttonMessage = std::string("Deliver to ") + n;
            // Drop-offs start inactive as well; the run has them switched on by the time its
            // markers are spawned.
            point.SetActive(false);
            d->destinationPoint = Ref<SceneObject>(&point);
            destinations->destinations.push_back(d);
        }
        start = &scene->CreateObject("Start");
        auto& v = scene->CreateObject("Van");
        // Without this tag the drop-off ignores the collider, as the end of the last test shows.
        v.tag = "Vehicle";
        vehicleCollider = &v.AddComponent<BoxCollider>(glm::vec3(2, 2, 4));
        // Sits on the same object as the collider, which is all that the drop-off is handed when
        // it needs the speed or takes off a parcel.
        vehicle = &v.AddComponent<StandInVehicle>();
        // The hub event is static and the handler captures this fixture, so TearDown must
        // unsubscribe, or a later raise would call into a destroyed object.
        FPS_Constaints::updateCash.Subscribe(this, [this](float x) { cash += x; });
    }
    void TearDown() override { FPS_Constaints::updateCash.UnsubscribeAll(this); }
    // The index follows the order of creation: 0 is A, 1 is B, 2 is C. Drop and Load use the same
    // index.
    DestinationClass& At(int i) { return *destinations->destinations[static_cast<size_t>(i)]; }
    DeliveryCollider& Drop(int i) { return *At(i).destinationPoint->GetComponent<DeliveryCollider>(); }
    void Load(int i) { FPS_Constaints::addToCurrentDestinationsList.Raise(At(i)); }
    // Here the index is a place in the marker list, not a destination: once B is served, place 1
    // holds the marker of C.
    std::string MarkerTarget(size_t i) { return markers->waypoints[i]->GetComponent<Waypoint>()->target->name; }

    DayStatsManager* stats = nullptr;
    DestinationManager* destinations = nullptr;
    WaypointManager* markers = nullptr;
    SceneObject* end = nullptr;
    SceneObject* start = nullptr;
    BoxCollider* vehicleCollider = nullptr;
    StandInVehicle* vehicle = nullptr;
    float cash = 0.0f;
};

// Serves B, then C, then A, so that markers go from the middle, from the end and as the last one
// left. The way back must wait for the third delivery, and the cash comes to 3 * 10 = 30.
TEST_F(RunTest, EachDeliveryRemovesExactlyItsMarkerAndTheLastBringsTheWayBack)
{
    Load(0);
    Load(1);
    Load(2);
    FPS_Constaints::startSpawningWaypoints.Raise(start->transform);
    ASSERT_EQ(markers->waypoints.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(At(i).destinationPoint->activeSelf()) << "drop-off points live for the run";
    EXPECT_EQ(MarkerTarget(0), "DropA");
    EXPECT_EQ(MarkerTarget(2), "DropC");
    // Called directly, so the delivery needs neither a stop nor a press of the offered button.
    Drop(1).TriggerEvent(*vehicleCollider);
    ASSERT_EQ(markers->waypoints.size(), 2u);
    EXPECT_EQ(MarkerTarget(0), "DropA");
    EXPECT_EQ(MarkerTarget(1), "DropC");
    Drop(2).TriggerEvent(*vehicleCollider);
    ASSERT_EQ(markers->waypoints.size(), 1u);
    EXPECT_EQ(MarkerTarget(0), "DropA");
    // A is still open here, so there is no marker for the way back yet.
    EXPECT_EQ(markers->finalMarker(), nullptr);
    Drop(0).TriggerEvent(*vehicleCollider);
    EXPECT_TRUE(markers->waypoints.empty());
    ASSERT_NE(markers->finalMarker(), nullptr);
    EXPECT_EQ(markers->finalMarker()->GetComponent<Waypoint>()->target.Get(), end);
    EXPECT_TRUE(end->activeSelf());
    EXPECT_FLOAT_EQ(cash, 30.0f);
    EXPECT_EQ(stats->satisfiedCustomers, 3);
    EXPECT_EQ(vehicle->delivered, 3);
    markers->ResetWaypoints();
    // The final marker is checked one frame after the reset, not straight after the call.
    Step();
    EXPECT_EQ(markers->finalMarker(), nullptr);
}

// B is loaded too, so the run is still going when A is pressed again, and a marker removed by
// mistake would show in the count.
TEST_F(RunTest, ASecondPressAtAServedDropOffPaysNothingAndCountsNoCustomer)
{
    HubRecorder hub;
    Load(0);
    Load(1);
    FPS_Constaints::startSpawningWaypoints.Raise(start->transform);
    Drop(0).TriggerEvent(*vehicleCollider);
    Drop(0).TriggerEvent(*vehicleCollider);
    EXPECT_FLOAT_EQ(cash, 10.0f);
    EXPECT_EQ(stats->satisfiedCustomers, 1);
    EXPECT_EQ(vehicle->delivered, 1) << "one parcel off the vehicle";
    int cashSounds = 0;
    for (SoundEffects s : hub.sounds) cashSounds += s == SoundEffects::CashSound ? 1 : 0;
    EXPECT_EQ(cashSounds, 1);
    EXPECT_EQ(markers->waypoints.size(), 1u) << "B's marker stays";
}

// The limit itself counts as rest: 0.1 and -0.1 get the offer, 0.2 and -0.2 do not. The end point
// goes through the same cases as a drop-off, since both are VehicleActionPoints.
TEST_F(RunTest, TheButtonIsOfferedOnlyAtRestAndGoesWhenTheVehicleLeaves)
{
    struct Case
    {
        float speed;
        bool offered;
    };
    Load(0);
    FPS_Constaints::startSpawningWaypoints.Raise(start->transform);
    auto& endPoint = scene->CreateObject("ShopEnd").AddComponent<EndPoint>();
    // At rest is within 0.1 of 0 either way: reversing through a point is moving.
    const Case cases[] = {{0.2f, false}, {0.1f, true},   {0.0f, true},  {-0.05f, true},
                          {-0.1f, true}, {-0.2f, false}, {-3.0f, false}};
    for (VehicleActionPoint* point : {static_cast<VehicleActionPoint*>(&Drop(0)), static_cast<VehicleActionPoint*>(&endPoint)})
        for (const Case c : cases)
        {
            // A new recorder for each case, so that button events of the case before are not
            // counted.
            HubRecorder hub;
            vehicle->speed = c.speed;
            point->OnTriggerStay(*vehicleCollider);
            bool shown = false;
            for (const auto& b : hub.buttons) shown |= b.button == UIButtons::VehicleAction && b.shown;
            EXPECT_EQ(shown, c.offered) << point->gameObject().name << ", speed value " << c.speed;
            // Being inside and being offered the button are separate: the flag is set for a moving
            // vehicle too.
            EXPECT_TRUE(point->isCarInCollider);
            point->OnTriggerExit(*vehicleCollider);
            bool hidden = false;
            for (const auto& b : hub.buttons) hidden |= b.button == UIButtons::VehicleAction && !b.shown;
            // Works both ways: a point that made no offer must not send a hide on leaving either.
            EXPECT_EQ(hidden, c.offered) << "hidden on leaving after being offered";
            EXPECT_FALSE(point->isCarInCollider);
        }
    // A vehicle stopping and then backing out within the point: the offer goes as it starts reversing.
    {
        HubRecorder hub;
        vehicle->speed = 0.0f;
        Drop(0).OnTriggerStay(*vehicleCollider);
        vehicle->speed = -2.0f;
        Drop(0).OnTriggerStay(*vehicleCollider);
        // Exactly two events, one show and one hide, both before the vehicle leaves the point.
        ASSERT_EQ(hub.buttons.size(), 2u);
        EXPECT_TRUE(hub.buttons[0].shown);
        EXPECT_FALSE(hub.buttons[1].shown) << "taken back while reversing, still inside";
        EXPECT_TRUE(Drop(0).isCarInCollider);
        // Leaving clears isCarInCollider, so the last check of the test can tell that the untagged
        // collider did not set it.
        Drop(0).OnTriggerExit(*vehicleCollider);
    }
    // A collider of something not being driven is ignored.
    vehicleCollider->gameObject().tag = "Untagged";
    HubRecorder hub;
    vehicle->speed = 0.0f;
    Drop(0).OnTriggerStay(*vehicleCollider);
    EXPECT_TRUE(hub.buttons.empty());
    EXPECT_FALSE(Drop(0).isCarInCollider);
}
}
