#include "qmodules/stylizer/AStyle.h"

namespace qmodules::stylizer {

// Defined here so that the type's vtable lives in one unit.
AStyle::~AStyle() = default;

}  // namespace qmodules::stylizer
