// What answers the player over the board: the toast and the held-press item info.

#include "GameScreenParts.h"
#include "game/ui/feedback/GuidedFirstSteps.h"
#include "game/ui/feedback/ItemInfoDisplay.h"
#include "game/ui/feedback/ToastDisplay.h"

namespace game {
namespace {

// Presses go through to the board: neither card is a control.
void NoPresses(engine::SceneObject& root) {
    // This reaches only graphics that already exist, so each caller runs it after building its
    // last picture or label. One added later would keep its own raycast setting and could take
    // presses meant for the board.
    for (auto* graphic : root.GetComponentsInChildren<engine::ui::Graphic>(true)) graphic->SetRaycastTarget(false);
}

// The display component goes on the holder, which stays active, and only the panel inside it is
// switched off. Put on the panel, the component would be switched off along with it.
ToastDisplay& BuildToast(const ScreenBuilder& b, engine::SceneObject& screen) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& holder = b.Rect(screen, "Toast", "Toast").Object();
    auto& panel = b.Panel(holder, "ToastPanel", "Toast/Panel", "toast");
    auto& text = b.FillLabel(panel.Object(), "Text", "toast", {}, layout.Number("Toast/textInset", 16.0f));
    NoPresses(holder);
    panel.Object().SetActive(false);

    ToastDisplay::References refs;
    refs.root = &panel.Object();
    refs.text = &text;
    // The texts are looked up once, at build time, and keyed by the reason the board gives. A new
    // BoardRefusal value needs its own row here and a text in the layout, otherwise this map holds
    // nothing for it.
    refs.refusalTexts = {
        {BoardRefusal::NoEnergy, layout.Text("toast.noEnergy")},
        {BoardRefusal::BoardFull, layout.Text("toast.boardFull")},
        {BoardRefusal::Locked, layout.Text("toast.locked")},
        {BoardRefusal::HalfOpen, layout.Text("toast.halfOpen")},
        {BoardRefusal::DropRefused, layout.Text("toast.dropRefused")},
        {BoardRefusal::GeneratorNeedsOpenCell, layout.Text("toast.generatorNeedsOpenCell")},
    };
    return holder.AddComponent<ToastDisplay>(std::move(refs));
}

// Built in the same way as the toast: the component is on the active holder and the card starts
// hidden. The pictures and labels are made empty, because what they show depends on the item being
// held.
void BuildItemInfo(const ScreenBuilder& b, engine::SceneObject& screen) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& holder = b.Rect(screen, "ItemInfo", "ItemInfo").Object();
    auto& card = b.Panel(holder, "ItemInfoCard", "ItemInfo/Card", "panel");
    ItemInfoDisplay::References refs;
    refs.card = &card.Object();
    refs.picture = &b.Picture(card.Object(), "Picture", "ItemInfo/Picture", {});
    refs.name = &b.Label(card.Object(), "Name", "ItemInfo/Name", "infoName");
    refs.chainPlace = &b.Label(card.Object(), "ChainPlace", "ItemInfo/ChainPlace", "infoBody");
    refs.nextPicture = &b.Picture(card.Object(), "NextPicture", "ItemInfo/NextPicture", {});
    refs.next = &b.Label(card.Object(), "Next", "ItemInfo/Next", "infoBody");
    // The wording stays in the layout and is passed on unfilled; the item's own data is not known
    // here.
    refs.chainPlaceFormat = layout.Text("info.chainPlace");
    refs.mergesIntoFormat = layout.Text("info.mergesInto");
    refs.lastOfChainFormat = layout.Text("info.lastOfChain");
    refs.configService = b.Services().config;
    refs.localGameSettingsService = b.Services().localGameSettings;
    NoPresses(holder);
    card.Object().SetActive(false);
    holder.AddComponent<ItemInfoDisplay>(std::move(refs));
}

// Unlike the toast and the item info, nothing is switched off here, so whether the caption and the
// finger show is left to GuidedFirstSteps. The finger is drawn over the board, so without
// NoPresses it could catch the very tap it asks for.
void BuildGuide(const ScreenBuilder& b, engine::SceneObject& screen, engine::Ref<MergeGrid> grid) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& holder = b.Rect(screen, "Guide", "Guide").Object();
    auto& caption = b.Panel(holder, "GuideCaption", "Guide/Caption", "bubble");
    // The inset is the toast's own key, so changing that number in the layout moves the text in
    // both the toast and this caption.
    auto& text = b.FillLabel(caption.Object(), "Text", "toast", {}, layout.Number("Toast/textInset", 16.0f));
    auto& finger = b.Picture(holder, "GuideFinger", "Guide/Finger", layout.Picture("guide.finger"));
    NoPresses(holder);
    GuidedFirstSteps::References refs;
    refs.grid = std::move(grid);
    refs.finger = finger.GetRectTransform();
    refs.caption = &caption.Object();
    refs.captionText = &text;
    refs.tapText = layout.Text("guide.tap");
    refs.mergeText = layout.Text("guide.merge");
    refs.mergeGridService = b.Services().mergeGrid;
    refs.energyService = b.Services().energy;
    holder.AddComponent<GuidedFirstSteps>(std::move(refs));
}

}  // namespace

// Only the guide needs the grid, so it is moved there. The toast is returned because the bottom
// buttons, built afterwards, take it.
ToastDisplay& BuildFeedback(const ScreenBuilder& b, engine::SceneObject& screen, engine::Ref<MergeGrid> grid) {
    BuildItemInfo(b, screen);
    BuildGuide(b, screen, std::move(grid));
    return BuildToast(b, screen);
}

}  // namespace game
