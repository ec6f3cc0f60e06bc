/*
 * Shows a short message when the board refuses something and takes it down after SHOW_SECONDS. The
 * refusal event is turned into text by its reason, and Show then sets the label, animates the root
 * and starts the timer routine that ends in Hide. One routine handle is shared by all of this, so
 * there is one pending hide at a time.
 */
#include "game/ui/feedback/ToastDisplay.h"

#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

ToastDisplay::ToastDisplay(References references)
    : _root(std::move(references.root)),
      _text(std::move(references.text)),
      _refusalTexts(std::move(references.refusalTexts)) {}

void ToastDisplay::Start() {
    _boardRefused = EventBus::singleton().Subscribe(MakeCallback<&ToastDisplay::OnBoardRefusedEvent>(this));
}

void ToastDisplay::OnBoardRefusedEvent(const BoardRefusedEvent& e) {
    const auto text = _refusalTexts.find(e.Reason());
    // A reason with no entry, or with an empty text, is dropped and leaves a toast already on
    // screen as it is.
    if (text != _refusalTexts.end() && !text->second.empty()) Show(text->second);
}

void ToastDisplay::Show(const std::string& text) {
    engine::SceneObject* root = _root.Get();
    if (root == nullptr) return;
    _shownText = text;
    if (auto* label = _text.Get()) label->SetText(text);
    const bool wasShown = root->ActiveSelf();
    root->SetActive(true);
    engine::Transform& transform = root->GetTransform();
    // The kill can leave the scale anywhere between two sizes, which is why both branches set it
    // before they animate.
    engine::tween::DOKill(transform);
    if (wasShown) {
        // Already up: a small nudge says the news is new.
        transform.SetLocalScale(engine::Vec3::One());
        engine::tween::DOPunchScale(transform, {0.06f, 0.06f, 0.0f}, 0.25f, 6).SetUpdate(true);
    } else {
        transform.SetLocalScale({0.8f, 0.8f, 1.0f});
        engine::tween::DOScale(transform, 1.0f, 0.2f).SetEase(engine::tween::Ease::OutBack).SetUpdate(true);
    }
    // A new message gets its full time; the old timer would otherwise hide it early.
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(HideLater());
}

void ToastDisplay::Hide() {
    StopRoutine(_hideRoutine);
    _hideRoutine = {};
    _shownText.clear();
    if (auto* root = _root.Get()) root->SetActive(false);
}

bool ToastDisplay::IsShown() const {
    const engine::SceneObject* root = _root.Get();
    return root != nullptr && root->ActiveSelf();
}

engine::Routine ToastDisplay::HideLater() {
    co_await engine::WaitForRealSeconds{SHOW_SECONDS};
    // Drops the handle before Hide, which would otherwise stop the very routine that is calling
    // it.
    _hideRoutine = {};
    Hide();
}

}  // namespace game
