/*
 * Drives the mesh cache through requests and releases and checks which meshes are shared, reused
 * or evicted. A request names an owner, the key it used before, if any, and the key it wants now;
 * owners of equal keys get the same mesh. When the last owner leaves, the mesh moves to a queue of
 * spares whose storage later builds may take over. A full cache holds 21 meshes and evicts by
 * number of owners, then by last use, which is why the tests control the global clock. Mesh
 * identity is checked by comparing raw pointers.
 */
#include "qmodules/polygons/MeshCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "PolygonFixtures.h"
#include "engine/time/Time.h"

namespace qmodules::polygons {
namespace {

using namespace fixtures;
using engine::Time;

class MeshCacheTest : public ::testing::Test {
protected:
    // The clock is global, so it is reset on both sides of a test: time advanced in one must not
    // change the eviction order in another.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    /// A distinct rounded panel per number, so every number is its own mesh.
    static MeshGenerator::Key Panel(int number) {
        // Only the last argument depends on the number: 1 gives {101, 50} and 2 gives {102, 50},
        // which is enough to make the keys unequal.
        const auto corners = Rectangle(8, 8, 8, 8);
        return MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), ShadowSettings::WithoutShadow(),
                       corners, {100.0f + static_cast<float>(number), 50});
    }
    // An owner is just a distinct address. The number must stay below 64, the length of the array.
    static MeshOwner Owner(int number) { return &s_owners[number]; }

    MeshCache cache;

private:
    // Static storage keeps the addresses valid after a test ends, which suits the shared cache, as
    // it outlives the fixture.
    static inline int s_owners[64]{};
};

TEST_F(MeshCacheTest, EqualKeysShareOneMeshUntilTheLastOwnerLeaves) {
    const auto a = cache.AddMesh(Owner(0), std::nullopt, Panel(1));
    const auto b = cache.AddMesh(Owner(1), std::nullopt, Panel(1));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_FALSE(a->vertices.empty());
    EXPECT_EQ(cache.CacheSize(), 1u);
    EXPECT_EQ(cache.OwnerCount(Panel(1)), 2u);

    cache.RemoveMesh(Owner(0), Panel(1));
    EXPECT_TRUE(cache.Contains(Panel(1)));
    EXPECT_EQ(cache.OwnerCount(Panel(1)), 1u);
    // Joining while one owner is left returns the mesh already built, so the pointer is unchanged.
    EXPECT_EQ(cache.AddMesh(Owner(2), std::nullopt, Panel(1)).get(), a.get());

    cache.RemoveMesh(Owner(1), Panel(1));
    cache.RemoveMesh(Owner(2), Panel(1));
    EXPECT_FALSE(cache.Contains(Panel(1)));
    EXPECT_EQ(cache.SpareCount(), 1u);
}

TEST_F(MeshCacheTest, ChangingKeyReleasesThePreviousOneAndReusesItsStorage) {
    // Only the raw pointer is kept. Holding the shared pointer would mark the mesh as still in
    // use, and its storage could not be reused below.
    const CustomVertexHelper* first = cache.AddMesh(Owner(0), std::nullopt, Panel(1)).get();
    // Passing the old key releases it before the new mesh is built: Panel(1) loses its only owner,
    // becomes a spare and is taken at once, which leaves no spares.
    const auto second = cache.AddMesh(Owner(0), Panel(1), Panel(2));
    EXPECT_FALSE(cache.Contains(Panel(1)));
    EXPECT_EQ(cache.OwnerCount(Panel(2)), 1u);
    EXPECT_EQ(second.get(), first);  // the released mesh was the spare rebuilt for the new key
    EXPECT_EQ(cache.SpareCount(), 0u);

    // The same key again keeps the owner and the mesh.
    EXPECT_EQ(cache.AddMesh(Owner(0), Panel(2), Panel(2)).get(), first);
    EXPECT_EQ(cache.OwnerCount(Panel(2)), 1u);
}

TEST_F(MeshCacheTest, SpareStillHeldOutsideTheCacheIsNotRebuilt) {
    const auto kept = cache.AddMesh(Owner(0), std::nullopt, Panel(1));
    // A copy of the vertices, taken before the key changes, shows whether the mesh still held here
    // was written over.
    const std::vector<UIVertex> before = kept->vertices;
    const auto next = cache.AddMesh(Owner(0), Panel(1), Panel(2));
    EXPECT_NE(next.get(), kept.get());
    ASSERT_EQ(kept->vertices.size(), before.size());
    EXPECT_EQ(kept->vertices.back().position, before.back().position);
}

TEST_F(MeshCacheTest, SpareQueueHoldsAtMostTwentyOne) {
    // Requests past the 21st each evict one mesh, so 4 of the 25 are gone before the releases
    // start. Releasing those keys changes nothing, and the other 21 become spares.
    for (int i = 0; i < 25; ++i) cache.AddMesh(Owner(i), std::nullopt, Panel(i));
    for (int i = 0; i < 25; ++i) cache.RemoveMesh(Owner(i), Panel(i));
    EXPECT_EQ(cache.CacheSize(), 0u);
    EXPECT_EQ(cache.SpareCount(), 21u);
}

TEST_F(MeshCacheTest, RemovingAnUnknownOwnerOrKeyChangesNothing) {
    cache.AddMesh(Owner(0), std::nullopt, Panel(1));
    // First an owner that never asked for a cached key, then a key that was never cached. Neither
    // may lower the count or produce a spare.
    cache.RemoveMesh(Owner(5), Panel(1));
    cache.RemoveMesh(Owner(0), Panel(9));
    EXPECT_EQ(cache.OwnerCount(Panel(1)), 1u);
    EXPECT_EQ(cache.SpareCount(), 0u);
}

TEST_F(MeshCacheTest, OrderingErrorLeavesTheCacheAsItWas) {
    cache.AddMesh(Owner(0), std::nullopt, Panel(1));
    auto reversed = Rectangle();
    // Reversing the corners makes them run counter-clockwise, which the mesh build rejects with an
    // exception.
    std::reverse(reversed.begin(), reversed.end());
    const auto bad = MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(),
                             ShadowSettings::WithoutShadow(), reversed);
    EXPECT_THROW(cache.AddMesh(Owner(1), std::nullopt, bad), std::invalid_argument);
    EXPECT_EQ(cache.CacheSize(), 1u);
    EXPECT_FALSE(cache.Contains(bad));
    // The storage taken for the failed build is kept for the next mesh.
    EXPECT_EQ(cache.SpareCount(), 1u);
}

struct EvictionCase {
    const char* name;
    bool advanceTime;              // one second between requests, or all in one frame
    std::vector<int> extraOwners;  // panels that gain a second owner
    std::vector<int> touched;      // panels requested again before the 22nd
    // The one panel, by number, that must be missing after the 22nd mesh is added.
    int expectedEvicted;
};

TEST_F(MeshCacheTest, TwentySecondMeshEvictsTheLeastOwnedLeastRecentlyUsed) {
    // With one owner each, the oldest, panel 0, goes. Requesting 0 again leaves 1 as the oldest.
    // Second owners on 0 and 1 make 2 the oldest with a single owner. With the clock standing
    // still all are equal, and the last one added, 20, goes.
    const EvictionCase cases[] = {
        {"oldest goes", true, {}, {}, 0},
        {"a touched panel is no longer the oldest", true, {}, {0}, 1},
        {"a second owner protects the oldest", true, {0, 1}, {}, 2},
        {"same frame: the later of equals goes", false, {}, {}, 20},
    };
    for (const auto& c : cases) {
        MeshCache local;
        Time::Reset();
        // Keeps the meshes alive after eviction. The first 20 entries are in panel order, and
        // later ones do not shift them, so the evicted panel's number also finds its mesh here.
        std::vector<std::shared_ptr<const CustomVertexHelper>> held;
        auto request = [&](int panel) {
            if (c.advanceTime) Time::Advance(1.0f);
            held.push_back(local.AddMesh(Owner(panel), std::nullopt, Panel(panel)));
        };
        // Owners and uses change while the cache holds 20, when a request evicts nothing.
        for (int i = 0; i < 20; ++i) request(i);
        // Numbers from 40 up are not used by the other requests, so each of these is truly a
        // second owner.
        for (int i : c.extraOwners) local.AddMesh(Owner(40 + i), std::nullopt, Panel(i));
        for (int i : c.touched) request(i);
        // Brings the cache to exactly 21, the most it holds without evicting.
        request(20);
        EXPECT_EQ(local.CacheSize(), 21u) << c.name;

        if (c.advanceTime) Time::Advance(1.0f);
        local.AddMesh(Owner(30), std::nullopt, Panel(30));
        EXPECT_EQ(local.CacheSize(), 21u) << c.name;
        EXPECT_TRUE(local.Contains(Panel(30))) << c.name;
        // Checks every earlier panel, so evicting the wrong mesh or more than one fails too.
        for (int i = 0; i < 21; ++i) {
            EXPECT_EQ(local.Contains(Panel(i)), i != c.expectedEvicted) << c.name << ": panel " << i;
        }
        // The owner of the evicted mesh still draws a whole mesh; it is dropped, never recycled.
        EXPECT_FALSE(held[static_cast<std::size_t>(c.expectedEvicted)]->vertices.empty()) << c.name;
        EXPECT_EQ(local.SpareCount(), 0u) << c.name;
    }
}

TEST_F(MeshCacheTest, SharedCacheServesTheStaticInterface) {
    // This cache is shared by the whole process, so both owners are removed again to leave nothing
    // behind for other tests.
    const auto key = Panel(63);
    const auto a = MeshGenerator::AddMesh(Owner(60), std::nullopt, key);
    const auto b = MeshGenerator::AddMesh(Owner(61), std::nullopt, key);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(MeshCache::Shared().OwnerCount(key), 2u);
    MeshGenerator::RemoveMesh(Owner(60), key);
    MeshGenerator::RemoveMesh(Owner(61), key);
    EXPECT_FALSE(MeshCache::Shared().Contains(key));
}

}  // namespace
}  // namespace qmodules::polygons
