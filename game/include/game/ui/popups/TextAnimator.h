#pragma once
// Types a text into a text component letter by letter, on real time.

#include <string>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

/// `StartWritingText` writes the first character at once, then one character after each pause:
/// `_wordPause` after a blank, `_letterPause` after anything else, in real seconds so that it
/// types on while a popup holds game time. Characters are whole UTF-8 code points.
class TextAnimator : public engine::Component {
public:
    static constexpr float DEFAULT_LETTER_PAUSE = 0.1f;
    static constexpr float DEFAULT_WORD_PAUSE = 0.3f;

    explicit TextAnimator(engine::Ref<engine::ui::Text> textComponent, float letterPause = DEFAULT_LETTER_PAUSE,
                          float wordPause = DEFAULT_WORD_PAUSE)
        : _letterPause(letterPause), _wordPause(wordPause), _textComponent(std::move(textComponent)) {}

    void StartWritingText(std::string text);
    /// Writes the rest of the text at once.
    void Finish();
    bool IsWriting() const;
    const std::string& TargetText() const { return _text; }

protected:
    void OnDisable() override { _routine = {}; }

private:
    engine::Routine Write();

    float _letterPause;
    float _wordPause;
    engine::Ref<engine::ui::Text> _textComponent;
    std::string _text;
    engine::RoutineHandle _routine;
};

}  // namespace game
