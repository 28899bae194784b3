#pragma once
// TEventArgs<T>: the free list of one kind of event record, so that raising an event per frame
// allocates nothing once the pool is warm. T resets itself through Clear() (see IClear).
//
// Ownership: AutoCreate() hands the record out as a unique_ptr; the raiser passes the raw pointer
// as payload and gives the record back with Recycle() once the event is over. The free list owns
// idle records and hands out the most recently recycled first (it is still warm in the cache).
// The free list has no size limit. Its first use registers ClearPool with TPoolClassMgr.
// Main thread only; records that cross threads use ThreadSafePoolClass.
#include "framework/stl/TBetterList.h"
#include "framework/util/TPoolClassMgr.h"

#include <memory>

namespace Kestrel::Framework::Utility {

template <class T> class TEventArgs {
public:
    // A recycled record when one is idle, else a new one.
    static std::unique_ptr<T> AutoCreate();
    // Clears the record and keeps it for the next AutoCreate; nullptr is ignored.
    static void Recycle(std::unique_ptr<T> item);
    // Destroys every idle record.
    static void ClearPool();
    // How many idle records the pool holds.
    static int PoolCount() { return FreeList().items.Count(); }

private:
    struct Pool {
        STL::TBetterList<T*> items;
        Pool() { TPoolClassMgr::Instance().RegisterClearFunction(&TEventArgs::ClearPool); }
        ~Pool() { DeleteAll(); }
        void DeleteAll() {
            while (items.Count() > 0)
                delete items.Pop();
        }
    };
    // The type's free list, set up on first use.
    static Pool& FreeList() {
        static Pool _FreeList;
        return _FreeList;
    }
};

template <class T> std::unique_ptr<T> TEventArgs<T>::AutoCreate() {
    Pool& pool = FreeList();
    if (pool.items.Count() > 0)
        return std::unique_ptr<T>(pool.items.Pop());
    return std::make_unique<T>();
}

template <class T> void TEventArgs<T>::Recycle(std::unique_ptr<T> item) {
    if (!item)
        return;
    item->Clear();
    FreeList().items.Push(item.get());
    item.release();
}

template <class T> void TEventArgs<T>::ClearPool() {
    FreeList().DeleteAll();
}

} // namespace Kestrel::Framework::Utility
