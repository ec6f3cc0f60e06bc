#pragma once
// The board's map from each element to the cell that holds it, walked in a stable order.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace game {

class GridCell;
class GridElement;

/// Map from element to cell whose walking order is that of a slot table: an entry goes into the
/// slot freed last, or at the end when none is free, and a walk visits the slots in order. Finding,
/// adding and removing are constant time; walking costs the number of slots.
///
/// The pointers are identities of objects the board owns: an element leaves the map before it is
/// destroyed, and cells live as long as the board.
class ElementCellMap {
public:
    struct Entry {
        GridElement* element = nullptr;
        GridCell* cell = nullptr;
    };

    /// Adds the pair, or points an element already present at the new cell (keeping its place).
    void Set(GridElement* element, GridCell* cell);
    /// Removes the element's entry; answers whether there was one.
    bool Remove(GridElement* element);
    /// The cell of the element, or nullptr.
    GridCell* Find(GridElement* element) const;
    bool Contains(GridElement* element) const { return _index.contains(element); }
    std::size_t Count() const { return _index.size(); }
    void Clear();

    /// Calls f(element, cell) for every entry in walking order; f answers false to stop.
    template <typename F>
    void ForEach(F&& f) const {
        for (const Slot& slot : _slots) {
            if (slot.entry.element != nullptr && !f(slot.entry.element, slot.entry.cell)) return;
        }
    }

private:
    struct Slot {
        Entry entry;
        std::int32_t nextFree = -1;
    };

    std::vector<Slot> _slots;
    std::unordered_map<GridElement*, std::size_t> _index;
    std::int32_t _freeHead = -1;
};

}  // namespace game
