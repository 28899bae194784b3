#pragma once
// Front<I>: the one mechanism behind the game's static fronts. A layer that needs a service it
// must not include (the ad manager showing a toast of the game, the board asking the HUD to
// redraw) declares an interface I and calls it through Front<I>; whoever owns the service
// installs an implementation and keeps the returned token for as long as the service lives.
//
// Neutral by default: while nothing is installed, Call does nothing and returns a
// value-initialised result, CallOr returns the caller's neutral value, so callers never check.
// Installs nest: the newest implementation answers; destroying its token puts back the one it
// replaced. A token that outlives a newer install only takes itself out of the chain, so
// objects may be destroyed in any order. Main-thread only, like every scene object.
#include <type_traits>
#include <utility>

namespace Kestrel::Framework::Interface {

template <class I> class Front {
    struct Link;

public:
    // Uninstalls its implementation when destroyed; movable, so it can live in a member.
    class Token {
    public:
        Token() = default;
        Token(Token&& other) noexcept : _link(std::exchange(other._link, nullptr)) {
            if (_link)
                _link->token = this;
        }
        Token& operator=(Token&& other) noexcept {
            if (this != &other) {
                Reset();
                _link = std::exchange(other._link, nullptr);
                if (_link)
                    _link->token = this;
            }
            return *this;
        }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { Reset(); }

        // Uninstalls now; the token is empty afterwards.
        void Reset() {
            if (_link) {
                Front::Unlink(_link);
                _link = nullptr;
            }
        }
        bool IsInstalled() const { return _link != nullptr; }

    private:
        friend class Front;
        explicit Token(Link* link) : _link(link) { _link->token = this; }
        Link* _link = nullptr;
    };

    // Installs `impl` (which must outlive the token) as the answering implementation.
    [[nodiscard]] static Token Install(I& impl) {
        Link* link = new Link{&impl, _top, nullptr};
        _top = link;
        return Token(link);
    }

    // The answering implementation, or null.
    static I* Get() { return _top ? _top->impl : nullptr; }
    static bool IsInstalled() { return _top != nullptr; }

    // Calls `fn` on the implementation; nothing (and R{}) while none is installed.
    template <class R, class C, class... P, class... A> static R Call(R (C::*fn)(P...), A&&... args) {
        if (I* impl = Get())
            return (impl->*fn)(std::forward<A>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
    template <class R, class C, class... P, class... A> static R Call(R (C::*fn)(P...) const, A&&... args) {
        if (I* impl = Get())
            return (impl->*fn)(std::forward<A>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
    // Calls `fn`, or answers `neutral` while none is installed.
    template <class R, class C, class... P, class... A>
    static R CallOr(R neutral, R (C::*fn)(P...), A&&... args) {
        if (I* impl = Get())
            return (impl->*fn)(std::forward<A>(args)...);
        return neutral;
    }
    template <class R, class C, class... P, class... A>
    static R CallOr(R neutral, R (C::*fn)(P...) const, A&&... args) {
        if (I* impl = Get())
            return (impl->*fn)(std::forward<A>(args)...);
        return neutral;
    }

private:
    struct Link {
        I* impl;
        Link* below;
        Token* token;
    };

    static void Unlink(Link* link) {
        for (Link** at = &_top; *at; at = &(*at)->below) {
            if (*at == link) {
                *at = link->below;
                break;
            }
        }
        delete link;
    }

    static inline Link* _top = nullptr;
};

} // namespace Kestrel::Framework::Interface
