#pragma once
// Children in one row, from left to right.

#include "engine/ui/LinearLayoutGroup.h"

namespace engine::ui {

/// Lines its children up from left to right, such as the days of a week.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine::ui
