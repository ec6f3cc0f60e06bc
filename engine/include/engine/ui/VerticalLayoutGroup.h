#pragma once
// Children in one column, from top to bottom.

#include "engine/ui/LinearLayoutGroup.h"

namespace engine::ui {

/// Stacks its children from top to bottom, such as the list of stat bars.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine::ui
