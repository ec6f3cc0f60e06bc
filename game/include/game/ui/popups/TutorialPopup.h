#pragma once
// The how-to-play shown when the game screen starts; its button closes it.

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"
#include "game/ui/popups/BasePopup.h"

namespace game {

class TextAnimator;

/// Types its text when shown (the text is whole at once when there is no animator); the button
/// publishes the tutorial's hide request.
class TutorialPopup : public BasePopup {
public:
    struct References {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<TextAnimator> textAnimator;
        std::string tutorialText;
        /// The few lines of the start; empty for the whole tutorial every time.
        std::string welcomeText;
        TimeScaleService* timeScaleService = nullptr;
    };

    explicit TutorialPopup(References references);

    void OnCloseButtonClicked();
    /// The next showing types the whole tutorial (asked for from the settings) instead of the
    /// welcome of the start.
    void ShowFullTextNext() { _fullTextNext = true; }
    /// The text the popup types when it is shown next.
    const std::string& TextToShow() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<TextAnimator> _textAnimator;
    std::string _tutorialText;
    std::string _welcomeText;
    bool _fullTextNext = false;
    engine::Connection _clicked;
};

}  // namespace game
