#pragma once
// One line of text that tells the player, for a moment, why something did not happen or what
// they just earned.

#include <map>
#include <string>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRefusedEvent.h"
#include "qmodules/events/Subscription.h"

namespace game {

/// Component on the toast's root (a panel with a label, inactive until shown). It answers the
/// board's refusals with the text configured for each reason, and shows any text asked of it.
/// The toast takes no presses: the board under it stays playable. It hides after
/// `SHOW_SECONDS` of real time, so it also reads while a popup stops game time; a new toast
/// replaces the one shown and starts the time again.
class ToastDisplay : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 2.2f;

    struct References {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<engine::ui::Text> text;
        /// The text of each reason; a reason without one shows no toast (its shake says enough).
        std::map<BoardRefusal, std::string> refusalTexts;
    };

    explicit ToastDisplay(References references);

    void Show(const std::string& text);
    void Hide();
    bool IsShown() const;
    const std::string& ShownText() const { return _shownText; }

    void OnBoardRefusedEvent(const BoardRefusedEvent& e);

protected:
    void Start() override;

private:
    engine::Routine HideLater();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::ui::Text> _text;
    std::map<BoardRefusal, std::string> _refusalTexts;
    std::string _shownText;
    engine::RoutineHandle _hideRoutine;
    qmodules::events::Subscription _boardRefused;
};

}  // namespace game
