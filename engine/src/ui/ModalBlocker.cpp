/*
 * Holds one modal block in EventSystem from being enabled until disabled.
 */
#include "engine/ui/ModalBlocker.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

void ModalBlocker::OnEnable() { EventSystem::AddModalBlock(); }

void ModalBlocker::OnDisable() { EventSystem::RemoveModalBlock(); }

}  // namespace engine::ui
