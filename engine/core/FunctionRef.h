#pragma once
// A non-owning reference to a callable, for "call me back now" parameters: no allocation, no
// copy of the callable. Only valid while the referenced callable lives (pass temporaries only
// to functions that do not keep it).
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature> class FunctionRef;

template <typename R, typename... Args> class FunctionRef<R(Args...)> {
public:
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef> &&
                                                      std::is_invocable_r_v<R, F&, Args...>>>
    FunctionRef(F&& callable) noexcept
        : m_Object(const_cast<void*>(static_cast<const void*>(&callable))),
          m_Call(&Call<std::remove_reference_t<F>>) {}

    R operator()(Args... args) const { return m_Call(m_Object, std::forward<Args>(args)...); }

private:
    template <typename F> static R Call(void* object, Args... args) {
        return (*static_cast<F*>(object))(std::forward<Args>(args)...);
    }

    void* m_Object;
    R (*m_Call)(void*, Args...);
};

} // namespace Engine
