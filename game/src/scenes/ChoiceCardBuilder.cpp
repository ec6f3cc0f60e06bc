// A choice card: what the choice asks for, what it does to the stats, and its go button.

#include "ChoiceCardBuilder.h"

#include <string>

#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/feedback/WantedItemHighlight.h"

namespace game {
namespace {

// Builds one stat with all its possible marks in place and returns the references, so the display
// only has to switch parts on and off and fill in pictures and texts.
EventDisplay::StatPreviewReferences BuildStatPreview(const ScreenBuilder& b, engine::SceneObject& parent,
                                                     std::string name, std::string_view rect) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& stat = b.Rect(parent, std::move(name), rect).Object();
    EventDisplay::StatPreviewReferences refs;
    auto& disc = b.Panel(stat, "IconBG", "Choice/StatIconBG", "panel");
    refs.bgIconImage = &disc;
    // Built without a picture, because which stat is shown depends on the choice; the inset is 0
    // unless the layout gives one.
    refs.iconImage = &b.FillPicture(disc.Object(), "Icon", {}, layout.Number("Choice/statIconInset", 0.0f));
    // Added after the icon, so the area that takes the taps lies over it.
    refs.iconButton = &b.HitArea(disc.Object(), "IconButton");
    const engine::Sprite up = layout.Picture("arrow.up");
    const engine::Sprite down = layout.Picture("arrow.down");
    // The up and down arrows of a pair use the same layout rectangle, so they cover each other if
    // both are shown. The same holds for the second pair.
    refs.more1Visuals = &b.Picture(stat, "More1", "Choice/Arrow1", up).Object();
    refs.less1Visuals = &b.Picture(stat, "Less1", "Choice/Arrow1", down).Object();
    refs.more2Visuals = &b.Picture(stat, "More2", "Choice/Arrow2", up).Object();
    refs.less2Visuals = &b.Picture(stat, "Less2", "Choice/Arrow2", down).Object();
    // Comes after the arrows so that it is drawn over them. It starts hidden and lets taps through
    // to what lies below.
    auto& bubble = b.Panel(stat, "NameBubble", "Choice/NameBubble", "bubble");
    bubble.SetRaycastTarget(false);
    refs.nameBadge = &bubble.Object();
    refs.nameBadgeText = &b.FillLabel(bubble.Object(), "Text", "bubble");
    bubble.Object().SetActive(false);
    return refs;
}

}  // namespace

// Later children are drawn over earlier ones, so the order of the calls below is also the stacking
// order of the card.
EventDisplay::References BuildChoiceCard(const ScreenBuilder& b, engine::SceneObject& card, std::int32_t eventNum,
                                         const std::string& goButtonName) {
    const GameLayout& layout = b.Layout();
    EventDisplay::References refs;
    refs.eventNum = eventNum;
    refs.needsAndEventsService = b.Services().needsAndEvents;
    refs.localGameSettingsService = b.Services().localGameSettings;

    // The picture is left empty here and the image is handed over as the event image.
    auto& badge = b.Picture(card, "Badge", "Choice/Badge", {});
    refs.eventImage = &badge;
    // With debug controls, a hidden skip control lies over the badge: three taps complete the
    // choice for free. Players never get it.
    const auto* local = b.Services().localGameSettings;
    if (local != nullptr && local->DebugControls()) refs.cheatGoButton = &b.HitArea(badge.Object(), "SkipButton");
    refs.description = &b.Label(card, "Description", "Choice/Description", "choice");

    // AddWantedItemHighlight finds "Items", "Item1" to "Item3" and "WantedMark" by name, so a name
    // changed here must change there too.
    engine::SceneObject& items = b.Rect(card, "Items", "Choice/Items").Object();
    const float itemStep = layout.Number("Choice/itemStep", 70.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        auto& slot = b.Panel(items, "Item" + std::to_string(i + 1), "Choice/ItemSlot", "item.slot");
        auto* rect = slot.GetRectTransform();
        // All slots start from the same rectangle and are shifted by their index: with the
        // fallback step of 70 they move by 0, 70 and 140.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2{itemStep * static_cast<float>(i), 0.0f});
        // The green background and the wanted mark are made before the picture, so they stay
        // behind the item, while the check mark made after it lies on top.
        auto& green = b.Panel(slot.Object(), "GreenBG", "Choice/ItemGreen", "item.available");
        green.SetRaycastTarget(false);
        green.Object().SetActive(false);
        refs.gridElementImageGreenBGs[i] = &green.Object();
        // Shown while the player holds a press on an item this slot asks for.
        auto& wanted = b.Panel(slot.Object(), "WantedMark", "Choice/ItemWanted", "item.wanted");
        wanted.SetRaycastTarget(false);
        wanted.Object().SetActive(false);
        refs.gridElementImages[i] =
            &b.FillPicture(slot.Object(), "Picture", {}, layout.Number("Choice/itemInset", 0.0f));
        auto& check = b.Picture(slot.Object(), "CheckMark", "Choice/CheckMark", layout.Picture("check"));
        check.Object().SetActive(false);
        refs.gridElementImageCheckMarks[i] = &check.Object();
        // The second and third slots are also handed over whole, so they can be switched as a unit
        // with everything in them. The first slot has no such reference.
        if (i == 1) refs.gridElement2 = &slot.Object();
        if (i == 2) refs.gridElement3 = &slot.Object();
    }

    engine::SceneObject& stats = b.Rect(card, "Stats", "Choice/Stats").Object();
    refs.stat1 = BuildStatPreview(b, stats, "Stat1", "Choice/Stat1");
    refs.stat2 = BuildStatPreview(b, stats, "Stat2", "Choice/Stat2");
    // Looks up the object that the line before built, so the name must be the one passed there.
    refs.stat2Visuals = stats.FindChild("Stat2");

    refs.goButton = &b.TextButton(card, goButtonName, "Choice/GoButton", "accent", "go", layout.Text("choice.go"));
    return refs;
}

// Call this after BuildChoiceCard on the same card, since the slots are found by the names given
// there.
void AddWantedItemHighlight(const ScreenBuilder& b, engine::SceneObject& card, EventDisplay& display) {
    WantedItemHighlight::References refs;
    refs.display = &display;
    // Last, so the ring lies over everything of the card.
    auto& ring = b.Panel(card, "WantedRing", "Choice/WantedRing", "choice.wanted");
    ring.SetRaycastTarget(false);
    ring.Object().SetActive(false);
    refs.ring = &ring.Object();
    if (engine::SceneObject* items = card.FindChild("Items")) {
        // Mark 0 belongs to "Item1", mark 1 to "Item2" and so on. A slot or mark that is not found
        // leaves a null entry rather than shifting the others.
        for (std::size_t i = 0; i < refs.slotMarks.size(); ++i) {
            engine::SceneObject* slot = items->FindChild("Item" + std::to_string(i + 1));
            refs.slotMarks[i] = slot != nullptr ? slot->FindChild("WantedMark") : nullptr;
        }
    }
    // The references are moved into the component, so they must be complete by now.
    card.AddComponent<WantedItemHighlight>(std::move(refs));
}

}  // namespace game
