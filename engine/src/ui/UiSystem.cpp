#include "engine/ui/UiSystem.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/UiTree.h"

namespace engine::ui {
namespace {

DrawList& List() {
    static DrawList list;
    return list;
}

}  // namespace

void UiSystem::RunInput() { EventSystem::Process(); }

void UiSystem::PrepareDraw() {
    LayoutRebuilder::RebuildPending();
    DrawList& list = List();
    list.Clear();
    for (Canvas* canvas : detail::UiTree::RootCanvasesInOrder()) {
        const int order = canvas->SortingOrder();
        detail::UiTree::Walk(*canvas, true, [&](const detail::GraphicPlace& place) {
            if (place.graphic.DrawnColor().a <= 0.0f) return;
            DrawContext context(list, place.graphic, place.mapping, place.rect, place.clip, order);
            detail::UiTree::Draw(place.graphic, context);
        });
    }
}

const DrawList& UiSystem::GetDrawList() { return List(); }

void UiSystem::Reset() {
    EventSystem::Reset();
    LayoutRebuilder::Reset();
    detail::UiTree::Reset();
    List().Clear();
}

}  // namespace engine::ui
