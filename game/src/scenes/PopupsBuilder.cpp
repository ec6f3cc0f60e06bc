// The popups' canvas over the screen, with the manager that shows and hides them.

#include "GameScreenParts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalBlocker.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/popups/PopupAnimator.h"
#include "game/ui/popups/PopupManager.h"
#include "qmodules/events/EventBus.h"

namespace game {

// Returns the content panel for the caller to fill and hands out the whole frame through root,
// which is the object to show or hide. Without a closedByBackdrop value the backdrop gets no tap
// listener, so tapping beside the panel sends nothing.
engine::SceneObject& BuildPopupFrame(const ScreenBuilder& b, engine::SceneObject& popups, std::string name,
                                     engine::SceneObject*& root, std::optional<PopupType> closedByBackdrop) {
    const GameLayout& layout = b.Layout();
    // Built before name is moved away on the next line. A popup named "End" takes its panel from
    // the layout entry "End/Content".
    const std::string contentRect = name + "/Content";
    engine::SceneObject& frame = b.Fill(popups, std::move(name)).Object();
    frame.AddComponent<engine::ui::ModalBlocker>();
    auto& backdrop = b.Panel(frame, "Backdrop", "Popup/Backdrop", "popup.backdrop");
    if (closedByBackdrop) {
        // A tap on the dimmed screen around the panel closes it, as its own close button would.
        auto& outside = b.HitArea(backdrop.Object(), "BackdropCloses");
        // The type is captured by value because the optional belongs to this call, while the
        // listener runs after it has returned.
        outside.OnClick().AddListener(
            [type = *closedByBackdrop] { qmodules::events::EventBus::singleton().Send(PopupRequest(type, false)); },
            &outside);
    }
    auto& content = b.Panel(frame, "Content", contentRect, "popup.panel");

    PopupAnimator::References animation;
    animation.backgroundImage = &backdrop;
    animation.contentRectTransform = content.GetRectTransform();
    animation.alphaTweenSettings = layout.FloatTween("popup.backdropFade", FloatTweenSettings{});
    animation.scaleTweenSettings =
        layout.Vec3Tween("popup.contentScale", Vec3TweenSettings{false, {1, 1, 1}, {1, 1, 1}, {}});
    frame.AddComponent<PopupAnimator>(std::move(animation));

    frame.SetActive(false);
    root = &frame;
    return content.Object();
}

// The popups share one canvas, and PopupManager is added only after the last of them is built. The
// badge controller comes out of the phone popup and is passed on to the caller.
BadgeController& BuildPopups(const ScreenBuilder& b, StatsController& stats, const LegalLinksSettings& links) {
    auto& canvas = engine::ui::Canvas::Create("Popups", static_cast<int>(b.Layout().Number("canvas.popupOrder", 10)));
    BuildTutorialPopup(b, canvas.Object());
    BuildSettingsPopup(b, canvas.Object(), links);
    BadgeController& badges = BuildPhonePopup(b, canvas.Object(), stats);
    BuildEndPopup(b, canvas.Object());
    canvas.Object().AddComponent<PopupManager>();
    return badges;
}

}  // namespace game
