#pragma once
// The process-wide UI event bus, keyed by the integer ids of UIEventDefine. A raise delivers
// synchronously to every listener of the id in slot order; a listener that throws is logged
// ("RaiseUIEvent {0} Happen Exception Index:{1}") and the others still get the event; raising
// an id again from one of its own listeners is refused and logged ("循环发送事件{0}"), while
// raising another id nests.
//
// Listeners are comparable delegates: removal takes the first registered listener equal to the
// given one (same object and method, or same function). Registering the same listener twice
// registers it twice. Listeners added during a raise into a slot above the current one are
// called in that raise; removed ones are skipped from then on. A listener object stays alive
// until the outermost raise has returned, so a listener may remove itself while it runs.
//
// The asynchronous entry (RaiseAsyncEvent) is for ONE producer thread at a time: it queues into
// a 256-slot lock-free ring, dropping the event with "Not Free Slot For Event {0}" when full.
// The pump (OnUpdate, ticked once per frame by the engine's frame systems, phase EarlyUpdate,
// order 200, while a manager exists) delivers them on
// the main thread. Everything else is main thread only. The manager must have been created on
// the main thread before a producer thread uses it.
//
// Steady state allocates nothing: raising walks pooled slot arrays in place, and asynchronous
// records are pooled.
#include "engine/core/Delegate.h"
#include "framework/event/AsyncEvent.h"
#include "framework/stl/TPooledList.h"
#include "framework/util/TSingleton.h"
#include "framework/util/ThreadSafeQueue_SPSC.h"

#include <any>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Kestrel::Framework::Event {

class UIEventManager : public Utility::TSingleton<UIEventManager> {
public:
    using Listener = Engine::AnyDelegate;
    static constexpr int AsyncQueueCapacity = 256;

    ~UIEventManager() override;

    // Singleton life: Init registers the pump with the engine's frame systems; Dispose clears
    // every list and forgets the singleton.
    void Init() override;
    void Dispose() override;

    // Registration. The (object, method) form also remembers what to name in the leak check.
    void AddEventListener(int eventType, const Listener& listener);
    template <class T> void AddEventListener(int eventType, T* object, void (T::*method)(const std::any&));
    void RemoveEventListener(int eventType, const Listener& listener);
    template <class T>
    void RemoveEventListener(int eventType, T* object, void (T::*method)(const std::any&)) {
        RemoveEventListener(eventType, Listener(object, method));
    }

    // Raising.
    void RaiseUIEvent(int eventType, const std::any& param = {});
    void RaiseAsyncEvent(int eventType, std::any param = {}); // the one producer thread
    void OnUpdate(float elapseTime);                          // the pump; time is unused

    // Shutdown.
    void Clear();
    void CheckEventListener(); // logs every listener still registered, then clears

    // State, for diagnostics and tests.
    int ListenerCount(int eventType) const;
    int AsyncCount() const { return _asyncQueue.Count(); }

private:
    friend class Utility::TSingleton<UIEventManager>;

    // A registered listener, kept at a stable address while a raise may be running it.
    struct Entry {
        Listener listener;
        const void* code = nullptr;             // the method's machine code, when known
        const std::type_info* target = nullptr; // the listener object's class, when known
    };
    using EntryList = STL::TPooledList<Entry*>;

    UIEventManager();

    void AddEntry(int eventType, Entry* entry);
    void Retire(Entry* entry);
    void FreeRetired();
    static const void* NonVirtualCode(const void* memberPointer, std::size_t size);
    static std::string MethodName(const Entry& entry);

    Utility::ThreadSafeQueue_SPSC<std::unique_ptr<AsyncEvent>> _asyncQueue{AsyncQueueCapacity};
    std::unordered_map<int, EntryList> m_dicUIEventListeners;
    std::vector<int> m_raisingSet; // ids being raised, innermost last; a tiny set
    std::vector<Entry*> m_retired; // removed during a raise, freed when the outermost raise ends
};

template <class T>
void UIEventManager::AddEventListener(int eventType, T* object, void (T::*method)(const std::any&)) {
    if (object == nullptr || method == nullptr)
        return;
    auto* entry = new Entry{Listener(object, method), NonVirtualCode(&method, sizeof method), &typeid(T)};
    AddEntry(eventType, entry);
}

} // namespace Kestrel::Framework::Event
