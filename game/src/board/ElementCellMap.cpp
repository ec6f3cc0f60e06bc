/*
 * Maps elements to cells through an array of slots and an index from element to slot. Remove puts
 * the freed slot on a list that Set draws from before it grows the array, so the other entries
 * keep their slot numbers.
 */
#include "game/board/ElementCellMap.h"

namespace game {

void ElementCellMap::Set(GridElement* element, GridCell* cell) {
    if (element == nullptr) return;
    if (auto it = _index.find(element); it != _index.end()) {
        _slots[it->second].entry.cell = cell;
        return;
    }
    std::size_t slot = _slots.size();
    if (_freeHead >= 0) {
        slot = static_cast<std::size_t>(_freeHead);
        _freeHead = _slots[slot].nextFree;
    } else {
        _slots.emplace_back();
    }
    _slots[slot].entry = {element, cell};
    _slots[slot].nextFree = -1;
    _index.emplace(element, slot);
}

bool ElementCellMap::Remove(GridElement* element) {
    auto it = _index.find(element);
    if (it == _index.end()) return false;
    const std::size_t slot = it->second;
    _index.erase(it);
    _slots[slot].entry = {};
    // Slots are reused last in, first out: freeing 2 and then 5 makes 5 the head with 2 behind it.
    _slots[slot].nextFree = _freeHead;
    _freeHead = static_cast<std::int32_t>(slot);
    return true;
}

GridCell* ElementCellMap::Find(GridElement* element) const {
    auto it = _index.find(element);
    return it == _index.end() ? nullptr : _slots[it->second].entry.cell;
}

void ElementCellMap::Clear() {
    _slots.clear();
    _index.clear();
    // A head left over from before would point into the emptied array.
    _freeHead = -1;
}

}  // namespace game
