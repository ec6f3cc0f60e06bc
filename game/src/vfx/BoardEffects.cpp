#include "game/vfx/BoardEffects.h"

#include <string>
#include <utility>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/board/GridCell.h"
#include "game/board/MergeGrid.h"
#include "game/vfx/MeshRendererColorFlasher.h"
#include "game/vfx/PoolableParticleSystem.h"
#include "game/vfx/PoolableParticleSystemStopTrigger.h"
#include "qmodules/pool/ObjectPool.h"

namespace game {
namespace {

using engine::Color;

constexpr float MERGE_GLOW_SECONDS = 0.4f;
using engine::ParticleSystemSettings;

// A short one-shot emission: everything comes out in bursts at the start.
ParticleSystemSettings OneShot(int count, int maxParticles) {
    ParticleSystemSettings settings;
    settings.duration = 0.05f;
    settings.playOnEnable = false;
    settings.bursts = {{0.0f, count}};
    settings.maxParticles = maxParticles;
    return settings;
}

engine::Sprite Picture(const char* emoji) { return engine::Sprite::Emoji(emoji); }

// Particles that leave a cell all at once and shrink or swell as they go: the shape of the
// sparkles and of both halves of a reveal.
struct Puff {
    int count;
    int maxParticles;
    float lifetimeMin, lifetimeMax;
    float speedMin, speedMax;
    float radius;
    float sizeMin, sizeMax;
    float startSizeFactor, endSizeFactor;
    const char* emoji;
};

ParticleSystemSettings PuffOf(const Puff& puff) {
    ParticleSystemSettings settings = OneShot(puff.count, puff.maxParticles);
    settings.lifetimeMin = puff.lifetimeMin;
    settings.lifetimeMax = puff.lifetimeMax;
    settings.speedMin = puff.speedMin;
    settings.speedMax = puff.speedMax;
    settings.radius = puff.radius;
    settings.sizeMin = puff.sizeMin;
    settings.sizeMax = puff.sizeMax;
    settings.startSizeFactor = puff.startSizeFactor;
    settings.endSizeFactor = puff.endSizeFactor;
    settings.sprite = Picture(puff.emoji);
    return settings;
}

// Sparkles fly out of the merged pair and fall a little; they live longest, so their stop ends
// the effect.
ParticleSystemSettings MergeSparkles() {
    ParticleSystemSettings settings = PuffOf({12, 16, 0.5f, 0.75f, 3.0f, 4.5f, 0.15f, 0.3f, 0.45f, 1.0f, 0.35f, "✨"});
    settings.spinMin = -180.0f;
    settings.spinMax = 180.0f;
    settings.gravity = {0.0f, -2.5f};
    settings.drag = 4.0f;
    return settings;
}

// Warm confetti squares: flat, so they come from the atlas's white cell.
ParticleSystemSettings MergeConfetti() {
    ParticleSystemSettings settings = OneShot(18, 24);
    settings.lifetimeMin = 0.45f;
    settings.lifetimeMax = 0.7f;
    settings.speedMin = 3.0f;
    settings.speedMax = 5.0f;
    settings.direction = 90.0f;
    settings.spread = 300.0f;
    settings.sizeMin = 0.09f;
    settings.sizeMax = 0.15f;
    settings.spinMin = 360.0f;
    settings.spinMax = 720.0f;
    settings.gravity = {0.0f, -7.0f};
    settings.drag = 2.5f;
    settings.startColor = Color::FromRgb(0xFFB347);
    settings.startColorB = Color::FromRgb(0xFF6F91);
    settings.lifeColorEnd = {1.0f, 1.0f, 1.0f, 0.2f};
    settings.endSizeFactor = 0.6f;
    return settings;
}

// The pop: one soft disc that swells and fades behind the new item.
ParticleSystemSettings MergePop() {
    ParticleSystemSettings settings = OneShot(1, 1);
    settings.lifetimeMin = settings.lifetimeMax = 0.28f;
    settings.speedMin = settings.speedMax = 0.0f;
    settings.sizeMin = settings.sizeMax = 1.0f;
    settings.startSizeFactor = 0.55f;
    settings.endSizeFactor = 1.35f;
    settings.lifeColorStart = {1.0f, 0.97f, 0.88f, 0.6f};
    settings.lifeColorEnd = {1.0f, 0.97f, 0.88f, 0.0f};
    settings.sprite = Picture("⚪");
    return settings;
}

// Dust puffs off the cell's edges as its cover lifts.
ParticleSystemSettings RevealDust() {
    ParticleSystemSettings settings = PuffOf({7, 8, 0.45f, 0.65f, 0.3f, 0.8f, 0.3f, 0.26f, 0.36f, 0.6f, 1.25f, "⚪"});
    settings.drag = 2.0f;
    settings.startColor = Color::FromRgb(0xFFE9CC);
    settings.startColorB = Color::FromRgb(0xF3D3A8);
    settings.lifeColorStart = {1.0f, 1.0f, 1.0f, 0.7f};
    return settings;
}

// A few glints among the dust.
ParticleSystemSettings RevealGlint() {
    return PuffOf({3, 4, 0.3f, 0.45f, 0.2f, 0.5f, 0.28f, 0.16f, 0.24f, 0.4f, 1.0f, "✨"});
}

// An effect object: the root's system ends the effect; the others play beside it.
void BuildEffect(engine::SceneObject& root, ParticleSystemSettings rootSystem,
                 std::initializer_list<std::pair<const char*, ParticleSystemSettings>> others) {
    for (const auto& [name, settings] : others) {
        auto& child = root.CreateChild(name);
        child.AddComponent<engine::ParticleSystem>(settings).SetSortingOrder(EFFECT_SORTING_ORDER);
    }
    root.AddComponent<engine::ParticleSystem>(std::move(rootSystem)).SetSortingOrder(EFFECT_SORTING_ORDER + 1);
    auto& trigger = root.AddComponent<PoolableParticleSystemStopTrigger>();
    root.AddComponent<PoolableParticleSystem>(&trigger);
}

}  // namespace

void RegisterBoardEffectTemplates() {
    auto& templates = engine::TemplateRegistry::Instance();
    templates.Register(std::string(MERGE_BURST_TEMPLATE), [](engine::SceneObject& root) {
        BuildEffect(root, MergeSparkles(), {{"Pop", MergePop()}, {"Confetti", MergeConfetti()}});
    });
    templates.Register(std::string(CELL_REVEAL_TEMPLATE), [](engine::SceneObject& root) {
        BuildEffect(root, RevealDust(), {{"Glint", RevealGlint()}});
    });
}

BoardEffects::BoardEffects(engine::Ref<MergeGrid> grid, engine::Ref<engine::Transform> effectsParent)
    : _grid(std::move(grid)), _effectsParent(std::move(effectsParent)) {}

engine::TemplateId BoardEffects::TemplateOf(BoardEffect effect) {
    const std::string_view name = effect == BoardEffect::MergeBurst ? MERGE_BURST_TEMPLATE : CELL_REVEAL_TEMPLATE;
    return engine::TemplateRegistry::Instance().Find(name).value_or(engine::TemplateId{});
}

bool BoardEffects::PlayAtCell(BoardEffect effect, engine::Vec2Int cell) {
    MergeGrid* grid = _grid.Get();
    GridCell* gridCell = grid != nullptr ? grid->CellAt(cell.x, cell.y) : nullptr;
    if (gridCell == nullptr) return false;
    if (effect == BoardEffect::MergeBurst) {
        // The cell glows warm for a moment under the new item.
        if (auto* flasher = gridCell->GetComponent<MeshRendererColorFlasher>()) {
            flasher->Flash(engine::Color::White(), engine::Color::FromRgb(0xFFD27A), MERGE_GLOW_SECONDS);
        }
    }
    return PlayAt(effect, gridCell->GetTransform().Position());
}

bool BoardEffects::PlayAt(BoardEffect effect, engine::Vec3 worldPosition) {
    return Play(TemplateOf(effect), worldPosition) != nullptr;
}

PoolableParticleSystem* BoardEffects::Play(engine::TemplateId effectTemplate, engine::Vec3 worldPosition) {
    if (!effectTemplate.IsValid()) return nullptr;
    auto* effect =
        qmodules::objectmanager::ObjectPool::Get<PoolableParticleSystem>(effectTemplate, _effectsParent.Get(), false);
    if (effect == nullptr) return nullptr;
    effect->Play(worldPosition);
    return effect;
}

}  // namespace game
