#include "framework/event/UIEventManager.h"

#include "engine/app/FrameSystem.h"
#include "engine/core/TypeName.h"
#include "engine/log/Debug.h"
#include "engine/log/StackTrace.h"
#include "framework/log/KSLog.h"
#include "framework/util/ThreadSafePoolClass.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include <fmt/format.h>

namespace Kestrel::Framework::Event {

using Utility::KSLog;
using AsyncPool = Utility::ThreadSafePoolClass<AsyncEvent>;

namespace {

// The frame hook of the bus. It lives until the process ends and never unregisters, so no
// manager destroyed late at exit has to reach the engine's registry.
class UIEventPump final : public Engine::IFrameSystem {
public:
    void Tick(float scaledDt, float /*unscaledDt*/) override {
        if (UIEventManager::HasInstance())
            UIEventManager::Instance().OnUpdate(scaledDt);
    }
};

UIEventPump& Pump() {
    static UIEventPump pump;
    return pump;
}

} // namespace

UIEventManager::UIEventManager() {
    // Nested raises are rare and shallow; reserving keeps even those from allocating.
    m_raisingSet.reserve(16);
    m_retired.reserve(16);
}

UIEventManager::~UIEventManager() {
    m_raisingSet.clear(); // nothing can be raising while the manager is destroyed
    Clear();
    std::unique_ptr<AsyncEvent> queued;
    while (_asyncQueue.TryDequeue(queued))
        AsyncPool::Recycle(std::move(queued));
}

void UIEventManager::Init() {
    m_dicUIEventListeners.clear();
    if (!Engine::FrameSystems::IsRegistered(Pump()))
        Engine::FrameSystems::Register(Pump(), Engine::FramePhase::EarlyUpdate, 200);
}

void UIEventManager::Dispose() {
    Clear();
    TSingleton::Dispose(); // destroys this object: nothing may follow
}

void UIEventManager::AddEventListener(int eventType, const Listener& listener) {
    if (listener.IsEmpty())
        return;
    AddEntry(eventType, new Entry{listener, nullptr, nullptr});
}

void UIEventManager::AddEntry(int eventType, Entry* entry) {
    auto it = m_dicUIEventListeners.find(eventType);
    if (it == m_dicUIEventListeners.end())
        it = m_dicUIEventListeners.try_emplace(eventType).first;
    if (it->second.AddItem(entry) < 0)
        delete entry; // the list logged why
}

void UIEventManager::RemoveEventListener(int eventType, const Listener& listener) {
    auto it = m_dicUIEventListeners.find(eventType);
    if (it == m_dicUIEventListeners.end() || listener.IsEmpty())
        return;
    EntryList& list = it->second;
    for (int i = 0; i < list.EndIndex(); ++i) {
        Entry* entry = list.Get(i);
        if (entry != nullptr && entry->listener == listener) {
            list.RemoveAt(i);
            Retire(entry);
            return;
        }
    }
}

void UIEventManager::RaiseUIEvent(int eventType, const std::any& param) {
    if (std::find(m_raisingSet.begin(), m_raisingSet.end(), eventType) != m_raisingSet.end()) {
        KSLog::ErrorFormat("循环发送事件{0}", eventType);
        return;
    }
    auto it = m_dicUIEventListeners.find(eventType);
    if (it == m_dicUIEventListeners.end())
        return;

    m_raisingSet.push_back(eventType);
    // Map nodes never move, and Clear() during a raise only empties lists, so this stays valid.
    const EntryList& list = it->second;
    // EndIndex is read again every step: listeners added at the end during the raise are called.
    for (int i = 0; i < list.EndIndex(); ++i) {
        Entry* entry = list.Get(i);
        if (entry == nullptr)
            continue;
        try {
            entry->listener(param);
        } catch (const std::exception& e) {
            KSLog::ErrorFormat("RaiseUIEvent {0} Happen Exception Index:{1}", eventType, e.what());
        } catch (...) {
            KSLog::ErrorFormat("RaiseUIEvent {0} Happen Exception Index:{1}", eventType, "unknown exception");
        }
    }
    m_raisingSet.erase(std::find(m_raisingSet.begin(), m_raisingSet.end(), eventType));
    if (m_raisingSet.empty())
        FreeRetired();
}

void UIEventManager::RaiseAsyncEvent(int eventType, std::any param) {
    std::unique_ptr<AsyncEvent> event = AsyncPool::AutoCreate();
    event->eventType = eventType;
    event->param = std::move(param);
    if (!_asyncQueue.TryEnqueue(std::move(event)))
        Engine::Debug::LogError(fmt::format("Not Free Slot For Event {0}", eventType));
}

void UIEventManager::OnUpdate(float /*elapseTime*/) {
    // Only what was queued when the pump started: a producer that keeps up with the pump, or a
    // listener that queues again, must not keep the frame from ending.
    for (int pending = _asyncQueue.Count(); pending > 0; --pending) {
        std::unique_ptr<AsyncEvent> event;
        if (!_asyncQueue.TryDequeue(event))
            break;
        RaiseUIEvent(event->eventType, event->param);
        AsyncPool::Recycle(std::move(event));
    }
}

void UIEventManager::Clear() {
    for (auto& [id, list] : m_dicUIEventListeners) {
        for (int i = 0; i < list.EndIndex(); ++i) {
            if (Entry* entry = list.Get(i))
                Retire(entry);
        }
        list.Clear();
    }
    // A raise in progress still holds its list; the lists go once no raise runs.
    if (m_raisingSet.empty()) {
        m_dicUIEventListeners.clear();
        FreeRetired();
    }
}

void UIEventManager::CheckEventListener() {
    for (const auto& [id, list] : m_dicUIEventListeners) {
        for (int i = 0; i < list.EndIndex(); ++i) {
            if (const Entry* entry = list.Get(i)) {
                Engine::Debug::LogError(
                    fmt::format("UIEventManager not remove event OnApplicationQuit, key:{0},method:{1}", id,
                                MethodName(*entry)));
            }
        }
    }
    Clear();
}

int UIEventManager::ListenerCount(int eventType) const {
    auto it = m_dicUIEventListeners.find(eventType);
    return it == m_dicUIEventListeners.end() ? 0 : it->second.size();
}

void UIEventManager::Retire(Entry* entry) {
    if (m_raisingSet.empty())
        delete entry;
    else
        m_retired.push_back(entry);
}

void UIEventManager::FreeRetired() {
    for (Entry* entry : m_retired)
        delete entry;
    m_retired.clear();
}

const void* UIEventManager::NonVirtualCode(const void* memberPointer, std::size_t size) {
    // Itanium C++ ABI: a member-function pointer is {ptr, adj}. Virtual methods are flagged in
    // ptr's lowest bit, or on ARM in adj's; a non-virtual one holds its code address in ptr.
    struct Representation {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    };
    if (size != sizeof(Representation))
        return nullptr;
    Representation r;
    std::memcpy(&r, memberPointer, sizeof r);
#if defined(__arm__) || defined(__aarch64__)
    const bool isVirtual = (r.adj & 1) != 0;
#else
    const bool isVirtual = (r.ptr & 1) != 0;
#endif
    return isVirtual ? nullptr : reinterpret_cast<const void*>(r.ptr);
}

std::string UIEventManager::MethodName(const Entry& entry) {
    if (entry.code != nullptr) {
        Dl_info info{};
        if (dladdr(entry.code, &info) != 0 && info.dli_sname != nullptr && info.dli_saddr == entry.code) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            Engine::StackFrame frame;
            Engine::StackTrace::SplitSymbol(status == 0 && demangled ? demangled : info.dli_sname, frame);
            std::free(demangled);
            if (!frame.method.empty())
                return frame.method;
        }
    }
    if (entry.target != nullptr)
        return "a method of " + Engine::ShortTypeName(*entry.target);
    return "(anonymous)";
}

} // namespace Kestrel::Framework::Event
