/*
 * Builds the tutorial's screens and manager, then links them. Build first has BuildTutorialScreens
 * create the banner, the waypoint arrow and the two card screens under one "Tutorial" object; the
 * message and waypoint pointers it leaves in the result are then handed to the new manager. The
 * steps are loaded last, once those objects exist in the scene. Button callbacks hold a Ref to
 * their component and test it before each call, so a press does nothing once that Ref is empty.
 */
#include "scene/TutorialScene.h"

#include <vector>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scene/UiKit.h"
#include "tutorial/TutorialExitPanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialWaypoint.h"
#include "tutorial/TutorialWelcomeScreen.h"

namespace
{
using UiKit::Group;
using UiKit::Icon;
using UiKit::Label;
using UiKit::Panel;
namespace Colors = UiKit::Colors;

/// A card that grows into view: it and its buttons start at zero scale.
SceneObject& Card(Scene& s, SceneObject& parent, const std::string& name, glm::vec2 size, const std::string& title,
                  const std::string& body)
{
    // The layout shares out the card's height: the title ends 150 below the top, and CardButton's
    // button reaches 154 above the bottom. The body gets the height minus 320, set 5 below the
    // middle. On a 560 high card it is 240 high, 15 under the title and 1 above the button. A
    // change to one of these numbers needs the others checked.
    SceneObject& card = Panel(s, parent, name, {0.5f, 0.5f}, size, {0, 0}, Colors::card);
    card.transform.SetLocalScale(glm::vec3(0.0f));
    SceneObject& head = Group(s, card, "Title", {0.5f, 1.0f}, {size.x - 60, 80}, {0, -70});
    Label(s, head, "Text", title, 46.0f).bold = true;
    SceneObject& text = Group(s, card, "Body", {0.5f, 0.5f}, {size.x - 80, size.y - 320}, {0, -5});
    Label(s, text, "Text", body, 30.0f, TextAlign::TopLeft);
    return card;
}

Button& CardButton(Scene& s, SceneObject& card, const std::string& name, const std::string& caption)
{
    Button& b = UiKit::MakeButton(s, card, name, caption, {0.5f, 0.0f}, {260, 84}, {0, 70}, 32.0f, Colors::accent);
    // The button is hidden twice, by zero scale and by being inactive, so showing it takes both a
    // scale and SetActive. The welcome and exit components receive it as continueButton.
    b.gameObject().transform.SetLocalScale(glm::vec3(0.0f));
    b.gameObject().SetActive(false);
    return b;
}

/// "UI/Tutorial/WelcomeScreen" (turned on by tutorial step 0): the welcome card,
/// then the controls screen, then step 0 ends.
void BuildWelcomeScreen(Scene& s, SceneObject& root)
{
    SceneObject& screen = s.CreateObject("WelcomeScreen", &root);
    screen.AddComponent<UIRect>().Stretch();
    auto& welcome = screen.AddComponent<TutorialWelcomeScreen>();
    SceneObject& card = Card(s, screen, "Inner", {980, 560}, "Welcome to your shop!",
                             "You run a small grocery shop. Buy stock on the shop computer, carry the cartons in, "
                             "fill the shelves and open the shop.\n\nA few steps show you how; the banner on the "
                             "left always says what to do next.");
    Button& next = CardButton(s, card, "Continue", "Continue");
    Ref<TutorialWelcomeScreen> self(&welcome);
    next.onClick.AddWired([self] {
        if (self) self->OnClickContinue();
    });
    SceneObject& controls = Card(s, screen, "Controls", {980, 620}, "Controls",
                                 "Walk: W A S D, or the stick at the bottom left\n"
                                 "Look: the mouse (click in the view first), or drag on the right\n"
                                 "Use what the crosshair is on: E, a left click, or Use\n"
                                 "Drop / throw what you hold: Q / F, or the buttons\n"
                                 "Sprint: Shift\n"
                                 "Esc frees the mouse pointer");
    // This card and its button undo the zero scale they were built with, so making the card active
    // is enough to show it at full size.
    controls.transform.SetLocalScale(glm::vec3(1.0f));
    controls.SetActive(false);
    Button& done = CardButton(s, controls, "Continue", "Got it");
    done.gameObject().transform.SetLocalScale(glm::vec3(1.0f));
    done.gameObject().SetActive(true);
    done.onClick.AddWired([self] {
        if (self) self->TurnOffPanel();
    });
    // The component finds its parts through these fields, so a card or button that is replaced has
    // to be assigned here again.
    welcome.welcomeScreenInner = &card;
    welcome.continueButton = &next.gameObject();
    welcome.controlsMenu = &controls;
    welcome.continueControlsButton = &done.gameObject();
    screen.SetActive(false);
}

/// "UI/Tutorial/ExitPanel" (turned on by the last tutorial step).
void BuildExitPanel(Scene& s, SceneObject& root)
{
    SceneObject& screen = s.CreateObject("ExitPanel", &root);
    screen.AddComponent<UIRect>().Stretch();
    auto& panel = screen.AddComponent<TutorialExitPanel>();
    SceneObject& card = Card(s, screen, "Inner", {980, 520}, "You are ready!",
                             "That is the whole round: buy stock, fill the shelves, open the shop and deliver "
                             "the orders.\n\nThe shop is yours now. Good luck!");
    Button& next = CardButton(s, card, "Continue", "Continue");
    Ref<TutorialExitPanel> self(&panel);
    next.onClick.AddWired([self] {
        if (self) self->OnClickContinue();
    });
    panel.exitPanelInner = &card;
    panel.continueButton = &next.gameObject();
    screen.SetActive(false);
}

/// Height of the banner's middle on the screen (0 bottom, 1 top): under the
/// order message in the top-left corner, above the walking stick.
constexpr float kBannerY = 0.5f;

void BuildTutorialScreens(Scene& s, SceneObject& ui, TutorialScene::Objects& out)
{
    SceneObject& root = s.CreateObject("Tutorial", &ui);
    root.AddComponent<UIRect>().Stretch();
    SceneObject& banner = Panel(s, root, "Message", {0.0f, kBannerY}, {640, 150}, {0, 0}, Colors::dialog);
    // Panel already puts the pivot at the anchor. Setting it again keeps the banner's middle on
    // kBannerY even if that constant moves away from 0.5.
    banner.GetComponent<UIRect>()->pivot = {0.0f, 0.5f};
    TutorialMessage& message = banner.AddComponent<TutorialMessage>();
    // With the pivot on the left edge, x is the distance from the screen's left side. At -660 the
    // 640 wide banner ends at -20, wholly out of view; at 20 it stands with a small margin.
    message.startX = -660.0f;
    message.endX = 20.0f;
    banner.transform.SetLocalPosition({message.startX, 0.0f, 0.0f});
    message.tutorialDescriptionTxt = &Label(s, banner, "Text", "", 30.0f);
    // A tap on the banner slides it away; the tab it leaves at the side brings it back.
    Button& tap = banner.AddComponent<Button>();
    Ref<TutorialMessage> messageRef(&message);
    tap.onClick.AddWired([messageRef] {
        if (messageRef) messageRef->TriggerRetractOut();
    });
    Button& tab = UiKit::MakeButton(s, root, "MessageTab", ">", {0.0f, kBannerY}, {64, 110}, {0, 0}, 40.0f, Colors::dialog);
    // Same pivot as the banner, so the tab sits flush with the left edge at the banner's height.
    tab.gameObject().GetComponent<UIRect>()->pivot = {0.0f, 0.5f};
    tab.onClick.AddWired([messageRef] {
        if (messageRef) messageRef->BringBack();
    });
    // The tab starts hidden and is handed to the message component, as it is needed only while the
    // banner is tucked away.
    tab.gameObject().SetActive(false);
    message.retractedTab = &tab.gameObject();
    banner.SetActive(false);
    out.tutorialMessage = &message;

    // This object stays active and only its arrow is switched off, unlike the banner and the card
    // screens, which are inactive as a whole.
    SceneObject& waypointObj = s.CreateObject("Waypoint", &root);
    waypointObj.AddComponent<UIRect>().Stretch();
    TutorialWaypoint& waypoint = waypointObj.AddComponent<TutorialWaypoint>();
    // Icon adds an Image to the object it returns, so the pointer can be dereferenced without a
    // test. The anchor at the bottom left makes the arrow's position an offset from that corner.
    Image& arrow = *Icon(s, waypointObj, "Arrow", "ArrowDown", {0.0f, 0.0f}, {80, 80}, {}).GetComponent<Image>();
    arrow.color = Colors::accent;
    arrow.gameObject().SetActive(false);
    waypoint.arrowObjectTransform = &arrow.gameObject();
    waypoint.wayPointImage = &arrow;
    out.tutorialWaypoint = &waypoint;

    BuildWelcomeScreen(s, root);
    BuildExitPanel(s, root);
}

}

TutorialScene::Objects TutorialScene::Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui,
                                            const std::string& tutorialFile)
{
    Objects out;
    // This has to run before the manager is wired, because it fills the two pointers copied below.
    BuildTutorialScreens(scene, ui, out);
    SceneObject& tutorialObj = CoreScene::AddManager(scene, core, "TutorialManager");
    out.tutorial = &tutorialObj.AddComponent<TutorialManager>();
    out.tutorial->tutorialMessage = out.tutorialMessage;
    out.tutorial->tutorialWaypoint = out.tutorialWaypoint;
    std::vector<std::string> errors;
    out.tutorial->tutorialEvents =
        TutorialSteps::Load(tutorialFile.empty() ? TutorialSteps::DefaultFile() : tutorialFile, scene, errors);
    // Each fault is logged, but only the first goes into the result. Build carries on and returns
    // its objects either way, so the caller has to look at error.
    for (const std::string& e : errors) Log::Error("Tutorial steps: " + e);
    if (!errors.empty()) out.error = "Tutorial steps: " + errors.front();
    // The sign can be used during the tutorial only at its step, which it ends.
    if (core.gameManager) core.gameManager->tutorialAllowsSign = &TutorialManager::AllowsSign;
    return out;
}
