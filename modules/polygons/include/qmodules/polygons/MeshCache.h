#pragma once
// The store of generated meshes that lets every polygon with equal settings share one mesh.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "qmodules/polygons/CustomVertexHelper.h"
#include "qmodules/polygons/MeshGenerator.h"

namespace qmodules::polygons {

/// Meshes by key with their owners, a bounded size, and a queue of spare meshes for reuse.
///
/// A mesh is handed out as a shared pointer: an owner whose entry is evicted while it still draws
/// it keeps a valid mesh, and a spare is only rebuilt once nobody outside the cache holds it.
class MeshCache {
public:
    struct CachedData {
        std::shared_ptr<CustomVertexHelper> vertexHelper;
        std::unordered_set<MeshOwner> owners;
        /// Unscaled seconds since start at the last use.
        double lastUsedTime = 0.0;
        /// Rank of insertion; breaks exact ties when choosing what to evict.
        std::uint64_t order = 0;
    };

    /// Entries beyond this many are evicted before the next mesh is added (so up to one more is held).
    static constexpr std::size_t m_maxCacheSize = 20;
    /// Spares are kept while the queue holds this many or fewer.
    static constexpr std::size_t m_maxHelperCacheSize = 20;

    /// The process-wide cache behind MeshGenerator::AddMesh and RemoveMesh.
    static MeshCache& Shared();

    std::shared_ptr<const CustomVertexHelper> AddMesh(MeshOwner owner,
                                                      const std::optional<MeshGenerator::Key>& previousKey,
                                                      const MeshGenerator::Key& key);
    void RemoveMesh(MeshOwner owner, const MeshGenerator::Key& key) { RemoveUnusedFromCache(owner, key); }
    /// Drops `owner` from the entry of `key`; an entry left without owners goes to the spare queue.
    void RemoveUnusedFromCache(MeshOwner owner, const MeshGenerator::Key& key);

    std::size_t CacheSize() const { return m_cache.size(); }
    std::size_t SpareCount() const { return m_unusedDataCache.size(); }
    bool Contains(const MeshGenerator::Key& key) const { return m_cache.contains(key); }
    /// Owners of the entry of `key`, 0 when it is not cached.
    std::size_t OwnerCount(const MeshGenerator::Key& key) const;

private:
    /// Evicts the entry with the fewest owners, the one used longest ago among them, and on an
    /// exact tie of both the one added later.
    void RemoveOutdatedMesh();
    /// The oldest spare that nobody else holds, emptied, or a new one.
    CachedData GetData();
    void AddUnusedDataToCache(CachedData data);

    std::unordered_map<MeshGenerator::Key, CachedData> m_cache;
    std::deque<CachedData> m_unusedDataCache;
    std::uint64_t m_nextOrder = 0;
};

}  // namespace qmodules::polygons
