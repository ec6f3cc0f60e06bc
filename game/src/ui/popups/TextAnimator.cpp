/*
 * Reveals a text one character at a time from a routine that StartWritingText starts and Finish
 * cuts short by showing the whole text. Both stop a routine still in progress first, since it
 * shares _text and _routine with them.
 */
#include "game/ui/popups/TextAnimator.h"

#include "engine/render/Utf8.h"
#include "engine/routine/Waits.h"

namespace game {

void TextAnimator::StartWritingText(std::string text) {
    if (!_routine.IsNone()) StopRoutine(_routine);
    _routine = {};
    _text = std::move(text);
    if (auto* component = _textComponent.Get()) component->SetText({});
    _routine = StartRoutine(Write());
}

void TextAnimator::Finish() {
    if (!_routine.IsNone()) StopRoutine(_routine);
    _routine = {};
    if (auto* component = _textComponent.Get()) component->SetText(_text);
}

bool TextAnimator::IsWriting() const { return engine::RoutineScheduler::Instance().IsRunning(_routine); }

engine::Routine TextAnimator::Write() {
    // The routine reads the target through `this`: it is stopped before the target changes.
    std::string written;
    std::size_t index = 0;
    while (index < _text.size()) {
        const std::size_t length = engine::utf8::SequenceLength(_text, index);
        const bool blank = _text[index] == ' ';
        // Appends all bytes of a UTF-8 sequence together, so the component never gets half a
        // character.
        written.append(_text, index, length);
        index += length;
        if (auto* component = _textComponent.Get()) component->SetText(written);
        co_await engine::WaitForRealSeconds{blank ? _wordPause : _letterPause};
    }
    // Clears the handle at the natural end, leaving nothing for a later Finish to stop.
    _routine = {};
}

}  // namespace game
