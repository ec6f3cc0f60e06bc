#pragma once
// What an object kept by the instance locator is told.

namespace qmodules::objectmanager {

/// An object of which `InstanceLocator` keeps at most one per type.
class IUniqueInstance {
public:
    virtual ~IUniqueInstance() = default;

    /// When the locator has made it (not when one is registered from outside).
    virtual void OnCreated() = 0;
    /// When the locator lets it go; the object itself is not destroyed by that.
    virtual void OnDestroyed() = 0;
};

}  // namespace qmodules::objectmanager
