#pragma once
// The one-per-scene component singleton. A component type T derives from Singleton<T>; the
// first such component to wake becomes Instance. A later one, while Instance is another live
// component, destroys its own whole object and does nothing else (its Awake/OnEnable never
// run). A component whose _IsPersistent is set (before it wakes: in the scene builder, or in
// its constructor) keeps its object across scene loads.
//
// Instance is cleared when the registered component is freed, persistent or not: a pointer to
// a freed object would crash its next caller. Destroying a duplicate leaves Instance alone.
//
// InstanceLookup returns Instance, first filling it by searching the loaded scenes (active
// objects) for a T when it is empty; static fronts use it and do nothing when it gives nullptr.
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

template <typename T> class Singleton : public Engine::Component {
public:
    static inline T* Instance = nullptr;
    static T* InstanceLookup() {
        if (Instance == nullptr)
            Instance = Engine::SceneManager::FindObjectOfType<T>();
        return Instance;
    }

    // Set in the scene (before Awake): survive scene loads.
    bool _IsPersistent = false;

protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;

    bool OnBeforeAwake() override {
        T* self = static_cast<T*>(this);
        if (Instance != nullptr && Instance != self) {
            Destroy(gameObject());
            return false;
        }
        Instance = self;
        if (_IsPersistent)
            DontDestroyOnLoad(gameObject());
        return true;
    }
    void OnAfterDestroy() override {
        if (Instance == static_cast<T*>(this))
            Instance = nullptr;
    }
};
