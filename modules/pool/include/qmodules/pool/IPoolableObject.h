#pragma once
// What every pooled object is told as it moves between its user and its pool.

namespace qmodules::objectmanager {

/// The life of a pooled object: made once (`OnCreated`), then handed out (`OnInstantiated`) and
/// returned (`OnBeforeRecycle`, stored, `OnAfterRecycle`) as often as it is used.
class IPoolableObject {
public:
    virtual ~IPoolableObject() = default;

    /// Once, right after the object was made.
    virtual void OnCreated() = 0;
    /// Each time it is handed out.
    virtual void OnInstantiated() = 0;
    /// Each time it is returned, before it is stored.
    virtual void OnBeforeRecycle() = 0;
    /// Each time it is returned, after it is stored.
    virtual void OnAfterRecycle() = 0;
};

}  // namespace qmodules::objectmanager
