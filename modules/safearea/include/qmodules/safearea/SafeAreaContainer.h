#pragma once
// The container that follows its parent's whole extent, inset by the safe area.

#include "qmodules/safearea/ASafeArea.h"

namespace qmodules::safearea {

/// Stretches its rectangle over its parent (anchors (0, 0) to (1, 1)) and insets the corners by
/// the safe-area insets: put a top bar or the bottom buttons under one, and they stay clear of
/// the notch, the rounded corners and the gesture bar on every screen and orientation.
class SafeAreaContainer : public ASafeArea {
protected:
    void Prepare() override;
    void UpdateLayoutTracker() override;
    void UpdateAnchors() override;
};

}  // namespace qmodules::safearea
