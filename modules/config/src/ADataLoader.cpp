#include "qmodules/config/ADataLoader.h"

namespace qmodules::config {

void ADataLoader::SetCurrentConfig(const std::string& config) {
    if (m_tracker) m_tracker->SetCurrentConfig(config);
}

}  // namespace qmodules::config
