#pragma once
// TSingleton<T>: the lazily created service object. A service derives as
// `class AdsManager : public TSingleton<AdsManager>` and overrides Init() for its set-up.
//
// The object is stored before Init() runs, so an Init() that reaches Instance() gets the same
// object instead of creating a second one. Dispose() destroys the object; the next access builds
// and initialises a fresh one. Dispose() deletes `this`: call it last, and hold no reference to
// the old object across it. Main thread only: no lock is taken.
#include <memory>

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
    static bool HasInstance() { return _instance != nullptr; }

    // --- lifetime ---
    // Set-up of the service; empty here.
    virtual void Init() {}
    // Forgets (destroys) the single object; on an object that is not the current one, nothing.
    virtual void Dispose();

protected:
    TSingleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

template <class T> T& TSingleton<T>::GetInstance() {
    if (!_instance) {
        _instance.reset(new T());
        try {
            _instance->Init();
        } catch (...) {
            // A half set-up service must not be handed out later; the next access retries.
            _instance.reset();
            throw;
        }
    }
    return *_instance;
}

template <class T> void TSingleton<T>::Dispose() {
    if (_instance && static_cast<TSingleton*>(_instance.get()) == this)
        _instance.reset();
}

} // namespace Kestrel::Framework::Utility
