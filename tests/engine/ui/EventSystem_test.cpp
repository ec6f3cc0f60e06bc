/*
 * Checks how pointer input travels through the interface: which graphic a point hits, which button
 * a gesture clicks, and what game code is told about a press. The tests place controls on one
 * shared canvas and drive the pointer with helpers that press, move and release while running
 * frames. Within a frame the interface handles the pointer before components update, so a probe
 * component can record flags that already apply to that frame. Modal blocks add a count that
 * claims presses even beside the controls.
 */
#include "engine/ui/EventSystem.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using test::PlaceButton;
using test::PlaceImage;
using test::ScreenCenter;

// The reference screen: canvas units are pixels, y flipped. Canvas centre is screen (540, 960).
class EventSystemTest : public engine::test::HeadlessAppTest {
protected:
    // As a member initialiser this runs once the base fixture is constructed and before SetUp, so
    // each test starts with its own canvas in place.
    Canvas& canvas = Canvas::Create("Canvas");
};

TEST_F(EventSystemTest, TheTopmostRaycastTargetIsHit) {
    // Made first but sorted higher: drawn over the later canvas.
    Canvas& overlay = Canvas::Create("Overlay", 5);
    // The panel covers x 140 to 940 and y 560 to 1360 on the screen and lies behind the other
    // graphics of its canvas. It is therefore the answer wherever a child is passed over.
    Image& panel = PlaceImage(canvas.Object(), "Panel", {0, 0}, {800, 800});
    Image& under = PlaceImage(panel.Object(), "Under", {0, 0}, {200, 200});
    Image& laterSibling = PlaceImage(panel.Object(), "LaterSibling", {100, 0}, {200, 200});
    Image& decoration = PlaceImage(panel.Object(), "Decoration", {-250, 0}, {200, 200});
    // Three ways to be passed over follow: not a raycast target, an inactive object, and a
    // disabled component.
    decoration.SetRaycastTarget(false);
    Image& hidden = PlaceImage(panel.Object(), "Hidden", {250, 250}, {200, 200});
    hidden.Object().SetActive(false);
    Image& switchedOff = PlaceImage(panel.Object(), "SwitchedOff", {-250, 250}, {200, 200});
    switchedOff.SetEnabled(false);
    // Full transparency is no such way. The graphic is not drawn, yet it still takes presses.
    Image& invisible = PlaceImage(panel.Object(), "Invisible", {250, -250}, {100, 100}, Color::Clear());
    Image& popup = PlaceImage(overlay.Object(), "Popup", {0, -300}, {300, 200});

    struct Case {
        const char* name;
        Vec2 screenPoint;
        const Graphic* expected;
    };
    // Points follow from the offsets with y flipped: "Hidden" at (250, 250) is centred on (790,
    // 710). Point x 490 lies in "Under" (440 to 640) but left of "LaterSibling" (540 to 740),
    // while x 600 lies in both and goes to the later one.
    const Case cases[] = {
        {"child over its parent", {490, 960}, &under},
        {"later sibling over the earlier one", {600, 960}, &laterSibling},
        {"a graphic that takes no presses lets them through", {290, 960}, &panel},
        {"an inactive object is not there", {790, 710}, &panel},
        {"a switched-off graphic is not there", {290, 710}, &panel},
        {"an invisible graphic still takes presses", {790, 1210}, &invisible},
        {"a higher canvas wins", {540, 1260}, &popup},
        {"outside everything", {10, 10}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventSystem::Raycast(c.screenPoint), c.expected);
    }
}

TEST_F(EventSystemTest, AMaskLimitsWhereItsChildrenAreHit) {
    auto& window = test::Place(canvas.Object(), "Window", {0, 0}, {200, 200});
    window.Object().AddComponent<RectMask>();
    Image& content = PlaceImage(window.Object(), "Content", {0, 0}, {600, 200});
    EXPECT_EQ(EventSystem::Raycast({540, 960}), &content);
    // The content reaches x 840, but the mask ends at 640, so a press at 780 finds nothing.
    EXPECT_EQ(EventSystem::Raycast({780, 960}), nullptr);
}

// A button's clicks for one gesture: a script of pointer steps and changes.
struct ClickCase {
    const char* name;
    // Receives a point on the button and one well away from it, so that a case describes only the
    // order of steps.
    std::function<void(engine::test::HeadlessApp&, Button&, Vec2 on, Vec2 off)> gesture;
    int clicks;
};

TEST_F(EventSystemTest, AClickIsAPressAndAReleaseOnTheSamePressableButton) {
    const ClickCase cases[] = {
        {"press and release on it", [](auto& app, Button&, Vec2 on, Vec2) { test::TapAt(app, on); }, 1},
        {"released elsewhere",
         [](auto& app, Button&, Vec2 on, Vec2 off) {
             test::PressAt(app, on);
             test::ReleaseAt(app, off);
         },
         0},
        {"pressed elsewhere, released on it",
         [](auto& app, Button&, Vec2 on, Vec2 off) {
             test::PressAt(app, off);
             test::ReleaseAt(app, on);
         },
         0},
        {"slid off and back before the release",
         [](auto& app, Button&, Vec2 on, Vec2 off) {
             // Leaving the button does not cancel the press; what counts is where the release
             // happens.
             test::PressAt(app, on);
             test::MoveTo(app, off);
             test::MoveTo(app, on);
             test::ReleaseAt(app, on);
         },
         1},
        {"not interactable",
         [](auto& app, Button& button, Vec2 on, Vec2) {
             button.SetInteractable(false);
             test::TapAt(app, on);
         },
         0},
        {"made unpressable while held",
         [](auto& app, Button& button, Vec2 on, Vec2) {
             // Both switches happen with no frame between them, and the button is interactable
             // again at the release. The click is lost all the same, so merely looking at the
             // state on release would not be enough.
             test::PressAt(app, on);
             button.SetInteractable(false);
             button.SetInteractable(true);
             test::ReleaseAt(app, on);
         },
         0},
        {"hidden while held",
         [](auto& app, Button& button, Vec2 on, Vec2) {
             // Here a frame does run while the button is hidden. Showing it again before the
             // release does not revive the press.
             test::PressAt(app, on);
             button.Object().SetActive(false);
             app.RunFrames(1);
             button.Object().SetActive(true);
             test::ReleaseAt(app, on);
         },
         0},
        {"press on its label",
         [](auto& app, Button&, Vec2 on, Vec2) {
             test::TapAt(app, on + Vec2{0, 5});
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button& button = PlaceButton(canvas.Object(), "Go", {0, 0}, {300, 120});
        auto& label = test::Place(button.Object(), "Label", {0, 0}, {200, 60});
        // The label lies over the button's centre and takes presses itself, so the gestures that
        // press there hit the text first and the click has to be passed up to the parent button.
        label.Object().AddComponent<Text>("Go!").SetRaycastTarget(true);
        int clicks = 0;
        button.OnClick().AddListener([&clicks] { ++clicks; });
        // The button spans x 390 to 690 and y 900 to 1020, which leaves (100, 100) clearly off it.
        c.gesture(app, button, ScreenCenter(*button.GetComponent<RectTransform>()), {100, 100});
        EXPECT_EQ(clicks, c.clicks);
        // Whatever the gesture, no button may remain recorded as pressed once the pointer is up.
        EXPECT_EQ(EventSystem::PressedButton(), nullptr);
        // Objects stay on the shared canvas between cases, so the used button is switched off and
        // the next case meets only its own.
        button.Object().SetActive(false);
    }
}

TEST_F(EventSystemTest, OverlappingButtonsOnlyTheTopOneClicks) {
    Button& lower = PlaceButton(canvas.Object(), "Lower", {0, 0}, {300, 300});
    Button& upper = PlaceButton(canvas.Object(), "Upper", {100, 0}, {300, 300});
    std::vector<std::string> clicked;
    lower.OnClick().AddListener([&clicked] { clicked.push_back("lower"); });
    upper.OnClick().AddListener([&clicked] { clicked.push_back("upper"); });
    // The buttons span x 390 to 690 and 490 to 790. Point 600 is inside both and goes to the later
    // sibling; point 420 is inside the lower one alone.
    test::TapAt(app, {600, 960});
    test::TapAt(app, {420, 960});
    EXPECT_THAT(clicked, ::testing::ElementsAre("upper", "lower"));
}

TEST_F(EventSystemTest, APressOnOneButtonReleasedOverAnotherClicksNeither) {
    Button& left = PlaceButton(canvas.Object(), "Left", {-200, 0}, {300, 120});
    Button& right = PlaceButton(canvas.Object(), "Right", {200, 0}, {300, 120});
    std::vector<std::string> clicked;
    left.OnClick().AddListener([&clicked] { clicked.push_back("left"); });
    right.OnClick().AddListener([&clicked] { clicked.push_back("right"); });
    const Vec2 onLeft = ScreenCenter(*left.GetComponent<RectTransform>());
    const Vec2 onRight = ScreenCenter(*right.GetComponent<RectTransform>());

    // Press and release both land on a button, just not the same one, which must count for
    // neither.
    test::PressAt(app, onLeft);
    test::MoveTo(app, onRight);
    test::ReleaseAt(app, onRight);
    EXPECT_THAT(clicked, ::testing::IsEmpty());
    EXPECT_EQ(EventSystem::PressedButton(), nullptr);

    // Both still click on a tap of their own.
    test::TapAt(app, onRight);
    test::TapAt(app, onLeft);
    EXPECT_THAT(clicked, ::testing::ElementsAre("right", "left"));
}

// The board's view of the pointer: what a game component reads in its update.
struct BoardProbe : Component {
    struct Frame {
        bool down;
        bool held;
        bool pressTaken;
        bool pointerTaken;
        bool overUI;
    };
    std::vector<Frame> frames;
    // Optional: when set, the update of a release frame adds an entry here, which shows its place
    // relative to a button's click listener.
    std::vector<std::string>* order = nullptr;

protected:
    void Update() override {
        frames.push_back({Input::PointerDown(), Input::PointerHeld(), EventSystem::PressTakenByUI(),
                          EventSystem::PointerTakenByUI(), EventSystem::IsPointerOverUI()});
        // Limited to the release frame, so an ordinary update leaves no entry.
        if (order != nullptr && Input::PointerUp()) order->push_back("board update");
    }
};

TEST_F(EventSystemTest, APressOnTheInterfaceIsFlaggedBeforeTheBoardUpdates) {
    Button& button = PlaceButton(canvas.Object(), "Settings", {0, 0}, {200, 200});
    std::vector<std::string> order;
    button.OnClick().AddListener([&order] { order.push_back("click"); });
    auto& board = SceneObject::Create("Board").AddComponent<BoardProbe>();
    board.order = &order;
    // Lets the new objects go through a frame first; its record is then dropped so that index 0 is
    // the frame of the press.
    app.RunFrames(1);
    board.frames.clear();

    // A drag that starts on the button and leaves it stays the interface's until released.
    test::PressAt(app, {540, 960});
    test::MoveTo(app, {100, 1800});
    test::ReleaseAt(app, {100, 1800});
    app.RunFrames(1);
    // One frame each for press, move and release, plus the idle one. The press flag holds for the
    // frame of the press alone, the pointer flag until the release frame inclusive, and the hover
    // flag follows the current position, so it is already false after the move.
    ASSERT_EQ(board.frames.size(), 4u);
    EXPECT_TRUE(board.frames[0].down);
    EXPECT_TRUE(board.frames[0].pressTaken);
    EXPECT_TRUE(board.frames[0].overUI);
    EXPECT_FALSE(board.frames[1].pressTaken);
    EXPECT_TRUE(board.frames[1].pointerTaken);
    EXPECT_FALSE(board.frames[1].overUI);
    EXPECT_TRUE(board.frames[2].pointerTaken);
    EXPECT_FALSE(board.frames[3].pointerTaken);

    // A press beside every control is the board's.
    board.frames.clear();
    test::PressAt(app, {100, 1800});
    ASSERT_EQ(board.frames.size(), 1u);
    EXPECT_TRUE(board.frames[0].down);
    EXPECT_FALSE(board.frames[0].pressTaken);
    EXPECT_FALSE(board.frames[0].pointerTaken);
    test::ReleaseAt(app, {100, 1800});

    // The click runs in the frame of the release, before the game's updates.
    order.clear();
    test::TapAt(app, {540, 960});
    // The order matters to game code: whatever the click changed is already in effect when the
    // board updates for the same release.
    EXPECT_THAT(order, ::testing::ElementsAre("click", "board update"));
}

TEST_F(EventSystemTest, AModalBlockerTakesEveryPressButLetsItsControlsWork) {
    // Its last record is the one checked below, since each pointer step runs a frame in which the
    // board updates.
    auto& board = SceneObject::Create("Board").AddComponent<BoardProbe>();
    SceneObject& popup = canvas.Object().CreateChild("Popup");
    popup.AddComponent<RectTransform>().StretchToParent();
    popup.AddComponent<ModalBlocker>();
    Button& close = PlaceButton(popup, "Close", {0, 0}, {200, 100});
    int closed = 0;
    // The popup hides itself from inside its own button's click, so the event system has to cope
    // with the pressed object going inactive during the call.
    close.OnClick().AddListener([&] {
        ++closed;
        popup.SetActive(false);
    });

    test::PressAt(app, {100, 1800});
    // The point is far from the close button, so it is the blocker that claims the press and
    // counts as interface under the pointer.
    EXPECT_TRUE(board.frames.back().pressTaken);
    EXPECT_TRUE(board.frames.back().overUI);
    test::ReleaseAt(app, {100, 1800});
    EXPECT_EQ(EventSystem::ModalBlockCount(), 1);

    test::TapAt(app, {540, 960});
    EXPECT_EQ(closed, 1);
    // Hiding the popup gives its block back, and the same point belongs to the board again.
    EXPECT_EQ(EventSystem::ModalBlockCount(), 0);
    test::PressAt(app, {100, 1800});
    EXPECT_FALSE(board.frames.back().pressTaken);
}

TEST_F(EventSystemTest, AGestureAPopupOpenedUnderStaysTheInterfacesUntilItsRelease) {
    auto& board = SceneObject::Create("Board").AddComponent<BoardProbe>();
    SceneObject& popup = canvas.Object().CreateChild("Popup");
    popup.AddComponent<RectTransform>().StretchToParent();
    popup.AddComponent<ModalBlocker>();
    Button& close = PlaceButton(popup, "Close", {0, 0}, {200, 100});
    close.OnClick().AddListener([&] { popup.SetActive(false); });
    // Starts hidden so that it holds no block while the first press is made.
    popup.SetActive(false);

    // The board's press; the popup opens while it is held; its release closes the popup.
    test::PressAt(app, {540, 960});
    EXPECT_FALSE(board.frames.back().pointerTaken);
    popup.SetActive(true);
    test::MoveTo(app, {540, 980});
    // The block claims a gesture that began as the board's, even though the press itself was not
    // on the interface.
    EXPECT_TRUE(board.frames.back().pointerTaken);
    // Closed before the release: with no block left, only the memory that this gesture was claimed
    // can keep the release from the board. Without it the board would see the end of a drag it had
    // already lost.
    popup.SetActive(false);
    test::ReleaseAt(app, {540, 980});
    EXPECT_TRUE(board.frames.back().pointerTaken) << "the release after the popup closed";
    app.RunFrames(1);
    // The claim ends with the gesture, so the first frame after the release is free again.
    EXPECT_FALSE(board.frames.back().pointerTaken);

    // A release that lands on the popup's button clicks nothing: the press was not on it.
    test::PressAt(app, {100, 1800});
    popup.SetActive(true);
    test::ReleaseAt(app, {540, 960});
    // Still being open is the proof that the close listener did not run, because that listener
    // would have hidden the popup.
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_TRUE(board.frames.back().pointerTaken);
}

TEST_F(EventSystemTest, AnUnpressableButtonStillKeepsThePressFromTheBoard) {
    Button& go = PlaceButton(canvas.Object(), "Go", {0, 0}, {300, 120});
    go.SetInteractable(false);
    auto& board = SceneObject::Create("Board").AddComponent<BoardProbe>();
    test::PressAt(app, {540, 960});
    // Taking the press and being pressed are separate: the disabled button still covers the board
    // at this point, but it is not recorded as the pressed button and so has no click to give.
    EXPECT_TRUE(board.frames.back().pressTaken);
    EXPECT_EQ(EventSystem::PressedButton(), nullptr);
}

TEST_F(EventSystemTest, RemovingModalBlocksBelowZeroIsIgnored) {
    // Nothing has been added yet, so this removal has no counterpart. If the count went to -1, the
    // following add would bring it only to 0 and a real modal popup would block nothing.
    EventSystem::RemoveModalBlock();
    EXPECT_EQ(EventSystem::ModalBlockCount(), 0);
    EventSystem::AddModalBlock();
    EXPECT_EQ(EventSystem::ModalBlockCount(), 1);
}

}  // namespace
}  // namespace engine::ui
