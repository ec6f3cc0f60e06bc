/*
 * Turns the canvases into one draw list, either during the frame or on first demand. PrepareDraw
 * settles the layouts and then builds the list or marks it stale, and GetDrawList builds a stale
 * one before returning it. The list and its flag both live in the current context.
 */
#include "engine/ui/UiSystem.h"

#include <exception>

#include "app/ContextState.h"
#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/UiTree.h"

namespace engine::ui {
namespace {

DrawList& List() { return Context::Current().State().ui.drawList; }

// Set when a frame skipped building the list, so the next reader builds it.
bool& ListStale() { return Context::Current().State().ui.drawListStale; }

void BuildDrawList() {
    ListStale() = false;
    DrawList& list = List();
    list.Clear();
    for (Canvas* canvas : detail::UiTree::RootCanvasesInOrder()) {
        const int order = canvas->SortingOrder();
        detail::UiTree::Walk(*canvas, true, [&](const detail::GraphicPlace& place) {
            // A fully transparent graphic adds no items, but the walk still goes on to its
            // children.
            if (place.graphic.DrawnColor().a <= 0.0f) return;
            DrawContext context(list, place.graphic, place.mapping, place.rect, place.clip, order);
            detail::UiTree::Draw(place.graphic, context);
        });
    }
}

}  // namespace

void UiSystem::RunInput() { EventSystem::Process(); }

void UiSystem::PrepareDraw(bool buildDrawList) {
    // Runs even when the list is skipped, so a later build starts from rebuilt layouts.
    LayoutRebuilder::RebuildPending();
    if (buildDrawList) {
        BuildDrawList();
    } else {
        ListStale() = true;
    }
}

const DrawList& UiSystem::GetDrawList() {
    if (ListStale()) BuildDrawList();
    return List();
}

}  // namespace engine::ui
