// The grid the order tiles, the catalogue and the cart lines are laid out in:
// with fitting on, however many cells there are, each lies inside the grid's
// own box and none overlaps another.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "shop/GridLayout.h"
#include "support/SceneFixture.h"

namespace
{
struct GridCase
{
    const char* name;
    int columns, maxColumns, cells;
    bool fit;
    float scale;  ///< the cells' scale expected
};

class GridLayoutFit : public SceneFixture, public testing::WithParamInterface<GridCase>
{
};

bool Overlap(const UIBox& a, const UIBox& b)
{
    return a.min.x < b.max.x - 0.01f && b.min.x < a.max.x - 0.01f && a.min.y < b.max.y - 0.01f && b.min.y < a.max.y - 0.01f;
}
}

TEST_P(GridLayoutFit, EveryCellLiesInsideTheGridAndNoneOverlapsAnother)
{
    const GridCase& c = GetParam();
    Canvas::SetScreenSize({1920.0f, 1080.0f});
    SceneObject& ui = scene->CreateObject("UI");
    ui.AddComponent<Canvas>();
    // The order tab's list: 1280 x 614, cells of 410 x 290 with 24 between.
    SceneObject& list = scene->CreateObject("List", &ui);
    list.AddComponent<UIRect>().Pin({0, 1}, {1280, 614}, {40, -230});
    auto& grid = list.AddComponent<GridLayout>();
    grid.columns = c.columns;
    grid.maxColumns = c.maxColumns;
    grid.cellSize = {410, 290};
    grid.spacing = {24, 24};
    grid.fitInside = c.fit;
    std::vector<SceneObject*> cells, buttons;
    for (int i = 0; i < c.cells; ++i)
    {
        SceneObject& cell = scene->CreateObject("Cell" + std::to_string(i), &list);
        cell.AddComponent<UIRect>();
        // A button at the cell's lower right corner, as a tile's Decline.
        SceneObject& button = scene->CreateObject("Button", &cell);
        button.AddComponent<UIRect>().Pin({1, 0}, {180, 70}, {-190, 10});
        cells.push_back(&cell);
        buttons.push_back(&button);
    }
    grid.Arrange();
    const UIBox area = UIRect::ScreenRectOf(list);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const UIBox cell = UIRect::ScreenRectOf(*cells[i]);
        EXPECT_NEAR(cells[i]->transform.localScale().x, c.scale, 1e-3f) << i;
        if (!c.fit) continue;
        EXPECT_GE(cell.min.x, area.min.x - 0.01f) << "cell " << i;
        EXPECT_GE(cell.min.y, area.min.y - 0.01f) << "cell " << i;
        EXPECT_LE(cell.max.x, area.max.x + 0.01f) << "cell " << i;
        EXPECT_LE(cell.max.y, area.max.y + 0.01f) << "cell " << i;
        const UIBox button = UIRect::ScreenRectOf(*buttons[i]);
        EXPECT_TRUE(cell.Contains(button.min) && button.max.x <= cell.max.x + 0.01f && button.max.y <= cell.max.y + 0.01f)
            << "the button shrinks with its cell " << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(cell, UIRect::ScreenRectOf(*cells[j]))) << i << " and " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OrderList, GridLayoutFit,
    testing::Values(
        // Two rows of three fit as they are.
        GridCase{"SixFitAsTheyAre", 3, 4, 6, true, 1.0f},
        // Ten (one per address): three rows of four at (614 - 2 x 24) / (3 x 290).
        GridCase{"TenShrinkOverFourColumns", 3, 4, 10, true, (614.0f - 48.0f) / 870.0f},
        // With three columns at most, four rows: (614 - 3 x 24) / (4 x 290).
        GridCase{"TenInThreeColumns", 3, 3, 10, true, (614.0f - 72.0f) / 1160.0f},
        // Without fitting nothing shrinks (and rows run on below).
        GridCase{"WithoutFittingNothingShrinks", 3, 4, 10, false, 1.0f}),
    [](const testing::TestParamInfo<GridCase>& i) { return std::string(i.param.name); });
