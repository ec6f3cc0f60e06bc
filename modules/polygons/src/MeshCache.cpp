/*
 * Lets polygons with equal keys share one generated mesh. AddMesh moves an owner from its previous
 * key to the new one and returns the stored mesh or has MeshGenerator::FillMesh build it; when the
 * last owner leaves an entry, its storage goes to a list of spares that GetData draws on. Callers
 * hold meshes through shared pointers, so an entry can leave the cache while its picture is still
 * in use.
 */
#include "qmodules/polygons/MeshCache.h"

#include <utility>

#include "engine/time/Time.h"

namespace qmodules::polygons {

MeshCache& MeshCache::Shared() {
    static MeshCache cache;
    return cache;
}

std::shared_ptr<const CustomVertexHelper> MeshCache::AddMesh(MeshOwner owner,
                                                             const std::optional<MeshGenerator::Key>& previousKey,
                                                             const MeshGenerator::Key& key) {
    // Releasing the old key first lets its storage serve the new mesh, provided nobody else still
    // holds it. With an unchanged key the owner stays registered.
    if (previousKey && !(*previousKey == key)) RemoveUnusedFromCache(owner, *previousKey);
    while (m_cache.size() > m_maxCacheSize) RemoveOutdatedMesh();

    const double now = engine::Time::RealTime();
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        it->second.owners.insert(owner);
        it->second.lastUsedTime = now;
        return it->second.vertexHelper;
    }

    CachedData data = GetData();
    data.lastUsedTime = now;
    data.owners.insert(owner);
    data.order = m_nextOrder++;
    try {
        MeshGenerator::FillMesh(key, *data.vertexHelper);
    } catch (...) {
        // The key never made it into the cache; its storage goes back to the spares.
        data.owners.clear();
        AddUnusedDataToCache(std::move(data));
        throw;
    }
    // Taken before the move, which leaves `data` without its pointer.
    std::shared_ptr<const CustomVertexHelper> helper = data.vertexHelper;
    m_cache.emplace(key, std::move(data));
    return helper;
}

void MeshCache::RemoveUnusedFromCache(MeshOwner owner, const MeshGenerator::Key& key) {
    auto it = m_cache.find(key);
    // A key that was evicted in the meantime is unknown here, so releasing it does nothing.
    if (it == m_cache.end()) return;
    it->second.owners.erase(owner);
    if (!it->second.owners.empty()) return;
    CachedData data = std::move(it->second);
    m_cache.erase(it);
    AddUnusedDataToCache(std::move(data));
}

std::size_t MeshCache::OwnerCount(const MeshGenerator::Key& key) const {
    auto it = m_cache.find(key);
    return it == m_cache.end() ? 0 : it->second.owners.size();
}

void MeshCache::RemoveOutdatedMesh() {
    auto victim = m_cache.end();
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (victim == m_cache.end()) {
            victim = it;
            continue;
        }
        const CachedData& a = it->second;
        const CachedData& b = victim->second;
        const bool fewerOwners = a.owners.size() < b.owners.size();
        const bool sameOwners = a.owners.size() == b.owners.size();
        const bool older = a.lastUsedTime < b.lastUsedTime;
        const bool sameTime = a.lastUsedTime == b.lastUsedTime;
        // Fewest owners goes first, then the longest unused, then the latest created. Among 2
        // owners at time 1, 1 owner at time 5 and 1 owner at time 3, the third is dropped.
        if (fewerOwners || (sameOwners && (older || (sameTime && a.order > b.order)))) victim = it;
    }
    // Dropped rather than kept as a spare: an owner may still be drawing it.
    if (victim != m_cache.end()) m_cache.erase(victim);
}

MeshCache::CachedData MeshCache::GetData() {
    while (!m_unusedDataCache.empty()) {
        CachedData data = std::move(m_unusedDataCache.front());
        m_unusedDataCache.pop_front();
        // A spare still held outside the cache is someone's picture; rebuilding it would change it.
        if (data.vertexHelper && data.vertexHelper.use_count() == 1) {
            data.vertexHelper->Clear();
            data.owners.clear();
            return data;
        }
    }
    return CachedData{std::make_shared<CustomVertexHelper>(), {}, 0.0, 0};
}

void MeshCache::AddUnusedDataToCache(CachedData data) {
    // When the list is full the data is dropped, and its mesh lives on only while someone still
    // holds it.
    if (m_unusedDataCache.size() <= m_maxHelperCacheSize) m_unusedDataCache.push_back(std::move(data));
}

}  // namespace qmodules::polygons
