/*
 * Stores draw items beside shared vertex and index pools; mesh items address their part of a pool
 * by first element and count.
 */
#include "engine/ui/DrawList.h"

namespace engine::ui {

std::span<const Vertex> DrawList::Vertices(const DrawItem& item) const {
    // A range reaching past the pool gives an empty span, never a shortened one: with 6 vertices
    // stored, first 4 and count 3 yields nothing.
    if (item.kind != DrawKind::Mesh || item.firstVertex + item.vertexCount > m_vertices.size()) return {};
    return std::span<const Vertex>(m_vertices).subspan(item.firstVertex, item.vertexCount);
}

std::span<const int> DrawList::Indices(const DrawItem& item) const {
    if (item.kind != DrawKind::Mesh || item.firstIndex + item.indexCount > m_indices.size()) return {};
    return std::span<const int>(m_indices).subspan(item.firstIndex, item.indexCount);
}

const DrawItem* DrawList::Find(const Graphic& graphic) const {
    for (const auto& item : m_items) {
        if (item.graphic == &graphic) return &item;
    }
    return nullptr;
}

void DrawList::Clear() {
    m_items.clear();
    m_vertices.clear();
    m_indices.clear();
}

DrawItem& DrawList::Add() { return m_items.emplace_back(); }

}  // namespace engine::ui
