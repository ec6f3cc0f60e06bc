/*
 * Keeps template builders under a name and an id, and builds object trees from them. One map leads
 * from name to id and the other from id to name and builder; Register and Clear change both
 * together. The Instantiate overloads lead to Build, which runs the builder on a fresh root and
 * holds activation back until the root has its parent and position. Callers get null for an
 * unknown template or a failed builder.
 */
#include "engine/scene/TemplateRegistry.h"

#include <optional>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "scene/Lifecycle.h"

namespace engine {

TemplateRegistry& TemplateRegistry::Instance() { return Context::Current().Templates(); }

TemplateId TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
    if (auto existing = m_byName.find(name); existing != m_byName.end()) {
        // A name registered again keeps its id, so ids already handed out lead to the new builder.
        m_entries[existing->second].builder = std::move(builder);
        return existing->second;
    }
    // Clear does not rewind this counter, so an id from before it cannot match a template
    // registered later.
    const TemplateId id{++m_lastId};
    // The name is copied here and moved only in the next line; swapped, the lookup map would get a
    // moved-from key.
    m_byName.emplace(name, id);
    m_entries.emplace(id, Entry{std::move(name), std::move(builder)});
    return id;
}

std::optional<TemplateId> TemplateRegistry::Find(std::string_view name) const {
    auto found = m_byName.find(std::string(name));
    if (found == m_byName.end()) return std::nullopt;
    return found->second;
}

bool TemplateRegistry::Contains(TemplateId id) const { return m_entries.contains(id); }

const std::string& TemplateRegistry::NameOf(TemplateId id) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    auto found = m_entries.find(id);
    return found != m_entries.end() ? found->second.name : none;
}

const TemplateBuilder* TemplateRegistry::BuilderOf(TemplateId id) const {
    auto found = m_entries.find(id);
    return found != m_entries.end() ? &found->second.builder : nullptr;
}

void TemplateRegistry::Clear() {
    m_entries.clear();
    m_byName.clear();
}

namespace {

SceneObject* Build(TemplateId id, Transform* parent, bool worldPositionStays, std::optional<Vec3> position) {
    auto& registry = TemplateRegistry::Instance();
    const TemplateBuilder* found = registry.BuilderOf(id);
    if (found == nullptr) {
        log::Error("cannot instantiate template #{}: no such template", id.value);
        return nullptr;
    }
    // A copy: the builder may register templates and so move the registry's entries.
    TemplateBuilder builder = *found;
    const std::string name = registry.NameOf(id);

    // Awake and OnEnable wait until the instance is complete and in its place.
    detail::ActivationBatch batch;
    // The root is created in the parent's scene, but the builder runs before it is attached and so
    // sees it without a parent.
    Scene& scene = parent != nullptr ? parent->Object().GetScene() : SceneManager::Instance().TargetScene();
    SceneObject& root = scene.CreateObject(name);
    const std::string failure = detail::Lifecycle::InvokeBuilder([&] { builder(root); });
    if (!failure.empty()) {
        log::Error("template '{}' failed to build: {}", name, failure);
        // A half-built instance is removed whole, unlike a failed scene load, which keeps what was
        // built.
        detail::Lifecycle::DestroyNow(root);
        return nullptr;
    }
    if (parent != nullptr) root.SetParent(&parent->Object(), worldPositionStays);
    // The position is in world space and so must follow the parenting: under an unrotated,
    // unscaled parent at x 10, a position of x 12 is stored as local 2. Set earlier, 12 would be
    // kept as the local value and the object would end up at 22.
    if (position) root.GetTransform().SetPosition(*position);
    return &root;
}

}  // namespace

SceneObject* Instantiate(TemplateId id, Transform* parent, bool worldPositionStays) {
    return Build(id, parent, worldPositionStays, std::nullopt);
}

SceneObject* Instantiate(TemplateId id, Transform* parent, Vec3 position) { return Build(id, parent, false, position); }

SceneObject* Instantiate(std::string_view name, Transform* parent, bool worldPositionStays) {
    auto id = TemplateRegistry::Instance().Find(name);
    // An unknown name gives null without a log entry, whereas an unknown id is logged in Build.
    return id ? Instantiate(*id, parent, worldPositionStays) : nullptr;
}

SceneObject* Instantiate(std::string_view name, Transform* parent, Vec3 position) {
    auto id = TemplateRegistry::Instance().Find(name);
    return id ? Instantiate(*id, parent, position) : nullptr;
}

}  // namespace engine
