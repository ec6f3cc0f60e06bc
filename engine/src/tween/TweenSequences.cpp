// Sequences: placing tweens and call-backs on a timeline, and playing it forwards, backwards
// and in loops.

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "tween/TweenManagerImpl.h"

namespace engine::tween {

// Time the item takes in its parent, delay included. With delay 0.5, duration 2 and 3 loops it is
// 6.5; an endless item counts as one cycle, a call-back as 0.
double TweenManager::Impl::FullDuration(std::uint32_t index) {
    TweenRecord& record = Rec(index);
    const double cycles = std::max(record.loops, 1);
    switch (record.kind) {
        case TweenKind::Tweener:
        case TweenKind::Punch:
            return record.delay + record.duration * cycles;
        case TweenKind::Sequence:
            return record.delay + SequenceDuration(index) * cycles;
        default:
            return 0.0;
    }
}

double TweenManager::Impl::SequenceDuration(std::uint32_t index) {
    TweenRecord& sequence = Rec(index);
    if (sequence.started) return sequence.duration;
    double end = sequence.intervalEnd;
    for (std::uint32_t child = sequence.firstChild; child != NO_RECORD; child = Rec(child).nextSibling) {
        end = std::max(end, Rec(child).startInParent + FullDuration(child));
    }
    return end;
}

TweenRecord* TweenManager::Impl::OpenSequence(TweenHandle handle) {
    TweenRecord* sequence = Find(handle);
    if (sequence == nullptr || sequence->kind != TweenKind::Sequence) return nullptr;
    if (sequence->started) {
        log::Warn("a sequence cannot change once it has started; item ignored");
        return nullptr;
    }
    return sequence;
}

// Children are kept in insertion order, not by start time, so PlayTo has to test each one instead
// of stopping at the first that lies ahead.
void TweenManager::Impl::Link(std::uint32_t sequenceIndex, std::uint32_t childIndex, double at) {
    TweenRecord& sequence = Rec(sequenceIndex);
    TweenRecord& child = Rec(childIndex);
    child.parent = sequenceIndex;
    child.startInParent = std::max(at, 0.0);
    child.prevSibling = sequence.lastChild;
    child.nextSibling = NO_RECORD;
    if (sequence.lastChild != NO_RECORD) {
        Rec(sequence.lastChild).nextSibling = childIndex;
    } else {
        sequence.firstChild = childIndex;
    }
    sequence.lastChild = childIndex;
    sequence.lastInsert = child.startInParent;
    // Without a kernel of its own the child is driven only through its parent's PlayTo.
    child.hot->kernel = nullptr;
    ++stale;  // the child no longer plays at top level
}

void TweenManager::Impl::Place(TweenHandle sequenceHandle, TweenHandle tweenHandle, double at, bool append, bool join) {
    TweenRecord* sequence = OpenSequence(sequenceHandle);
    TweenRecord* tween = Find(tweenHandle);
    if (sequence == nullptr || tween == nullptr) return;
    const std::uint32_t sequenceIndex = sequenceHandle.Index() - 1;
    const std::uint32_t tweenIndex = tweenHandle.Index() - 1;
    // Elapsed time is tested as well as the started flag, so a tween that has used up part of its
    // delay is refused too.
    if (tween->parent != NO_RECORD || tween->started || tween->hot->elapsed > 0.0) {
        log::Warn("only a fresh tween can go into a sequence; ignored");
        return;
    }
    // Climbs from the sequence to its root. A loop in the tree would make the recursive walks,
    // such as FullDuration and Clean, run forever.
    for (std::uint32_t up = sequenceIndex; up != NO_RECORD; up = Rec(up).parent) {
        if (up == tweenIndex) {
            log::Warn("a sequence cannot contain itself; ignored");
            return;
        }
    }
    if (tween->loops < 0) {
        log::Warn("an endless tween inside a sequence plays one cycle");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        log::Warn("speed-based timing is not available inside a sequence; the value is read as seconds");
        tween->speedBased = false;
    }
    // Worked out before linking, so the tween does not count towards its own position. Append A (2
    // s), then B, then join C: A starts at 0, B and C both at 2.
    const double position = append ? SequenceDuration(sequenceIndex) : join ? sequence->lastInsert : at;
    Link(sequenceIndex, tweenIndex, position);
}

bool TweenManager::Impl::Forward(const TweenRecord& sequence, std::int64_t cycle) {
    return sequence.loopType == LoopType::Restart || cycle % 2 == 0;
}

// Takes the time since the sequence began, delay included, and turns it into a cycle and a
// position for Walk. Returns true once the last cycle is finished, and false while it runs or if a
// call-back ended it.
bool TweenManager::Impl::GotoSequence(std::uint32_t index, double t) {
    TweenRecord& sequence = Rec(index);
    if (!sequence.started) {
        if (t + TIME_TOLERANCE < sequence.delay) return false;
        // Fixes the length: from here on SequenceDuration returns this value instead of measuring
        // the children.
        sequence.duration = static_cast<float>(SequenceDuration(index));
        sequence.started = true;
        sequence.cycle = 0;
        sequence.position = 0.0;
        sequence.inclusiveStart = true;
    }
    const double a = std::max(t - sequence.delay, 0.0);
    const double d = sequence.duration;
    const bool endless = sequence.loops < 0;
    std::int64_t cycle = 0;
    double position = 0.0;
    bool done = false;
    if (d <= TIME_TOLERANCE) {
        done = true;  // an empty sequence only fires its call-backs
    } else if (!endless && a + TIME_TOLERANCE >= d * sequence.loops) {
        done = true;
        cycle = sequence.loops - 1;
        // A last cycle that runs backwards ends at 0: two loops that alternate finish in cycle 1,
        // at the start position.
        position = Forward(sequence, cycle) ? d : 0.0;
    } else {
        // With d = 2 and a = 3.5 this is cycle 1, local 1.5; played backwards the position is 0.5.
        // At a = 4 the floor gives cycle 2, local 0, which becomes cycle 1, local 2. Otherwise a
        // restarting sequence would rewind before its end was shown.
        cycle = static_cast<std::int64_t>(std::floor(a / d));
        double local = a - static_cast<double>(cycle) * d;
        if (local < TIME_TOLERANCE && cycle > 0) {
            --cycle;  // on a cycle boundary: the end of the cycle just played
            local = d;
        }
        position = Forward(sequence, cycle) ? local : d - local;
    }
    if (!Walk(index, cycle, position)) return false;
    return done;
}

// Plays every cycle between the old and the new one to its end, so a long frame skips no
// call-backs. Going from cycle 0 to 3 takes three full passes before the final position. Returns
// false as soon as the sequence has ended.
bool TweenManager::Impl::Walk(std::uint32_t index, std::int64_t cycle, double position) {
    const std::uint32_t generation = Rec(index).generation;
    while (Rec(index).cycle < cycle) {
        TweenRecord& sequence = Rec(index);
        if (!PlayTo(index, Forward(sequence, sequence.cycle) ? sequence.duration : 0.0)) return false;
        ++sequence.cycle;
        if (sequence.loopType == LoopType::Restart) {
            Rewind(index);
            if (!Alive(index, generation)) return false;
        }
    }
    while (Rec(index).cycle > cycle) {
        // Only a sequence nested in one that plays backwards goes back a cycle.
        TweenRecord& sequence = Rec(index);
        if (!PlayTo(index, Forward(sequence, sequence.cycle) ? 0.0 : sequence.duration)) return false;
        --sequence.cycle;
        if (sequence.loopType == LoopType::Restart) {
            // The cycle before a restart finished at its end, so that one is played through from 0
            // first; the last PlayTo then moves back from there.
            sequence.position = 0.0;
            sequence.inclusiveStart = true;
            if (!PlayTo(index, sequence.duration)) return false;
        }
    }
    return PlayTo(index, position);
}

void TweenManager::Impl::Rewind(std::uint32_t index) {
    TweenRecord& sequence = Rec(index);
    // Last to first, so when several items drive the same value, the start value of the earliest
    // is written last and stays.
    for (std::uint32_t child = sequence.lastChild; child != NO_RECORD; child = Rec(child).prevSibling) {
        TweenRecord& item = Rec(child);
        // Cleared before the started test, because PlayTo fires call-backs without marking them
        // started and they must be armed again too.
        item.completed = false;
        if (!item.started) continue;
        if (item.kind == TweenKind::Sequence) {
            Rewind(child);
            item.cycle = 0;
        } else if (item.kind != TweenKind::Callback) {
            ApplyAt(item, 0.0f);
        }
    }
    sequence.position = 0.0;
    sequence.inclusiveStart = true;
}

// Moves the play head within one cycle and brings the items along. With an unchanged position and
// inclusiveStart off, nothing is played. False means the sequence ended on the way and its
// children must not be touched.
bool TweenManager::Impl::PlayTo(std::uint32_t index, double to) {
    const std::uint32_t generation = Rec(index).generation;
    const double from = Rec(index).position;
    if (to > from || (to == from && Rec(index).inclusiveStart)) {
        for (std::uint32_t child = Rec(index).firstChild; child != NO_RECORD; child = Rec(child).nextSibling) {
            TweenRecord& item = Rec(child);
            if (item.completed || item.startInParent > to + TIME_TOLERANCE) continue;
            if (item.kind == TweenKind::Callback) {
                item.completed = true;
                Fire(item.onComplete);
            } else if (Goto(child, to - item.startInParent) && Alive(index, generation)) {
                item.completed = true;
                Fire(item.onComplete);
            }
            if (!Alive(index, generation)) return false;
        }
        Rec(index).inclusiveStart = false;
    } else if (to < from) {
        for (std::uint32_t child = Rec(index).lastChild; child != NO_RECORD; child = Rec(child).prevSibling) {
            TweenRecord& item = Rec(child);
            if (item.kind == TweenKind::Callback) {
                // Playing backwards fires no call-back. One at 1 is armed again when the head
                // moves back to 0.5, but not when it stops at 1.
                if (to < item.startInParent) item.completed = false;
                continue;
            }
            if (!item.started || item.startInParent > from) continue;
            const double end = item.startInParent + FullDuration(child);
            // An item that ends at or before the target is still at its end there. Moving from 5
            // to 3 leaves one spanning 0 to 2 alone; moving to 1 sends it to 1.
            if (end <= to) continue;
            item.completed = false;
            Goto(child, to - item.startInParent);
            if (!Alive(index, generation)) return false;
        }
    }
    Rec(index).position = to;
    return true;
}

}  // namespace engine::tween
