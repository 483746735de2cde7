// The HUD of the real game laid out for the window sizes a player may use:
// text stays readable and no button, key hint or readout covers another.
#include <functional>

#include "orders/OrderClass.h"
#include "orders/OrderPanel.h"
#include "WorldFixture.h"
#include "frontend/GameOptions.h"
#include "frontend/OptionsMenu.h"
#include "frontend/PauseMenu.h"
#include "shop/StoreUI.h"
#include "tutorial/TutorialEventClass.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "platform/render/ui/FontAtlas.h"
#include "platform/render/ui/TextLayout.h"
#include "platform/render/ui/UIDrawBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControlsReveal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace
{
// A screen rectangle with its object's path, which names it in failure messages and also tells
// whether two pieces are parent and child.
struct Piece
{
    std::string path;
    UIBox box;
};

bool Overlap(const UIBox& a, const UIBox& b)
{
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

// The climb starts at the object itself, so a root counts as inside itself. Objects are compared
// by address, not by name.
bool Inside(const SceneObject& o, const SceneObject& root)
{
    for (const Transform* t = &o.transform; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

/// The code points of a UTF-8 text.
std::u32string Decode(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length, and the mask keeps its payload bits: 0x1F for
        // two bytes, 0x0F for three, 0x07 for four. For C3 A9, n is 2, C3 leaves 3, and (3 << 6) |
        // 0x29 makes E9, the letter é.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// One atlas serves all measurements and is loaded on the first call. A failed load marks the test
// as failed but still returns the atlas.
FontAtlas& Font()
{
    static FontAtlas font;
    if (!font.isLoaded())
    {
        std::string error;
        if (!font.Load(error)) ADD_FAILURE() << error;
    }
    return font;
}

// Puts the HUD into a known mode with ShowMode and then collects, with Pieces, the rectangles to
// compare. Pieces reads positions at the moment of the call, so it has to be called again after
// each change of window size.
class HudLayout : public WorldFixture
{
protected:
    /// Shows the controls of one mode (walking with a carton in hand, or driving) and its context buttons.
    void ShowMode(bool driving)
    {
        Find("UI/PlayerControls").SetActive(!driving);
        Find("UI/PickupControls").SetActive(!driving);
        Find("UI/DriverControls").SetActive(driving);
        Find("UI/DriverControls/VehicleButtons").SetActive(driving);  // driving the van: its buttons too
        for (const char* b : {"Use", "OpenBox", "CloseBox"}) Find(std::string("UI/ContextButtons/") + b).SetActive(!driving);
        Find("UI/ContextButtons/VehicleAction").SetActive(true);
        // A tutorial banner slid in and an order's message, as step 5 shows them together.
        SceneObject& banner = Find("UI/Tutorial/Message");
        banner.SetActive(true);
        // Set straight to its end position, because the layout test measures without running a
        // frame in which the banner could slide.
        banner.transform.SetLocalPosition({banner.GetComponent<TutorialMessage>()->endX, 0.0f, 0.0f});
        Find("UI/OrderMessage").SetActive(true);
    }
    /// The rectangles that must not cover each other: buttons, key hint plates, readouts, the stick.
    std::vector<Piece> Pieces()
    {
        std::vector<Piece> out;
        for (SceneObject* o : Find("UI").GetComponent<Canvas>()->ObjectsInDrawOrder())
        {
            // Plates, the stick, the order message and the direct children of TopBar are taken by
            // name or place, whether or not they carry a Button.
            bool take = o->GetComponent<Button>() || o->name == "KeysPlate" || o->name == "Stick" ||
                        o->Path() == "UI/OrderMessage" ||
                        (o->transform.parent() && o->transform.parent()->gameObject().name == "TopBar");
            if (take) out.push_back({o->Path(), UIRect::ScreenRectOf(*o)});
        }
        return out;
    }
};
}

TEST_F(HudLayout, FromSmallToLargeWindowsTextIsReadableAndNothingCoversAnotherButton)
{
    // Written before Start, so that the world comes up for a player who is past the tutorial;
    // ShowMode then puts the banner up by hand.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(0.5);
    const glm::vec2 sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3840, 2160}};
    for (bool driving : {false, true})
    {
        ShowMode(driving);
        for (glm::vec2 screen : sizes)
        {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + (driving ? " driving" : " walking"));
            Canvas::SetScreenSize(screen);
            // Font sizes are in canvas units, so readability is judged after scaling: size 24 at
            // scale 0.5 is drawn at 12 pixels and just passes, size 22 comes to 11 and fails.
            const float scale = Find("UI").GetComponent<Canvas>()->Scale();
            int texts = 0;
            for (SceneObject* o : Find("UI").GetComponent<Canvas>()->ObjectsInDrawOrder())
                if (auto* t = o->GetComponent<Text>(); t && !t->text.empty())
                {
                    ++texts;
                    EXPECT_GE(t->fontSize * scale, 12.0f) << o->Path() << " \"" << t->text << "\"";
                }
            // Without a minimum count here and for the pieces, an empty HUD would pass every check
            // below.
            EXPECT_GT(texts, 8);
            std::vector<Piece> pieces = Pieces();
            EXPECT_GT(pieces.size(), 8u);
            for (size_t i = 0; i < pieces.size(); ++i)
            {
                const UIBox& a = pieces[i].box;
                EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max.x <= screen.x + 0.5f && a.max.y <= screen.y + 0.5f)
                    << pieces[i].path << " leaves the screen";
                // Starting at i + 1 compares each pair once and no piece with itself.
                for (size_t j = i + 1; j < pieces.size(); ++j)
                {
                    const std::string& p = pieces[i].path;
                    const std::string& q = pieces[j].path;
                    // The added slash limits the exception to real descendants: "UI/A/B" lies
                    // under "UI/A", but "UI/AB" does not and is still compared.
                    if (q.starts_with(p + "/") || p.starts_with(q + "/")) continue;  // a panel's own buttons
                    // Key hints too: outside their own button, clear of its caption.
                    EXPECT_FALSE(Overlap(a, pieces[j].box)) << pieces[i].path << " covers " << pieces[j].path;
                }
            }
        }
    }
    // The screen size is static state of Canvas and outlives this test, so it is put back for the
    // tests that follow in the same process.
    Canvas::SetScreenSize({1920, 1080});
}

TEST_F(HudLayout, TouchControlsShowOnTheFirstTouchAndHideAfterOtherPlay)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(0.5);
    auto alpha = [&](const char* path) { return CanvasGroup::AlphaOf(Find(path)); };
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 0.0f) << "a desktop shows no touch controls before a touch";
    EXPECT_EQ(alpha("UI/PlayerControls/LookPad"), 0.0f);
    EXPECT_EQ(alpha("UI/PlayerControls/Sprint"), 0.0f);

    Input& in = Input::Of(*scene);
    // Frames run between the press and the release, so the game gets to see the finger down before
    // it lifts.
    in.OnTouch(1, TouchPhase::Began, {400, 300});
    RunSeconds(0.1);
    in.OnTouch(1, TouchPhase::Ended, {400, 300});
    RunSeconds(0.1);
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 1.0f);
    EXPECT_EQ(alpha("UI/PlayerControls/LookPad"), 1.0f);

    // Walking on the keyboard for a while hides them again.
    const float hide = Find("UI").GetComponent<TouchControlsReveal>()->hideAfterSeconds;
    // The key stays down through both waits. The first check comes at half the hiding time and the
    // second past 1.1 times it (0.5 + 0.6), which leaves room for frame rounding on either side of
    // the limit.
    in.OnKey(KeyCode::W, true);
    RunSeconds(hide * 0.5);
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 1.0f) << "hidden too soon";
    RunSeconds(hide * 0.6);
    in.OnKey(KeyCode::W, false);
    RunSeconds(0.1);
    EXPECT_EQ(alpha("UI/PlayerControls/Stick"), 0.0f);
}

// The menus a player reads: each control clear of the others and of every
// text it does not carry, and no word wider than the box it is drawn in (a
// word too wide is broken between its letters).
TEST_F(HudLayout, MenusKeepTheirControlsApartAndEveryWordInItsBox)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(0.5);
    SceneObject& store = Find("UI/StorePanel");
    SceneObject& options = Find("UI/Options");
    auto* storeUI = store.GetComponent<StoreUI>();
    auto* menu = scene->FindObjectOfType<OptionsMenu>(true);
    ASSERT_TRUE(storeUI && menu);
    // One menu state to measure: `show` brings it up, `root` limits the checks to that menu's
    // objects, and `name` goes into the failure trace.
    struct Screen
    {
        std::string name;
        SceneObject* root;
        std::function<void()> show;
    };
    // In the tutorial the menu's hint line says what its banner would: the longest of them.
    auto* tutorial = scene->FindObjectOfType<TutorialManager>(true);
    ASSERT_NE(tutorial, nullptr);
    std::string longest;
    for (const auto& step : tutorial->tutorialEvents)
        if (step && step->tutorialDescription.size() > longest.size()) longest = step->tutorialDescription;
    auto* hint = Find("UI/StorePanel/Tabs/Hint").GetComponent<Text>();
    ASSERT_TRUE(hint && !longest.empty());
    std::vector<Screen> screens;
    // Four tabs with and without the hint make eight screens. The lambdas run only in the later
    // loop, when these loop variables are gone, so `tab` and `tutorialHint` are captured by value.
    for (int tab = 0; tab < 4; ++tab)
        for (bool tutorialHint : {false, true})
            screens.push_back({"shop computer tab " + std::to_string(tab) + (tutorialHint ? " with the tutorial's hint" : ""),
                               &store, [&, tab, tutorialHint] {
                                   options.SetActive(false);
                                   store.SetActive(true);
                                   storeUI->OpenPanel(tab);
                                   // All shop screens share this one label, so each sets it, even
                                   // to nothing; otherwise the long hint would carry over to the
                                   // next screen.
                                   hint->text = tutorialHint ? longest : "";
                               }});
    // The orders tab with a tile for every address: orders left from earlier
    // days stay on the tab, and all of them must be in reach.
    auto* panel = scene->FindObjectOfType<OrderPanel>(true);
    ASSERT_NE(panel, nullptr);
    // These follow the plain tab screens on purpose of order: added tiles stay in the panel, so
    // the screens before them are measured without the extra orders, and the second of these only
    // tops up what the first left.
    for (size_t waiting : {9u, 10u})
        screens.push_back({"shop computer, orders tab with " + std::to_string(waiting) + " waiting orders", &store, [&, waiting] {
                               options.SetActive(false);
                               store.SetActive(true);
                               storeUI->OpenPanel(0);
                               hint->text = "";
                               // Ends only because SpawnOrder adds to orderItems; tiles already
                               // there count towards the number wanted.
                               while (panel->orderItems.size() < waiting)
                               {
                                   auto order = std::make_shared<OrderClass>();
                                   // Numbering goes on from the current tile count, so the tiles
                                   // added here get different ids: with none present, 100, 101 and
                                   // so on.
                                   order->orderID = 100 + static_cast<int>(panel->orderItems.size());
                                   order->orderName = "Mrs.\nSomebody";
                                   order->orderCount = 3;
                                   order->totalCost = 12.5f;
                                   panel->SpawnOrder(order);
                               }
                           }});
    for (size_t section = 0; section < GameOptions::Sections().size(); ++section)
        screens.push_back({"options, controls section " + std::to_string(section), &options, [&, section] {
                               store.SetActive(false);
                               options.SetActive(true);
                               menu->ShowSection(section);
                           }});
    const glm::vec2 sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};
    for (const Screen& screen : screens)
    {
        screen.show();
        // Frames run once per screen, not per size; the sizes below are measured on the same
        // settled state.
        RunSeconds(0.8);  // the tab's tween and the rows settle
        for (glm::vec2 size : sizes)
        {
            SCOPED_TRACE(screen.name + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            Canvas::SetScreenSize(size);
            // Controls are compared by their whole rectangle, texts by the area their letters
            // cover.
            std::vector<Piece> controls, inks;
            for (SceneObject* o : Find("UI").GetComponent<Canvas>()->ObjectsInDrawOrder())
            {
                // Leaves out hidden objects, such as the tabs not open, and the HUD outside the
                // menu under test.
                if (!o->activeInHierarchy() || !Inside(*o, *screen.root)) continue;
                // There is no `continue` after this, so an object with both a control and a text
                // lands in both lists; `related` later keeps it from being compared with itself.
                if (o->GetComponent<Button>() || o->GetComponent<Slider>())
                    controls.push_back({o->Path(), UIRect::ScreenRectOf(*o)});
                auto* t = o->GetComponent<Text>();
                if (!t || t->text.empty()) continue;
                const UIBox rect = UIRect::ScreenRectOf(*o);
                // Widths are measured at the whole pixel size the text is drawn with, since
                // scaling a width taken at another size could miss a word that just fails to fit.
                const int px = UIDrawBuilder::DrawnFontSize(t->fontSize, UIRect::ScreenScaleOf(*o).y);
                const FontFace face = t->bold ? FontFace::Bold : FontFace::Regular;
                std::u32string word;
                // The added space closes the last word: "Open box" is measured as "Open" at its
                // own space and "box" at the added one.
                for (char32_t c : Decode(t->text + " "))
                {
                    if (c != U' ' && c != U'\n')
                    {
                        word.push_back(c);
                        continue;
                    }
                    EXPECT_LE(TextLayout::LineWidth(Font(), face, px, word), rect.Size().x + 0.5f)
                        << o->Path() << ": \"" << t->text << "\" is broken inside a word";
                    word.clear();
                }
                // A text's rectangle can be much larger than its letters and may reach under a
                // button without harm, so the glyphs are laid out and only their bounds are kept.
                const TextBlock block = TextLayout::Layout(Font(), face, px, t->text, rect, t->alignment);
                // Without glyphs there is no ink to cover, and front() below needs at least one.
                if (block.glyphs.empty()) continue;
                // Grown from the first glyph rather than from an empty box, which would pull the
                // origin into the bounds.
                UIBox ink{block.glyphs.front().min, block.glyphs.front().max};
                for (const PlacedGlyph& g : block.glyphs)
                {
                    ink.min = glm::min(ink.min, g.min);
                    ink.max = glm::max(ink.max, g.max);
                }
                inks.push_back({o->Path(), ink});
            }
            EXPECT_GT(controls.size(), 4u);
            for (size_t i = 0; i < controls.size(); ++i)
            {
                const UIBox& a = controls[i].box;
                EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max.x <= size.x + 0.5f && a.max.y <= size.y + 0.5f)
                    << controls[i].path << " leaves the screen";
                // A control may overlap its own caption, its parent panel and its children; equal
                // paths count as related too, unlike in the HUD test above.
                auto related = [&](const std::string& q) {
                    const std::string& p = controls[i].path;
                    return q.starts_with(p + "/") || p.starts_with(q + "/") || q == p;
                };
                for (size_t j = i + 1; j < controls.size(); ++j)
                {
                    if (!related(controls[j].path))
                    {
                        EXPECT_FALSE(Overlap(a, controls[j].box)) << controls[i].path << " covers " << controls[j].path;
                    }
                }
                // Each control is checked against the whole list of texts, as the two lists hold
                // different things and no pair comes up twice.
                for (const Piece& ink : inks)
                {
                    if (!related(ink.path))
                    {
                        EXPECT_FALSE(Overlap(a, ink.box)) << controls[i].path << " covers the text " << ink.path;
                    }
                }
            }
        }
    }
    Canvas::SetScreenSize({1920, 1080});
}
