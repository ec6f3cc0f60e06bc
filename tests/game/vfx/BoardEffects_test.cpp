#include "game/vfx/BoardEffects.h"

#include <gtest/gtest.h>

#include "../board/BoardTestSupport.h"
#include "engine/scene/ParticleSystem.h"
#include "game/vfx/PoolableParticleSystem.h"
#include "qmodules/pool/ObjectPool.h"

namespace game::boardtest {
namespace {

using qmodules::objectmanager::ObjectPool;

class BoardEffectsTest : public BoardTest {
protected:
    void StartBoard(Level& level) {
        RegisterBoardEffectTemplates();
        Start(BoardConfig(level));
        burst = BoardEffects::TemplateOf(BoardEffect::MergeBurst);
        reveal = BoardEffects::TemplateOf(BoardEffect::CellReveal);
        ASSERT_TRUE(burst.IsValid());
        ASSERT_TRUE(reveal.IsValid());
    }
    // Every instance the pool ever made of a template is idle or handed out: it never destroys one.
    static std::size_t Made(engine::TemplateId effect) {
        return ObjectPool::IdleCount(effect) + ObjectPool::InUseCount(effect);
    }
    // The live particles of the playing instances of an effect.
    std::size_t LiveParticles() {
        std::size_t count = 0;
        engine::SceneObject* effects = Grid().Object().FindChild("Effects");
        for (auto* system : effects->GetComponentsInChildren<engine::ParticleSystem>()) {
            count += system->ParticleCount();
        }
        return count;
    }

    engine::TemplateId burst;
    engine::TemplateId reveal;
};

TEST_F(BoardEffectsTest, AMergeBurstsWhereTheResultLandsAndGoesBackToThePoolWhenItsParticlesAreGone) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 0, 0).Put(Bread, 2, 0);
    StartBoard(level);
    DragCell(0, 0, 2, 0);
    Wait(0.1f);
    ASSERT_EQ(IdAt(2, 0), Sandwich);
    ASSERT_EQ(ObjectPool::InUseCount(burst), 1u);
    EXPECT_GT(LiveParticles(), 10u);
    auto* effect = Grid().Object().FindChild("Effects")->GetComponentInChildren<PoolableParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), Cell(2, 0).GetWorldPosition());

    Wait(1.0f);
    EXPECT_EQ(ObjectPool::InUseCount(burst), 0u);
    EXPECT_EQ(ObjectPool::IdleCount(burst), 1u);
    EXPECT_TRUE(effect->IsInPool());
    EXPECT_FALSE(effect->Object().ActiveSelf());
}

TEST_F(BoardEffectsTest, ACellTurningHalfOpenPlaysTheReveal) {
    Level level;
    level.All(Closed, 5, 5).State(Open, 1, 2).State(Open, 2, 2).Put(Bread, 1, 2).Put(Bread, 2, 2);
    StartBoard(level);
    DragCell(1, 2, 2, 2);
    Wait(0.1f);
    // (2, 2)'s closed edge neighbours: above, below and to the right; the left one is open.
    EXPECT_EQ(ObjectPool::InUseCount(reveal), 3u);
    Wait(1.0f);
    EXPECT_EQ(ObjectPool::InUseCount(reveal), 0u);
}

TEST_F(BoardEffectsTest, ThreeHundredMergesMakeOnlyAHandfulOfEffectObjects) {
    Level level;
    level.All(Open, 5, 5);
    StartBoard(level);
    for (int merge = 0; merge < 300; ++merge) {
        ASSERT_NE(Grid().PlaceNewGridElement(Cell(0, 0), Bread), nullptr);
        ASSERT_NE(Grid().PlaceNewGridElement(Cell(2, 0), Bread), nullptr);
        DragCell(0, 0, 2, 0);
        Wait(0.1f);
        ASSERT_EQ(IdAt(2, 0), Sandwich) << "merge " << merge;
        Grid().ConsumeGridElement(Cell(2, 0));
    }
    // A merge every 0.15 s of game time, faster than any player, with bursts of 0.7 s: at most
    // five play at once, and the pool never needs more than that.
    EXPECT_LE(Made(burst), 5u);
    Wait(1.0f);
    EXPECT_EQ(ObjectPool::InUseCount(burst), 0u);
}

TEST_F(BoardEffectsTest, EffectsHandedOutWhenTheirBoardGoesAreNotLeftDangling) {
    Level level;
    level.All(Open, 5, 5).Put(Bread, 0, 0).Put(Bread, 2, 0);
    StartBoard(level);
    DragCell(0, 0, 2, 0);
    Wait(0.1f);
    ASSERT_EQ(ObjectPool::InUseCount(burst), 1u);
    // The scene goes without the level loader (so nothing was returned first).
    engine::SceneManager::Instance().RegisterScene("Empty", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::Instance().LoadScene("Empty"));
    app.RunFrames(1);
    EXPECT_EQ(ObjectPool::InUseCount(burst), 0u);
    ObjectPool::RecycleAll();
    auto* parent = &engine::SceneObject::Create("Elsewhere").GetTransform();
    auto* fresh = ObjectPool::Get<PoolableParticleSystem>(burst, parent);
    ASSERT_NE(fresh, nullptr);
    fresh->Play({0, 0, 0});
    app.RunFrames(60);
    EXPECT_TRUE(fresh->IsInPool());
}

}  // namespace
}  // namespace game::boardtest
