#pragma once
// Templates: registered builder functions that make a tree of objects, and their instantiation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/TemplateId.h"

namespace engine {

class SceneObject;
class Transform;

/// Code that fills a new root object (named after the template) with components and children:
/// what an authored template would hold. It may place the root; that is the template's own
/// placement.
using TemplateBuilder = std::function<void(SceneObject& root)>;

/// The process-wide table of templates by name and id.
class TemplateRegistry {
public:
    static TemplateRegistry& Instance();

    /// Registers a template. A name registered again gets the new builder and keeps its id.
    TemplateId Register(std::string name, TemplateBuilder builder);
    /// The template of this name, or nothing.
    std::optional<TemplateId> Find(std::string_view name) const;
    bool Contains(TemplateId id) const;
    /// Name of a registered template; empty for an unknown id.
    const std::string& NameOf(TemplateId id) const;
    /// The builder of a template, or nullptr for an unknown id.
    const TemplateBuilder* BuilderOf(TemplateId id) const;

    /// Forgets every template; ids made later are still new.
    void Clear();

private:
    struct Entry {
        std::string name;
        TemplateBuilder builder;
    };

    std::unordered_map<TemplateId, Entry> m_entries;
    std::unordered_map<std::string, TemplateId> m_byName;
    std::uint32_t m_lastId = 0;
};

/// Builds a new instance of a template and answers its root, or nullptr for an unknown id or a
/// builder that failed (logged; nothing of it stays). The root goes under `parent` (else into the
/// scene being built, else the active scene); with worldPositionStays the template's own
/// placement is taken as world values, else as local ones. Its components get `Awake` and
/// `OnEnable` once the whole instance is built and placed.
SceneObject* Instantiate(TemplateId id, Transform* parent = nullptr, bool worldPositionStays = false);
/// The same, with the root's world position set to `position`.
SceneObject* Instantiate(TemplateId id, Transform* parent, Vec3 position);
/// By template name; nullptr (and nothing logged) when no template has that name.
SceneObject* Instantiate(std::string_view name, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(std::string_view name, Transform* parent, Vec3 position);

}  // namespace engine
