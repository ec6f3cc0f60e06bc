#include "qmodules/pool/InstanceLocator.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"

namespace qmodules::objectmanager {
namespace {

constexpr std::size_t INITIAL_ROOM = 10;

struct Entry {
    IUniqueInstance* instance = nullptr;
    // Set for component instances, which the scene owns; the locator only watches them.
    engine::Ref<engine::Component> component;
    bool isComponent = false;
    // Set for plain instances the locator made.
    std::unique_ptr<IUniqueInstance> owned;
};

struct LocatorState {
    LocatorState() {
        uniqueInstancesTemplates.reserve(INITIAL_ROOM);
        uniqueInstances.reserve(INITIAL_ROOM);
    }
    std::unordered_map<std::type_index, engine::TemplateId> uniqueInstancesTemplates;
    std::unordered_map<std::type_index, Entry> uniqueInstances;
};

// The state belongs to the engine context of the run, so a new run (or a test) starts empty.
LocatorState& State() {
    engine::Context& context = engine::Context::Current();
    if (auto* state = context.Find<LocatorState>()) return *state;
    return context.Emplace<LocatorState>();
}

bool IsGone(const Entry& entry) {
    if (!entry.isComponent) return false;
    const engine::Component* component = entry.component.Get();
    return component == nullptr || component->IsMarkedForDestruction();
}

}  // namespace

IUniqueInstance* InstanceLocator::Find(std::type_index type) {
    auto& instances = State().uniqueInstances;
    auto it = instances.find(type);
    if (it == instances.end()) return nullptr;
    // A component destroyed by someone else (its scene unloaded, say) is no instance any more.
    if (IsGone(it->second)) {
        instances.erase(it);
        return nullptr;
    }
    return it->second.instance;
}

bool InstanceLocator::HasTemplate(std::type_index type) { return State().uniqueInstancesTemplates.contains(type); }

std::string InstanceLocator::ShortTypeName(std::type_index type) {
    std::string name = type.name();
    int status = 0;
    if (char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status); demangled != nullptr) {
        if (status == 0) name = demangled;
        std::free(demangled);
    }
    // Namespaces of the type go; those inside template arguments stay.
    std::size_t cut = 0;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

bool InstanceLocator::RegisterTemplate(std::type_index type, engine::TemplateId pTemplate) {
    return State().uniqueInstancesTemplates.try_emplace(type, pTemplate).second;
}

bool InstanceLocator::UnregisterTemplate(std::type_index type) {
    return State().uniqueInstancesTemplates.erase(type) > 0;
}

engine::SceneObject* InstanceLocator::InstantiateTemplate(std::type_index type) {
    auto& templates = State().uniqueInstancesTemplates;
    auto it = templates.find(type);
    if (it == templates.end()) return nullptr;
    engine::SceneObject* root = engine::Instantiate(it->second);
    if (root == nullptr) {
        engine::log::Error("InstanceLocator: the template of {} cannot be instantiated", ShortTypeName(type));
        return nullptr;
    }
    // Nothing else owns it: it lives until someone destroys it, whatever scene comes.
    engine::DontDestroyOnLoad(*root);
    return root;
}

void InstanceLocator::DiscardTemplateInstance(engine::SceneObject& root, std::type_index type) {
    engine::log::Error("InstanceLocator: the template of {} has no such component", ShortTypeName(type));
    engine::Destroy(root);
}

engine::SceneObject& InstanceLocator::NewPersistentObject(const std::string& name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    engine::DontDestroyOnLoad(object);
    return object;
}

void InstanceLocator::Store(std::type_index type, IUniqueInstance* instance, engine::Ref<engine::Component> component,
                            std::unique_ptr<IUniqueInstance> owned) {
    Entry entry;
    entry.instance = instance;
    entry.isComponent = component.Get() != nullptr;
    entry.component = std::move(component);
    entry.owned = std::move(owned);
    State().uniqueInstances.insert_or_assign(type, std::move(entry));
}

bool InstanceLocator::DestroyInstance(std::type_index type) {
    auto& instances = State().uniqueInstances;
    auto it = instances.find(type);
    if (it == instances.end()) return false;
    Entry entry = std::move(it->second);
    instances.erase(it);
    if (!IsGone(entry)) entry.instance->OnDestroyed();
    return true;
}

void InstanceLocator::Clear() {
    auto& state = State();
    // Taken out first, so an OnDestroyed that asks the locator again finds it empty.
    auto instances = std::move(state.uniqueInstances);
    state.uniqueInstances.clear();
    state.uniqueInstancesTemplates.clear();
    for (auto& [type, entry] : instances) {
        if (!IsGone(entry)) entry.instance->OnDestroyed();
    }
}

}  // namespace qmodules::objectmanager
