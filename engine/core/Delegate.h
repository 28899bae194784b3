#pragma once
// A callable that remembers what it calls, so that listeners can be found and removed again
// "by equality of target and method" -- which a bare std::function cannot do.
//
// Three forms:
//   - a free (or static) function:            Delegate<void(int)>(&OnValue)
//   - an object and one of its member functions: Delegate<void(int)>(this, &Hud::OnValue)
//   - any other callable (a lambda):          Delegate<void(int)>([this](int v) { ... })
// Two delegates are equal when they are of the same form and call the same function on the
// same object. A lambda without captures counts as a free function. A lambda whose captures are
// plain bytes filling the closure without padding (pointers, pointer-sized numbers) is equal to
// another of the same closure type with the same captures; any other lambda (strings or
// containers captured, or mixed sizes that leave padding) is equal only to itself and to its
// copies: it gets an identity when it is wrapped, and copies carry it along, so a listener kept
// in a variable can be added and later removed with that variable. Two separately wrapped such
// lambdas never compare equal.
//
// Storage is inline (no allocation) for both function forms and for callables of up to
// kInlineSize bytes that move without throwing; larger callables are kept on the heap, allocated
// once when the delegate is made, never when it is invoked. Invoking an empty delegate throws
// std::bad_function_call.
//
// Event payloads of the buses (an `object` argument) are passed as std::any: AnyDelegate.
#include <any>
#include <atomic>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature> class Delegate;

template <typename R, typename... Args> class Delegate<R(Args...)> {
public:
    // Room for an object pointer plus a member-function pointer of any class shape.
    static constexpr std::size_t kInlineSize = 32;

    // Construction: empty, free function, object + member function, callable.
    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}
    Delegate(R (*function)(Args...)) noexcept;
    template <typename T> Delegate(T* object, R (T::*method)(Args...)) noexcept;
    template <typename T> Delegate(const T* object, R (T::*method)(Args...) const) noexcept;
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                      std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Delegate(F&& callable);

    // Value semantics.
    Delegate(const Delegate& other);
    Delegate(Delegate&& other) noexcept;
    Delegate& operator=(const Delegate& other);
    Delegate& operator=(Delegate&& other) noexcept;
    ~Delegate();

    // Calls the target; throws std::bad_function_call when empty.
    R operator()(Args... args) const;

    // State and identity.
    explicit operator bool() const noexcept { return m_Invoke != nullptr; }
    bool IsEmpty() const noexcept { return m_Invoke == nullptr; }
    void Reset() noexcept;
    // The object of a member-function delegate; nullptr for the other forms.
    const void* Target() const noexcept { return m_Form == Form::Member ? m_Object : nullptr; }
    bool operator==(const Delegate& other) const noexcept;
    bool operator==(std::nullptr_t) const noexcept { return IsEmpty(); }

private:
    enum class Form : unsigned char { Empty, Function, Member, Callable, HeapCallable };
    using Invoker = R (*)(void* storage, Args&&... args);

    // Copy, move and destroy of callables that are not trivially copyable.
    struct Ops {
        void (*copy)(void* destination, const void* source);
        void (*move)(void* destination, void* source) noexcept; // also destroys the source
        void (*destroy)(void* storage) noexcept;
    };

    template <typename F>
    static constexpr bool
        kFitsInline = sizeof(F) <= kInlineSize &&
                      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <typename F> static R InvokeCallable(void* storage, Args&&... args);
    template <typename F> static R InvokeHeapCallable(void* storage, Args&&... args);
    template <typename T, typename M> static R InvokeMember(void* storage, Args&&... args);
    static R InvokeFunction(void* storage, Args&&... args);

    template <typename F> static const Ops* InlineOps() noexcept;
    template <typename F> static const Ops* HeapOps() noexcept;

    void CopyFrom(const Delegate& other);
    void MoveFrom(Delegate& other) noexcept;

    alignas(std::max_align_t) mutable unsigned char m_Storage[kInlineSize] = {};
    void* m_Object = nullptr; // the member form's object, kept apart for Target()
    Invoker m_Invoke = nullptr;
    const Ops* m_Ops = nullptr;    // null when the storage is plain bytes
    unsigned char m_UsedBytes = 0; // bytes of storage that take part in equality
    Form m_Form = Form::Empty;
    // Identity of a callable whose bytes cannot be compared; shared by its copies, 0 otherwise.
    std::uint64_t m_Identity = 0;

    static std::uint64_t NextIdentity() noexcept {
        static std::atomic<std::uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }
};

// The listener type of buses whose events carry an optional payload of any type.
using AnyDelegate = Delegate<void(const std::any&)>;

// ---------------------------------------------------------------------------------------------

template <typename R, typename... Args> Delegate<R(Args...)>::Delegate(R (*function)(Args...)) noexcept {
    if (function == nullptr) {
        return;
    }
    std::memcpy(m_Storage, &function, sizeof(function));
    m_UsedBytes = sizeof(function);
    m_Invoke = &InvokeFunction;
    m_Form = Form::Function;
}

template <typename R, typename... Args>
template <typename T>
Delegate<R(Args...)>::Delegate(T* object, R (T::*method)(Args...)) noexcept {
    using M = R (T::*)(Args...);
    static_assert(sizeof(M) <= kInlineSize, "member function pointer does not fit the delegate");
    if (object == nullptr || method == nullptr) {
        return;
    }
    ::new (static_cast<void*>(m_Storage)) M(method);
    m_Object = static_cast<void*>(object);
    m_UsedBytes = sizeof(M);
    m_Invoke = &InvokeMember<T, M>;
    m_Form = Form::Member;
}

template <typename R, typename... Args>
template <typename T>
Delegate<R(Args...)>::Delegate(const T* object, R (T::*method)(Args...) const) noexcept {
    using M = R (T::*)(Args...) const;
    static_assert(sizeof(M) <= kInlineSize, "member function pointer does not fit the delegate");
    if (object == nullptr || method == nullptr) {
        return;
    }
    ::new (static_cast<void*>(m_Storage)) M(method);
    m_Object = const_cast<void*>(static_cast<const void*>(object));
    m_UsedBytes = sizeof(M);
    m_Invoke = &InvokeMember<const T, M>;
    m_Form = Form::Member;
}

template <typename R, typename... Args>
template <typename F, typename>
Delegate<R(Args...)>::Delegate(F&& callable) {
    using D = std::decay_t<F>;
    if constexpr (std::is_convertible_v<D, R (*)(Args...)>) {
        // A lambda without captures is a function: equal to every delegate of the same lambda.
        R (*function)(Args...) = callable;
        std::memcpy(m_Storage, &function, sizeof(function));
        m_UsedBytes = sizeof(function);
        m_Invoke = &InvokeFunction;
        m_Form = Form::Function;
    } else if constexpr (kFitsInline<D>) {
        ::new (static_cast<void*>(m_Storage)) D(std::forward<F>(callable));
        m_Invoke = &InvokeCallable<D>;
        m_Form = Form::Callable;
        if constexpr (std::is_trivially_copyable_v<D>) {
            // Bytes compare only when every byte is a capture: padding holds garbage.
            if constexpr (std::has_unique_object_representations_v<D>) {
                m_UsedBytes = sizeof(D);
            } else {
                m_Identity = NextIdentity();
            }
        } else {
            m_Ops = InlineOps<D>();
            m_Identity = NextIdentity();
        }
    } else {
        D* heap = new D(std::forward<F>(callable));
        std::memcpy(m_Storage, &heap, sizeof(heap));
        m_Invoke = &InvokeHeapCallable<D>;
        m_Ops = HeapOps<D>();
        m_Form = Form::HeapCallable;
        m_Identity = NextIdentity();
    }
}

template <typename R, typename... Args> Delegate<R(Args...)>::Delegate(const Delegate& other) {
    CopyFrom(other);
}

template <typename R, typename... Args> Delegate<R(Args...)>::Delegate(Delegate&& other) noexcept {
    MoveFrom(other);
}

template <typename R, typename... Args>
Delegate<R(Args...)>& Delegate<R(Args...)>::operator=(const Delegate& other) {
    if (this != &other) {
        Delegate copy(other); // a throwing copy leaves this one untouched
        Reset();
        MoveFrom(copy);
    }
    return *this;
}

template <typename R, typename... Args>
Delegate<R(Args...)>& Delegate<R(Args...)>::operator=(Delegate&& other) noexcept {
    if (this != &other) {
        Reset();
        MoveFrom(other);
    }
    return *this;
}

template <typename R, typename... Args> Delegate<R(Args...)>::~Delegate() {
    Reset();
}

template <typename R, typename... Args> R Delegate<R(Args...)>::operator()(Args... args) const {
    if (m_Invoke == nullptr) {
        throw std::bad_function_call();
    }
    void* storage = m_Form == Form::Member ? static_cast<void*>(const_cast<Delegate*>(this))
                                           : static_cast<void*>(m_Storage);
    return m_Invoke(storage, std::forward<Args>(args)...);
}

template <typename R, typename... Args> void Delegate<R(Args...)>::Reset() noexcept {
    if (m_Ops != nullptr) {
        m_Ops->destroy(m_Storage);
    }
    std::memset(m_Storage, 0, sizeof(m_Storage));
    m_Object = nullptr;
    m_Invoke = nullptr;
    m_Ops = nullptr;
    m_UsedBytes = 0;
    m_Form = Form::Empty;
    m_Identity = 0;
}

template <typename R, typename... Args>
bool Delegate<R(Args...)>::operator==(const Delegate& other) const noexcept {
    if (m_Form != other.m_Form || m_Invoke != other.m_Invoke) {
        return false;
    }
    switch (m_Form) {
    case Form::Empty:
        return true;
    case Form::Member:
        return m_Object == other.m_Object && std::memcmp(m_Storage, other.m_Storage, m_UsedBytes) == 0;
    case Form::Function:
        return std::memcmp(m_Storage, other.m_Storage, m_UsedBytes) == 0;
    case Form::Callable:
        // Callables without comparable bytes (non-trivial, or with padding) compare by identity.
        return m_UsedBytes > 0 ? std::memcmp(m_Storage, other.m_Storage, m_UsedBytes) == 0
                               : m_Identity == other.m_Identity;
    case Form::HeapCallable:
        return m_Identity == other.m_Identity;
    }
    return false;
}

template <typename R, typename... Args>
template <typename F>
R Delegate<R(Args...)>::InvokeCallable(void* storage, Args&&... args) {
    return std::invoke(*std::launder(reinterpret_cast<F*>(storage)), std::forward<Args>(args)...);
}

template <typename R, typename... Args>
template <typename F>
R Delegate<R(Args...)>::InvokeHeapCallable(void* storage, Args&&... args) {
    F* heap;
    std::memcpy(&heap, storage, sizeof(heap));
    return std::invoke(*heap, std::forward<Args>(args)...);
}

// GCC cannot see that the member pointer read back from the bytes is never a virtual one and
// warns that the object's vtable slot "may be used uninitialized" for plain classes.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <typename R, typename... Args>
template <typename T, typename M>
R Delegate<R(Args...)>::InvokeMember(void* self, Args&&... args) {
    auto* delegate = static_cast<Delegate*>(self);
    M method;
    std::memcpy(&method, delegate->m_Storage, sizeof(M));
    return (static_cast<T*>(delegate->m_Object)->*method)(std::forward<Args>(args)...);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

template <typename R, typename... Args>
R Delegate<R(Args...)>::InvokeFunction(void* storage, Args&&... args) {
    R (*function)(Args...);
    std::memcpy(&function, storage, sizeof(function));
    return function(std::forward<Args>(args)...);
}

template <typename R, typename... Args>
template <typename F>
const typename Delegate<R(Args...)>::Ops* Delegate<R(Args...)>::InlineOps() noexcept {
    static constexpr Ops ops{
        [](void* destination, const void* source) {
            ::new (destination) F(*std::launder(reinterpret_cast<const F*>(source)));
        },
        [](void* destination, void* source) noexcept {
            F* from = std::launder(reinterpret_cast<F*>(source));
            ::new (destination) F(std::move(*from));
            from->~F();
        },
        [](void* storage) noexcept { std::launder(reinterpret_cast<F*>(storage))->~F(); },
    };
    return &ops;
}

template <typename R, typename... Args>
template <typename F>
const typename Delegate<R(Args...)>::Ops* Delegate<R(Args...)>::HeapOps() noexcept {
    static constexpr Ops ops{
        [](void* destination, const void* source) {
            const F* from;
            std::memcpy(&from, source, sizeof(from));
            F* copy = new F(*from);
            std::memcpy(destination, &copy, sizeof(copy));
        },
        [](void* destination, void* source) noexcept { std::memcpy(destination, source, sizeof(F*)); },
        [](void* storage) noexcept {
            F* heap;
            std::memcpy(&heap, storage, sizeof(heap));
            delete heap;
        },
    };
    return &ops;
}

template <typename R, typename... Args> void Delegate<R(Args...)>::CopyFrom(const Delegate& other) {
    if (other.m_Ops != nullptr) {
        other.m_Ops->copy(m_Storage, other.m_Storage);
    } else {
        std::memcpy(m_Storage, other.m_Storage, sizeof(m_Storage));
    }
    m_Object = other.m_Object;
    m_Invoke = other.m_Invoke;
    m_Ops = other.m_Ops;
    m_UsedBytes = other.m_UsedBytes;
    m_Form = other.m_Form;
    m_Identity = other.m_Identity;
}

template <typename R, typename... Args> void Delegate<R(Args...)>::MoveFrom(Delegate& other) noexcept {
    if (other.m_Ops != nullptr) {
        other.m_Ops->move(m_Storage, other.m_Storage);
    } else {
        std::memcpy(m_Storage, other.m_Storage, sizeof(m_Storage));
    }
    m_Object = other.m_Object;
    m_Invoke = other.m_Invoke;
    m_Ops = other.m_Ops;
    m_UsedBytes = other.m_UsedBytes;
    m_Form = other.m_Form;
    m_Identity = other.m_Identity;
    // The source's callable has been moved from (and destroyed) or was plain bytes: forget it.
    std::memset(other.m_Storage, 0, sizeof(other.m_Storage));
    other.m_Object = nullptr;
    other.m_Invoke = nullptr;
    other.m_Ops = nullptr;
    other.m_UsedBytes = 0;
    other.m_Form = Form::Empty;
    other.m_Identity = 0;
}

} // namespace Engine
