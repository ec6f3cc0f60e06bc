// The tween pool: records in stable blocks, handles, ending tweens and cleaning up after them.

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "tween/TweenManagerImpl.h"

namespace engine::tween {

namespace {
// Lower bound for one growth step. Acquire adds as many records as the pool already holds, so an
// empty pool goes to 64, then 128, then 256.
constexpr std::size_t MIN_GROWTH = 64;
}  // namespace

// Handle indices are one-based, so 0 means no tween and handle 1 reads record 0. The generation
// must match as well, otherwise an old handle would reach whichever tween now uses the slot.
TweenRecord* TweenManager::Impl::Find(TweenHandle handle) {
    const std::uint32_t index = handle.Index();
    if (index == 0 || index > records.size()) return nullptr;
    TweenRecord& record = Rec(index - 1);
    if (record.generation != handle.Generation() || record.dead || record.kind == TweenKind::Free) return nullptr;
    return &record;
}

// Records live in arrays that are never resized, and the vector holds only pointers to them.
// References from Rec therefore stay valid when a call-back creates tweens and the pool grows.
void TweenManager::Impl::Grow(std::size_t count) {
    auto block = std::make_unique<TweenRecord[]>(count);
    auto hot = std::make_unique<detail::TweenHot[]>(count);
    const auto first = static_cast<std::uint32_t>(records.size());
    records.reserve(records.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        block[i].hot = &hot[i];
        records.push_back(&block[i]);
    }
    blocks.push_back(std::move(block));
    hotBlocks.push_back(std::move(hot));
    freeList.reserve(records.size());
    pendingFree.reserve(records.size());
    // Room for every tween of one frame ending and each starting a new one before the list
    // is compacted.
    active.reserve(2 * records.size());
    // Lowest index handed out first.
    for (std::size_t i = count; i-- > 0;) freeList.push_back(first + static_cast<std::uint32_t>(i));
}

std::uint32_t TweenManager::Impl::Acquire(TweenKind kind) {
    if (freeList.empty()) {
        const std::size_t count = std::max(records.size(), MIN_GROWTH);
        // The first allocation of an empty pool is silent and is not counted in growths.
        if (!records.empty()) {
            log::Warn("tween capacity of {} reached; growing by {} (reserve more with SetCapacity)", records.size(),
                      count);
            ++growths;
        }
        Grow(count);
    }
    const std::uint32_t index = freeList.back();
    freeList.pop_back();
    TweenRecord& record = Rec(index);
    record.kind = kind;
    record.createdFrame = Time::FrameCount();
    ++live;
    return index;
}

void TweenManager::Impl::PushActive(std::uint32_t index) {
    // Compacting shifts entries, so it is put off while an update is running; the push may then
    // enlarge the vector instead.
    if (!updating && active.size() == active.capacity()) CompactActive();
    active.push_back({&Rec(index), Rec(index).hot, index, Rec(index).generation});
}

void TweenManager::Impl::CompactActive() {
    stale = 0;
    // An entry keeps the generation it was pushed with, so one left by an ended tween goes even if
    // its slot is in use again. Tweens moved into a sequence go too, since their parent plays
    // them.
    std::erase_if(active, [this](const ActiveEntry& entry) {
        const TweenRecord* record = Find(HandleOf(entry));
        return record == nullptr || record->parent != NO_RECORD;
    });
}

void TweenManager::Impl::MarkDead(std::uint32_t index) {
    TweenRecord& record = Rec(index);
    // Ending a tween twice does nothing, which keeps an index from entering pendingFree, and later
    // the free list, twice.
    if (record.dead || record.kind == TweenKind::Free) return;
    MarkTreeDead(index);
    ++stale;
    pendingFree.push_back(index);  // the items of a sequence are cleaned with it
    if (dispatchDepth == 0) CleanUp();
}

void TweenManager::Impl::MarkTreeDead(std::uint32_t index) {
    TweenRecord& record = Rec(index);
    // Handles go stale here, at once, while links and call-backs stay in the record until Clean.
    ++record.generation;
    record.hot->generation = record.generation;
    record.hot->kernel = nullptr;
    record.dead = true;
    --live;
    for (std::uint32_t child = record.firstChild; child != NO_RECORD; child = Rec(child).nextSibling) {
        MarkTreeDead(child);
    }
}

void TweenManager::Impl::Clean(std::uint32_t index) {
    TweenRecord& record = Rec(index);
    for (std::uint32_t child = record.firstChild; child != NO_RECORD;) {
        // Read before cleaning the child, because Clean resets its links.
        const std::uint32_t next = Rec(child).nextSibling;
        Clean(child);
        child = next;
    }
    // The generation survives the reset. If it fell back to 0, handles from earlier uses of the
    // slot could match again.
    const std::uint32_t generation = record.generation;
    detail::TweenHot* hot = record.hot;
    record = TweenRecord{};
    *hot = detail::TweenHot{};
    record.generation = generation;
    record.hot = hot;
    hot->generation = generation;
    // Freed last, so a tween created by a destructor during the reset cannot be given this
    // half-cleared slot.
    freeList.push_back(index);
}

void TweenManager::Impl::CleanUp() {
    // Cleaning destroys call-backs, whose captures' destructors may end more tweens: those
    // join the list and this loop cleans them too.
    if (cleaning) return;
    cleaning = true;
    while (!pendingFree.empty()) {
        const std::uint32_t index = pendingFree.back();
        pendingFree.pop_back();
        Clean(index);
    }
    cleaning = false;
}

void TweenManager::Impl::Fire(TweenCallback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Failed(std::current_exception(), "tween call-back");
    }
}

void TweenManager::Impl::Failed(std::exception_ptr error, const char* what) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log::Error("{} failed: {}", what, e.what());
    } catch (...) {
        log::Error("{} failed", what);
    }
    // The first error is kept for RethrowPending; later ones are only logged.
    if (!pendingError) pendingError = error;
}

void TweenManager::Impl::RethrowPending() {
    // The exchange empties pendingError before throwing, so an error is raised once.
    if (dispatchDepth == 0 && pendingError) std::rethrow_exception(std::exchange(pendingError, nullptr));
}

void TweenManager::Impl::End(std::uint32_t index, bool completed, bool callbacks) {
    TweenRecord& record = Rec(index);
    // Moved out first because the record may be cleaned before they run. By then the tween's
    // handle is already stale, so a call-back cannot end it again.
    TweenCallback onComplete = std::move(record.onComplete);
    TweenCallback onKill = std::move(record.onKill);
    DispatchScope scope(*this);
    MarkDead(index);
    if (!callbacks) return;
    if (completed) Fire(onComplete);
    Fire(onKill);
}

}  // namespace engine::tween
