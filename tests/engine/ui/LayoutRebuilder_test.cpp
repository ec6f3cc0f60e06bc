/*
 * Checks when layout groups arrange their children and where the children end up. Rows are added
 * under one shared list, a group component is put on that list, and a frame is run so that the
 * pending layout is carried out. Expected rectangles are in canvas units with y growing upwards,
 * so stacking from the top means subtracting from the list's top edge at 1260. One check forces
 * the layout at once instead of waiting for a frame.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

// Counts its layouts.
class CountingColumn : public VerticalLayoutGroup {
public:
    int arranged = 0;
    // Counts first and then hands over to the real layout, so the positions can be checked along
    // with the count.
    void ArrangeChildren() override {
        ++arranged;
        VerticalLayoutGroup::ArrangeChildren();
    }
};

class LayoutTest : public engine::test::HeadlessAppTest {
protected:
    Canvas& canvas = Canvas::Create("Canvas");
    // Upper-left corner at canvas (340, 1260), 400 x 600.
    RectTransform& list = test::Place(canvas.Object(), "List", {0, 0}, {400, 600});

    RectTransform& AddRow(Vec2 size) { return test::Place(list.Object(), "Row", {0, 0}, size); }
};

TEST_F(LayoutTest, RequestsAreCarriedOutOncePerFrameLate) {
    auto& column = list.Object().AddComponent<CountingColumn>();
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(&AddRow({100, 50}));
    app.RunFrames(1);
    EXPECT_EQ(column.arranged, 1);

    app.RunFrames(3);
    // Frames without a change must not lay out again.
    EXPECT_EQ(column.arranged, 1);

    // Several changes in one frame, from a component's update: one layout, after the updates.
    struct Grower : Component {
        std::vector<RectTransform*> rows;
        int* arrangedAtUpdate = nullptr;
        CountingColumn* column = nullptr;

    protected:
        void Update() override {
            // The list of rows doubles as a one-shot trigger: it is cleared below, so later
            // updates do nothing.
            if (rows.empty()) return;
            for (auto* row : rows) row->SetSizeDelta({100, 80});
            // Three requests made on the rows have to merge into a single layout of the column
            // above them. The count copied next is taken before Update returns, which shows that
            // marking alone does not arrange anything.
            for (auto* row : rows) LayoutRebuilder::MarkLayoutForRebuild(*row);
            *arrangedAtUpdate = column->arranged;
            rows.clear();
        }
    };
    // Starts at -1 so that an update that never ran can't pass for a count.
    int arrangedAtUpdate = -1;
    auto& grower = SceneObject::Create("Grower").AddComponent<Grower>();
    // The component gets its own copy, which it clears; the test still needs rows[2] afterwards.
    grower.rows = rows;
    grower.arrangedAtUpdate = &arrangedAtUpdate;
    grower.column = &column;
    app.RunFrames(1);
    EXPECT_EQ(arrangedAtUpdate, 1);
    EXPECT_EQ(column.arranged, 2);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    // Three rows of 80 without spacing take 240, so the third row's lower edge is 240 below the
    // top.
    EXPECT_FLOAT_EQ(rows[2]->CanvasRect().y, 1260.0f - 240.0f);
}

TEST_F(LayoutTest, AVerticalGroupStacksItsChildrenFromTheTop) {
    auto& column = list.Object().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({5, 5, 20, 0});
    column.SetSpacing(10);
    column.SetChildControlWidth(true);
    column.SetChildAlignment(TextAnchor::UpperCenter);
    auto& first = AddRow({100, 100});
    auto& second = AddRow({100, 50});
    auto& hidden = AddRow({100, 500});
    hidden.Object().SetActive(false);
    auto& third = AddRow({100, 100});
    // The group must place the rectangle's edges, whatever the pivot: this row still lines up with
    // the others.
    third.SetPivot({0, 0});
    app.RunFrames(1);

    // Width is 400 - 5 - 5 = 390 from x = 345. The top padding of 20 puts the first row's lower
    // edge at 1260 - 20 - 100 = 1140; the second follows at 1140 - 10 - 50 = 1080. The inactive
    // row takes neither height nor spacing.
    EXPECT_EQ(first.CanvasRect(), (Rect{345, 1140, 390, 100}));
    EXPECT_EQ(second.CanvasRect(), (Rect{345, 1080, 390, 50}));
    EXPECT_EQ(third.CanvasRect(), (Rect{345, 970, 390, 100}));

    // Showing a child again makes room for it.
    hidden.Object().SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(hidden.CanvasRect().y, 1080.0f - 10.0f - 500.0f);
    // This is 460, below the list's lower edge at 660: rows that don't fit run over and are not
    // shrunk.
    EXPECT_EQ(third.CanvasRect().y, 570.0f - 10.0f - 100.0f);
}

TEST_F(LayoutTest, AHorizontalGroupCanShareItsWidthAndCentreTheRow) {
    auto& row = list.Object().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(20);
    row.SetChildControlWidth(true);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    auto& a = AddRow({10, 100});
    auto& b = AddRow({10, 100});
    app.RunFrames(1);
    // Each child gets (400 - 20) / 2 = 190 in place of its own 10. Height isn't controlled, so the
    // 100 stays and is centred on 960.
    EXPECT_EQ(a.CanvasRect(), (Rect{340, 910, 190, 100}));
    EXPECT_EQ(b.CanvasRect(), (Rect{550, 910, 190, 100}));
}

TEST_F(LayoutTest, AGridFillsRowsFromTheUpperLeftAndFollowsItsOwnSize) {
    auto& grid = list.Object().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetSpacing({20, 10});
    std::vector<RectTransform*> badges;
    for (int i = 0; i < 5; ++i) badges.push_back(&AddRow({1, 1}));
    app.RunFrames(1);
    // 400 wide: three cells of 100 with 20 between fit.
    EXPECT_EQ(grid.EffectiveColumnCount(), 3);
    // Cells replace the children's own size of 1. A column step is 100 + 20 and a row step 100 +
    // 10, so the fourth badge starts the second row at y = 1160 - 110 = 1050.
    EXPECT_EQ(badges[0]->CanvasRect(), (Rect{340, 1160, 100, 100}));
    EXPECT_EQ(badges[2]->CanvasRect(), (Rect{580, 1160, 100, 100}));
    EXPECT_EQ(badges[3]->CanvasRect(), (Rect{340, 1050, 100, 100}));

    // Narrower, the group lays out again by itself on the next frame.
    list.SetSizeDelta({250, 600});
    app.RunFrames(1);
    EXPECT_EQ(grid.EffectiveColumnCount(), 2);
    // The list shrinks around its centre, so its left edge moves to 540 - 125 = 415. Two cells
    // need 220 of the 250, three would need 340, so the third badge wraps.
    EXPECT_EQ(badges[2]->CanvasRect(), (Rect{415, 1050, 100, 100}));

    // A set column count wins over the width: five cells need 580, far more than 250, yet the
    // fifth badge stays in the first row.
    grid.SetColumnCount(5);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_EQ(badges[4]->CanvasRect().y, 1160.0f);
}

TEST_F(LayoutTest, AGroupFollowsTheScreenWhenItStretchesWithTheCanvas) {
    list.StretchToParent();
    auto& row = list.Object().AddComponent<HorizontalLayoutGroup>();
    row.SetChildControlWidth(true);
    auto& a = AddRow({10, 100});
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(a.Size().x, 1080.0f);
    Platform::SetScreenSize({2160, 1920});
    app.RunFrames(1);
    // The height is still 1920, so the scale stays 1 and the canvas grows to 2160 units wide.
    // Nothing marks the group here; it has to notice its new size itself.
    EXPECT_FLOAT_EQ(a.Size().x, 2160.0f);
}

}  // namespace
}  // namespace engine::ui
