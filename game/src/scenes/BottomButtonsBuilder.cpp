// The buttons under the board: settings on the left, the phone on the right.

#include "GameScreenParts.h"
#include "game/scenes/GameScreen.h"
#include "game/ui/badges/BadgeController.h"
#include "game/ui/feedback/BadgeEarnedNotice.h"
#include "game/ui/feedback/ToastDisplay.h"
#include "game/ui/popups/PhoneButton.h"
#include "game/ui/popups/SettingsButton.h"

namespace game {

// The badge controller goes to the phone button and the toast display to the notice, so both must
// be built before this call.
void BuildBottomButtons(const ScreenBuilder& b, engine::SceneObject& screen, BadgeController& badges,
                        ToastDisplay& toast) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& bar = b.Rect(screen, std::string(screen_objects::BOTTOM_BUTTONS), "BottomButtons").Object();
    auto& settings = b.IconButton(bar, std::string(screen_objects::SETTINGS_BUTTON), "BottomButtons/Settings", "panel",
                                  layout.Picture("settings"));
    settings.Object().AddComponent<SettingsButton>(&settings);
    auto& phone = b.IconButton(bar, std::string(screen_objects::PHONE_BUTTON), "BottomButtons/Phone", "panel",
                               layout.Picture("phone"));
    phone.Object().AddComponent<PhoneButton>(&phone, &badges);
    auto& dot = b.Panel(phone.Object(), "UnseenBadgeDot", "BottomButtons/PhoneDot", "badge.unseen");
    // The dot lies on the phone button, and as a raycast target it would catch taps meant for the
    // button.
    dot.SetRaycastTarget(false);
    // Hidden at first; the notice receives the dot's object below, along with the phone button and
    // the toast.
    dot.Object().SetActive(false);
    // Added last because it needs the finished dot. It sits on the phone's object, not on the dot,
    // which starts inactive.
    phone.Object().AddComponent<BadgeEarnedNotice>(BadgeEarnedNotice::References{
        &phone, &dot.Object(), &toast, layout.Text("toast.badge"), b.Services().needsAndEvents});
}

}  // namespace game
