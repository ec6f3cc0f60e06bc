#pragma once
// A registry of at most one instance per type, made on demand.

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateId.h"
#include "qmodules/pool/IUniqueInstance.h"

namespace qmodules::objectmanager {

/// Keeps one `IUniqueInstance` per type. `Get` makes the instance when there is none:
///
/// - a plain class is made with `new` and owned by the locator until it lets it go;
/// - a component type with a registered template is an instance of that template, and one
///   without is a new object named after the type with the component added. Either object is
///   kept across scene loads, since nothing else owns it; the locator only observes it, so a
///   component instance destroyed by someone else is replaced by the next `Get`.
///
/// Instances registered from outside stay their owner's. The registry lives in the current engine
/// context, so it ends with the run. Main thread only.
class InstanceLocator {
public:
    /// The instance of T, made (then `OnCreated`) when there is none. Null only when a
    /// registered template cannot be built or has no T.
    template <std::derived_from<IUniqueInstance> T>
    static T* Get() {
        if (IUniqueInstance* found = Find(typeid(T))) return dynamic_cast<T*>(found);
        T* made = nullptr;
        if constexpr (std::derived_from<T, engine::Component>) {
            engine::SceneObject* root = InstantiateTemplate(typeid(T));
            if (root != nullptr) {
                made = root->GetComponentInChildren<T>(true);
                if (made == nullptr) DiscardTemplateInstance(*root, typeid(T));
            } else if (!HasTemplate(typeid(T))) {
                made = &NewPersistentObject(ShortTypeName(typeid(T))).template AddComponent<T>();
            }
            if (made == nullptr) return nullptr;
            Store(typeid(T), made, engine::Ref<engine::Component>(made), nullptr);
        } else {
            auto owned = std::make_unique<T>();
            made = owned.get();
            Store(typeid(T), made, {}, std::move(owned));
        }
        made->OnCreated();
        return made;
    }

    /// Registers the template that `Get` instantiates for T; false (the old one kept) when T has
    /// one already.
    template <std::derived_from<IUniqueInstance> T>
    requires std::derived_from<T, engine::Component>
    static bool RegisterTemplate(engine::TemplateId pTemplate) { return RegisterTemplate(typeid(T), pTemplate); }
    /// Whether a template of T was removed.
    template <typename T>
    static bool UnregisterTemplate() {
        return UnregisterTemplate(typeid(T));
    }

    /// Registers an instance made elsewhere under T, or under its own dynamic type when
    /// useDerivedType; false (the first kept) when that type has one already. No `OnCreated`.
    template <std::derived_from<IUniqueInstance> T>
    static bool RegisterInstance(T* instance, bool useDerivedType = false) {
        if (instance == nullptr) return false;
        const std::type_index type = useDerivedType ? std::type_index(typeid(*instance)) : std::type_index(typeid(T));
        if (Find(type) != nullptr) return false;
        engine::Ref<engine::Component> component;
        if constexpr (std::derived_from<T, engine::Component>) component = instance;
        Store(type, instance, component, nullptr);
        return true;
    }

    /// Lets the instance of T (or of the type) go: `OnDestroyed`, then unregistered. True when
    /// there was one. A component's object is not destroyed.
    template <typename T>
    static bool DestroyInstance() {
        return DestroyInstance(typeid(T));
    }
    static bool DestroyInstance(std::type_index type);

    /// `OnDestroyed` on every instance, then both maps emptied.
    static void Clear();

    /// The registered instance of the type, if it still exists.
    static IUniqueInstance* Find(std::type_index type);
    static bool HasTemplate(std::type_index type);
    /// The type's name without its namespaces ("game::SoundBank" → "SoundBank").
    static std::string ShortTypeName(std::type_index type);

private:
    static bool RegisterTemplate(std::type_index type, engine::TemplateId pTemplate);
    static bool UnregisterTemplate(std::type_index type);
    static engine::SceneObject* InstantiateTemplate(std::type_index type);
    static void DiscardTemplateInstance(engine::SceneObject& root, std::type_index type);
    static engine::SceneObject& NewPersistentObject(const std::string& name);
    static void Store(std::type_index type, IUniqueInstance* instance, engine::Ref<engine::Component> component,
                      std::unique_ptr<IUniqueInstance> owned);
};

}  // namespace qmodules::objectmanager
