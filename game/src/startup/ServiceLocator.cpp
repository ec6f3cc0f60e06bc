#include "game/startup/ServiceLocator.h"

namespace game {

ServiceLocator::Map& ServiceLocator::Services() {
    static Map services;
    return services;
}

void ServiceLocator::Clear() { Services().clear(); }

}  // namespace game
