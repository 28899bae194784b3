#pragma once
// TSingleton<T>: the lazily created service object. A service derives as
// `class AdsManager : public TSingleton<AdsManager>` and overrides Init() for its set-up.
//
// The object is stored before Init() runs, so an Init() that reaches Instance() gets the same
// object instead of creating a second one. Dispose() destroys the object; the next access builds
// and initialises a fresh one. Dispose() deletes `this`: call it last, and hold no reference to
// the old object across it.
//
// Services are main-thread objects, but a few (the pool registry) are first reached from a worker
// thread, so creation is race-free without a lock: the object is published with one atomic
// compare-and-swap, and a thread that loses the race deletes its own copy before Init ever runs
// on it. Using or disposing a service from several threads is still the service's own business.
// Whatever exists at program exit is destroyed then.
#include <atomic>

namespace Kestrel::Framework::Utility {

template <class T> class TSingleton {
public:
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;
    virtual ~TSingleton() = default;

    // --- access ---
    // The single object, created and initialised on first use.
    static T& Instance() { return GetInstance(); }
    static T& GetInstance();
    // Whether the object exists right now (does not create it).
    static bool HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

    // --- lifetime ---
    // Set-up of the service; empty here.
    virtual void Init() {}
    // Forgets (destroys) the single object; on an object that is not the current one, nothing.
    virtual void Dispose();

protected:
    TSingleton() = default;

private:
    // Destroys the object left at program exit.
    struct Reaper {
        ~Reaper() { delete _instance.exchange(nullptr); }
    };

    static inline std::atomic<T*> _instance{nullptr};
    static inline Reaper reaper;
};

template <class T> T& TSingleton<T>::GetInstance() {
    if (T* current = _instance.load(std::memory_order_acquire))
        return *current;
    (void)&reaper;
    T* made = new T();
    T* expected = nullptr;
    if (!_instance.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) {
        delete made;
        return *expected;
    }
    try {
        made->Init();
    } catch (...) {
        // A half set-up service must not be handed out later; the next access retries.
        T* stored = made;
        _instance.compare_exchange_strong(stored, nullptr, std::memory_order_acq_rel);
        delete made;
        throw;
    }
    return *made;
}

template <class T> void TSingleton<T>::Dispose() {
    T* current = _instance.load(std::memory_order_acquire);
    if (current == nullptr || static_cast<TSingleton*>(current) != this)
        return;
    if (_instance.compare_exchange_strong(current, nullptr, std::memory_order_acq_rel))
        delete current;
}

} // namespace Kestrel::Framework::Utility
