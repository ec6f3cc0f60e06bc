/*
 * Collects layout requests and carries them out together. MarkLayoutForRebuild queues the topmost
 * group of the chain a transform sits in, RebuildPending adds groups whose size changed and
 * arranges the queued trees, and ForceRebuildLayoutImmediate arranges one tree at once without
 * touching the queue.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "app/ContextState.h"
#include "engine/app/Context.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiTree.h"

namespace engine::ui {
namespace {

engine::detail::UiRebuilderState& State() { return Context::Current().State().ui.rebuilder; }

bool HasGroup(const RectTransform& rect) {
    // Being active is not asked here; ArrangeTree tests that when the layout runs.
    auto* group = rect.Object().GetComponent<LayoutGroup>();
    return group != nullptr && group->Enabled();
}

// Parents go first, because a group sets the sizes its children's own groups then read.
void ArrangeTree(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* group = dynamic_cast<LayoutGroup*>(&object.ComponentAt(i));
        if (group != nullptr && group->IsActiveAndEnabled()) group->ArrangeChildren();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ArrangeTree(object.Child(i));
}

// Groups place their children through the children's setters, which ask for layouts in turn;
// while a layout is carried out those requests are dropped, so a layout never feeds itself.
struct RebuildingScope {
    // Restored rather than cleared, so a nested rebuild does not end the outer one's guard.
    bool previous;
    RebuildingScope() : previous(State().rebuilding) { State().rebuilding = true; }
    ~RebuildingScope() { State().rebuilding = previous; }
    RebuildingScope(const RebuildingScope&) = delete;
    RebuildingScope& operator=(const RebuildingScope&) = delete;
};

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    auto& state = State();
    if (state.rebuilding) return;
    RectTransform* root = HasGroup(rect) ? &rect : nullptr;
    // The climb stops at the first ancestor without an enabled group. With groups on A and its
    // child B, a change in B's child queues A alone.
    for (RectTransform* parent = rect.ParentRect(); parent != nullptr && HasGroup(*parent);
         parent = parent->ParentRect()) {
        root = parent;
    }
    if (root == nullptr) return;
    const bool known = std::any_of(state.pending.begin(), state.pending.end(),
                                   [root](const Ref<RectTransform>& entry) { return entry.Get() == root; });
    if (!known) state.pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    RebuildingScope scope;
    ArrangeTree(rect.Object());
}

void LayoutRebuilder::RebuildPending() {
    auto& state = State();
    // Finds resizes that no request reported, such as a stretched group whose parent grew. It has
    // to precede the empty check, since it may queue the first entry.
    for (LayoutGroup* group : detail::UiTree::Groups()) {
        if (!group->IsActiveAndEnabled()) continue;
        if (auto* rect = group->GetComponent<RectTransform>();
            rect != nullptr && rect->Size() != group->ArrangedSize()) {
            MarkLayoutForRebuild(*rect);
        }
    }
    if (state.pending.empty()) return;
    // New requests go to pending, so the list being walked is never appended to.
    state.working.swap(state.pending);
    {
        RebuildingScope scope;
        for (const auto& entry : state.working) {
            if (RectTransform* root = entry.Get()) ArrangeTree(root->Object());
        }
    }
    state.working.clear();
}

std::size_t LayoutRebuilder::PendingCount() { return State().pending.size(); }

}  // namespace engine::ui
