/*
 * Pins down how the game's global events behave: their registration order and payload types, how
 * handlers are added and removed, and what a raise does when handlers change the list or raise
 * another event. Small listener structs write to a journal shared within a test, and the expected
 * journal gives the exact call order. The events are static and outlive each test, so every
 * handler added here must be removed again; the handler counts rely on that.
 */
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/FPS_Constaints.h"

namespace
{
// Records which of its handlers ran, in order, into a shared journal; removes
// every entry it added when it goes away.
struct Listener
{
    std::string name;
    std::vector<std::string>* journal;
    // These three lists tell the destructor which events to clean up. Sub fills this one; code
    // that calls Subscribe directly has to push the event into the matching list itself.
    std::vector<Event<>*> events;
    std::vector<Event<std::string>*> textEvents;
    std::vector<Event<float>*> floatEvents;

    void OnPing() { journal->push_back(name); }
    void OnText(std::string t) { journal->push_back(name + ":" + t); }
    // The amount is cut to a whole number to keep journal entries short, so 7.0 is written as
    // "first:7" by a listener named first.
    void OnAmount(float a) { journal->push_back(name + ":" + std::to_string(static_cast<int>(a))); }

    // Without this, a static event would keep a pointer to a destroyed listener and call it on the
    // next raise. An event listed twice is simply visited twice; the second visit finds nothing
    // left to remove.
    ~Listener()
    {
        for (auto* e : events) e->UnsubscribeAll(this);
        for (auto* e : textEvents) e->UnsubscribeAll(this);
        for (auto* e : floatEvents) e->UnsubscribeAll(this);
    }
    void Sub(Event<>& e)
    {
        e.Subscribe(this, &Listener::OnPing);
        events.push_back(&e);
    }
    // The event stays in the events list, so the destructor still visits it even when no entry of
    // this listener remains.
    void Unsub(Event<>& e) { e.Unsubscribe(this, &Listener::OnPing); }
};

// The sequence matters as well as the spelling, because the hub's names are compared with this
// list element by element.
const std::vector<std::string> tableOrder = {
    "sprintEffect", "moveDirection", "updateCash", "driverStateEnable", "playerStateEnable", "vibrateEvent",
    "playSound", "setDayStart", "addItem", "removeItem", "button", "turnOnShopInfo", "checkIcons", "pickupObject",
    "productBoxCheck", "unboxFurniture", "cartList", "addToCart", "DeleteFromCart", "showOrderAlert",
    "newActiveOrder", "newOrder", "deleteOrder", "deleteOrderItem", "populateOrderMessage", "productItem",
    "removeOrderItem", "updateOrderMessage", "completeOrder", "updateUI", "addDestinationToBox", "enableVehicle",
    "addToCurrentDestinationsList", "spawnNewBox", "startSpawningWaypoints", "removeDestination", "newAlert",
    "generateTutorialStep"};

using F = FPS_Constaints;
// A changed payload type stops the build here. The references are part of the check:
// Event<OrderClass&, OrderItem&> passes the caller's objects, not copies.
static_assert(std::is_same_v<decltype(F::updateCash), Event<float>>);
static_assert(std::is_same_v<decltype(F::moveDirection), Event<glm::vec3>>);
static_assert(std::is_same_v<decltype(F::button), Event<UIButtons, bool, std::function<void()>>>);
static_assert(std::is_same_v<decltype(F::productBoxCheck), Event<int, ShelvingSystem&>>);
static_assert(std::is_same_v<decltype(F::newActiveOrder), Event<OrderClass&, OrderItem&>>);
static_assert(std::is_same_v<decltype(F::cartList), Event<std::vector<CartItem>&>>);
static_assert(std::is_same_v<decltype(F::startSpawningWaypoints), Event<Transform&>>);
static_assert(std::is_same_v<decltype(F::newAlert), Event<std::string>>);
static_assert(std::is_same_v<decltype(F::pickupObject), Event<InteractState>>);
static_assert(std::is_same_v<decltype(F::driverStateEnable), Event<VehicelType>>);
}

TEST(EventHub, EveryEventIsRegisteredUnderItsNameInDeclarationOrder)
{
    std::vector<std::string> hub;
    // Hub names absent from the table are skipped, so further events may be registered. A missing,
    // repeated or misplaced table name still makes the comparison fail.
    for (EventHub::Raisable* e : EventHub::All())
        if (std::find(tableOrder.begin(), tableOrder.end(), e->Name()) != tableOrder.end()) hub.push_back(e->Name());
    EXPECT_EQ(hub, tableOrder);
    for (const std::string& name : tableOrder)
    {
        EventHub::Raisable* e = EventHub::Find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->EveryFrame(), name == "sprintEffect" || name == "moveDirection") << name;
    }
}

TEST(EventHub, EventsStartWithOneDoNothingHandlerAndRaiseWithoutListeners)
{
    // The single handler is the built-in one that does nothing. A count above 1 would also reveal
    // a listener left behind by an earlier test.
    EXPECT_EQ(F::setDayStart.Count(), 1u);
    EXPECT_EQ(F::newAlert.Count(), 1u);
    EXPECT_EQ(F::button.Count(), 1u);
    F::setDayStart.Raise();
    F::newAlert.Raise("nobody listens");
    F::button.Raise(UIButtons::UseButton, false, nullptr);
    F::playSound.Raise(SoundEffects::DayEndSound);
    EXPECT_EQ(F::setDayStart.Count(), 1u);
    // Script raises of enumeration payloads use the member names.
    std::string error;
    EXPECT_TRUE(EventHub::Find("playSound")->RaiseFromText({"ShopOpenSound"}, error)) << error;
    // Text that does not convert to the payload type gives false: an unknown member name here, and
    // "x" for addItem below.
    EXPECT_FALSE(EventHub::Find("playSound")->RaiseFromText({"NoSuchSound"}, error));
    EXPECT_FALSE(EventHub::Find("addItem")->RaiseFromText({"x"}, error));
}

TEST(EventHub, SubscribeAppendsAndUnsubscribeRemovesTheMostRecentMatch)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> ops;  // "+A" subscribes A, "-A" unsubscribes A
        std::vector<std::string> calls;
    };
    // For "most recent A goes" the list grows to A, B, A; removal takes the last A and leaves A,
    // B. Removing the first one instead would leave B, A.
    const Case cases[] = {
        {"twice is twice", {"+A", "+A"}, {"A", "A"}},
        {"order of subscription", {"+B", "+A", "+C"}, {"B", "A", "C"}},
        {"most recent A goes", {"+A", "+B", "+A", "-A"}, {"A", "B"}},
        {"then the earlier A", {"+A", "+B", "+A", "-A", "-A"}, {"B"}},
        {"re-adding goes to the end", {"+A", "+B", "-A", "+A"}, {"B", "A"}},
        {"unknown is nothing", {"+A", "-B", "-B"}, {"A"}},
        {"all gone", {"+A", "-A", "-A"}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> journal;
        Listener a{"A", &journal, {}, {}, {}}, b{"B", &journal, {}, {}, {}}, cc{"C", &journal, {}, {}, {}};
        auto who = [&](char n) -> Listener& { return n == 'A' ? a : n == 'B' ? b : cc; };
        for (const std::string& op : c.ops)
        {
            if (op[0] == '+')
                who(op[1]).Sub(F::turnOnShopInfo);
            else
                who(op[1]).Unsub(F::turnOnShopInfo);
        }
        const size_t count = F::turnOnShopInfo.Count();
        // The 1 is the built-in handler, which is counted but writes nothing to the journal.
        EXPECT_EQ(count, 1 + c.calls.size()) << c.name;
        F::turnOnShopInfo.Raise();
        EXPECT_EQ(journal, c.calls) << c.name;
    }
    EXPECT_EQ(F::turnOnShopInfo.Count(), 1u);
}

namespace
{
// A handler that changes the list it is being called from.
struct Meddler
{
    std::vector<std::string>* journal;
    Listener* late;
    bool subscribe;
    // Runs in the middle of a checkIcons raise and edits that same event's list. Meddler has no
    // cleaning destructor, so the test removes it by hand.
    void OnPing()
    {
        journal->push_back("meddler");
        if (subscribe)
            late->Sub(F::checkIcons);
        else
            late->Unsub(F::checkIcons);
    }
};
}

TEST(EventHub, ARaiseCallsTheListAsItWasWhenTheRaiseBegan)
{
    std::vector<std::string> journal;
    {
        // Subscribing during a raise does not join that raise.
        Listener late{"late", &journal, {}, {}, {}};
        Meddler m{&journal, &late, true};
        F::checkIcons.Subscribe(&m, &Meddler::OnPing);
        F::checkIcons.Raise();
        EXPECT_EQ(journal, (std::vector<std::string>{"meddler"}));
        // The meddler goes before the second raise; otherwise it would write to the journal again
        // and subscribe late a second time.
        F::checkIcons.UnsubscribeAll(&m);
        journal.clear();
        F::checkIcons.Raise();
        EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
    }
    journal.clear();
    {
        // Unsubscribing a later handler during a raise does not take it out of that raise.
        Listener late{"late", &journal, {}, {}, {}};
        Meddler m{&journal, &late, false};
        F::checkIcons.Subscribe(&m, &Meddler::OnPing);
        // Subscribed after the meddler, so late's turn has not come when the meddler removes it.
        // It is still called in this raise and is gone in the next.
        late.Sub(F::checkIcons);
        F::checkIcons.Raise();
        EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "late"}));
        journal.clear();
        F::checkIcons.Raise();
        EXPECT_EQ(journal, (std::vector<std::string>{"meddler"}));
        F::checkIcons.UnsubscribeAll(&m);
    }
    EXPECT_EQ(F::checkIcons.Count(), 1u);
}

namespace
{
struct Relay
{
    std::vector<std::string>* journal;
    // Raises a second event from inside a handler. The entries before and after it show whether
    // the inner handlers finished before this one went on.
    void OnAmount(float a)
    {
        journal->push_back("relay:" + std::to_string(static_cast<int>(a)));
        F::newAlert.Raise("inner" + std::to_string(static_cast<int>(a)));
        journal->push_back("relay done");
    }
};
}

TEST(EventHub, NestedRaisesRunCompletelyInsideTheOuterOne)
{
    std::vector<std::string> journal;
    Relay relay{&journal};
    Listener first{"first", &journal, {}, {}, {}}, after{"after", &journal, {}, {}, {}};
    Listener alertA{"alertA", &journal, {}, {}, {}}, alertB{"alertB", &journal, {}, {}, {}};
    for (Listener* l : {&alertA, &alertB})
    {
        F::newAlert.Subscribe(l, &Listener::OnText);
        l->textEvents.push_back(&F::newAlert);
    }
    // The relay sits between first and after, so "after:7" must wait for the relay and both alert
    // listeners to finish.
    F::updateCash.Subscribe(&first, &Listener::OnAmount);
    first.floatEvents.push_back(&F::updateCash);
    F::updateCash.Subscribe(&relay, &Relay::OnAmount);
    F::updateCash.Subscribe(&after, &Listener::OnAmount);
    after.floatEvents.push_back(&F::updateCash);

    F::updateCash.Raise(7.0f);
    // The relay has no destructor that unsubscribes it, so it must be removed before it goes out
    // of scope.
    F::updateCash.UnsubscribeAll(&relay);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:7", "relay:7", "alertA:inner7", "alertB:inner7",
                                                 "relay done", "after:7"}));

    // Two alerts in one frame reach every handler twice, in order.
    journal.clear();
    F::newAlert.Raise("one");
    F::newAlert.Raise("two");
    EXPECT_EQ(journal, (std::vector<std::string>{"alertA:one", "alertB:one", "alertA:two", "alertB:two"}));
}
