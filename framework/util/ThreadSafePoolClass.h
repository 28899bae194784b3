#pragma once
// ThreadSafePoolClass<T>: the free list of one kind of record that is made on one thread and
// given back on another (a worker fills it, the main thread recycles it). Same contract as
// TEventArgs, but any thread may call it, and the oldest idle record is handed out first.
//
// Ownership: AutoCreate() hands the record out as a unique_ptr and Recycle() takes it back; the
// free list owns idle records. The free list has no size limit. Its first use, on whichever
// thread, registers ClearPool with TPoolClassMgr.
#include "framework/util/ConcurrentQueue.h"
#include "framework/util/TPoolClassMgr.h"

#include <memory>

namespace Kestrel::Framework::Utility {

template <class T> class ThreadSafePoolClass {
public:
    // The oldest idle record when there is one, else a new one.
    static std::unique_ptr<T> AutoCreate();
    // Clears the record and keeps it for a later AutoCreate; nullptr is ignored.
    static void Recycle(std::unique_ptr<T> item);
    // Destroys every idle record.
    static void ClearPool() { FreeList().Clear(); }
    // How many idle records the pool holds (a snapshot).
    static int PoolCount() { return FreeList().Count(); }

private:
    struct Pool : ConcurrentQueue<std::unique_ptr<T>> {
        Pool() { TPoolClassMgr::Instance().RegisterClearFunction(&ThreadSafePoolClass::ClearPool); }
    };
    // The type's free list; its set-up is thread-safe (a function-local static).
    static Pool& FreeList() {
        static Pool _FreeList;
        return _FreeList;
    }
};

template <class T> std::unique_ptr<T> ThreadSafePoolClass<T>::AutoCreate() {
    std::unique_ptr<T> item;
    if (FreeList().TryDequeue(item))
        return item;
    return std::make_unique<T>();
}

template <class T> void ThreadSafePoolClass<T>::Recycle(std::unique_ptr<T> item) {
    if (!item)
        return;
    item->Clear();
    FreeList().Enqueue(std::move(item));
}

} // namespace Kestrel::Framework::Utility
