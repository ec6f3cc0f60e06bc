#pragma once
// The engine's systems for one run, in one object that owns them.
//
//     engine::Context context;                        // a test's own engine
//     engine::Context::Scope current(context);        // current until the scope ends
//     engine::Context::Current().Scenes().LoadScene("Game");
//
// Choices made here:
// - One context is current at a time, kept as one pointer, as immediate-mode interface
//   libraries keep theirs. The systems' static accessors (`SceneManager::Instance()` and the
//   like) forward to the current context, so code reaching a system that way keeps working.
// - While no context has been made current, the process's own context is used: made at first
//   use and never destroyed, since components deleted at process exit still reach it.
// - A fresh start is a new context: destroying one tears its scenes down first (their
//   components' disable and destroy call-backs still reach every system of that context), then
//   the systems parked in it with `Emplace`, newest first, then the engine's own. `Renew` does
//   the same to a context that must stay where it is (an application's), and builds it again.
// - The context holds input, the clock, the device's description (`Platform`), the
//   application's notifications, the enabled cameras, the interface's state and the text
//   measurer, as well as the bigger systems below. The main thread's inbox is the one piece of
//   engine state that is not in it: other threads post there without knowing any context, and
//   may still do so while one ends.
// - Systems above the engine (a module's process state) park in the context with `Emplace`
//   instead of becoming singletons of their own; they end with the context.

#include <cassert>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class SceneManager;
class TemplateRegistry;
class RoutineScheduler;
namespace tween {
class TweenManager;
}
namespace ui {
class ITextMeasurer;
}
namespace detail {
class ComponentLoop;
struct ContextState;
struct TimeState;
}  // namespace detail

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// The context in use: the innermost one made current, else the process's own.
    static Context& Current() {
        Context* current = s_current;
        return current != nullptr ? *current : Process();
    }

    /// Makes a context current for its lifetime and puts the previous one back after.
    class Scope {
    public:
        explicit Scope(Context& context) : m_previous(std::exchange(s_current, &context)) {}
        ~Scope() { s_current = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context* m_previous;
    };

    SceneManager& Scenes() { return *m_scenes; }
    TemplateRegistry& Templates() { return *m_templates; }
    RoutineScheduler& Routines() { return *m_routines; }
    tween::TweenManager& Tweens() { return *m_tweens; }
    detail::ComponentLoop& Components() { return *m_components; }
    /// The clock that `Time` reads.
    detail::TimeState& Clock() { return *m_time; }
    /// The smaller systems' state, for their own files (`Input`, `Platform`, the interface...).
    detail::ContextState& State() { return *m_state; }

    /// The text measurer the interface lays out with; nullptr: the estimate.
    ui::ITextMeasurer* TextMeasurer() const;
    void SetTextMeasurer(ui::ITextMeasurer* measurer);

    /// Ends everything this context holds, as its destructor would, and builds it again: a fresh
    /// start for a context that stays in place. The text measurer is kept, since the window that
    /// set it outlives the renewal. Call it outside the frame loop.
    void Renew();

    /// Parks a system of type T in this context; it ends with the context, in reverse order of
    /// parking. Parking a type again replaces (and ends) the earlier one.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        Remove<T>();
        auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T& value = holder->value;
        m_parked.push_back({std::type_index(typeid(T)), std::move(holder)});
        return value;
    }

    /// The system of type T parked here, or nullptr.
    template <class T>
    T* Find() {
        for (auto& entry : m_parked) {
            if (entry.type == std::type_index(typeid(T))) return &static_cast<Holder<T>&>(*entry.holder).value;
        }
        return nullptr;
    }

    /// Ends the system of type T parked here, if any.
    template <class T>
    void Remove() {
        for (auto it = m_parked.begin(); it != m_parked.end(); ++it) {
            if (it->type == std::type_index(typeid(T))) {
                auto holder = std::move(it->holder);
                m_parked.erase(it);
                return;  // `holder` ends the system after the list no longer names it
            }
        }
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    struct Parked {
        std::type_index type;
        std::unique_ptr<HolderBase> holder;
    };

    static Context& Process();
    void Build();
    void TearDown();

    static inline Context* s_current = nullptr;

    // Declared in the order they are made; `TearDown` ends them explicitly, in reverse.
    std::unique_ptr<detail::TimeState> m_time;
    std::unique_ptr<detail::ContextState> m_state;
    std::unique_ptr<detail::ComponentLoop> m_components;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<tween::TweenManager> m_tweens;
    std::unique_ptr<TemplateRegistry> m_templates;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<Parked> m_parked;
};

}  // namespace engine
