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
//
// Where a caller asks every implementation rather than the newest (the pool manager asking each
// pool register for a copy), ForEach visits all installed ones in install order, the oldest
// first; a visitor returning bool stops the walk with true. A visitor may install or uninstall
// (itself or any other) while the walk runs: an uninstalled implementation is not visited from
// then on, one installed meanwhile is visited after the others.
#include <cstddef>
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
        Link* link = new Link{&impl, _top, nullptr, nullptr};
        if (_top != nullptr)
            _top->above = link;
        else
            _bottom = link;
        _top = link;
        return Token(link);
    }

    // The answering implementation, or null. (Links of uninstalled implementations only stay in
    // the chain, empty, while a walk runs.)
    static I* Get() {
        for (Link* link = _top; link != nullptr; link = link->below)
            if (link->impl != nullptr)
                return link->impl;
        return nullptr;
    }
    static bool IsInstalled() { return Get() != nullptr; }

    // How many implementations are installed.
    static std::size_t Count() {
        std::size_t count = 0;
        for (Link* link = _bottom; link != nullptr; link = link->above)
            count += link->impl != nullptr ? 1 : 0;
        return count;
    }

    // Calls `visit(I&)` on every installed implementation, the oldest install first. When the
    // visitor returns bool, true stops the walk and ForEach returns true; otherwise ForEach
    // returns false.
    template <class Visit> static bool ForEach(Visit&& visit) {
        const Walk walk;
        for (Link* link = _bottom; link != nullptr; link = link->above) {
            if (link->impl == nullptr)
                continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, I&>, bool>) {
                if (visit(*link->impl))
                    return true;
            } else {
                visit(*link->impl);
            }
        }
        return false;
    }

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
        I* impl; // null: uninstalled during a walk, removed when the walk ends
        Link* below;
        Link* above;
        Token* token;
    };

    // While a walk runs, links are emptied instead of freed, so that the walk can go on from one.
    struct Walk {
        Walk() { ++_walks; }
        ~Walk() {
            if (--_walks == 0 && _emptied)
                RemoveEmptied();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };

    static void Unlink(Link* link) {
        if (_walks > 0) {
            link->impl = nullptr;
            link->token = nullptr;
            _emptied = true;
            return;
        }
        Remove(link);
    }

    static void Remove(Link* link) {
        (link->below != nullptr ? link->below->above : _bottom) = link->above;
        (link->above != nullptr ? link->above->below : _top) = link->below;
        delete link;
    }

    static void RemoveEmptied() {
        _emptied = false;
        for (Link* link = _bottom; link != nullptr;) {
            Link* above = link->above;
            if (link->impl == nullptr)
                Remove(link);
            link = above;
        }
    }

    static inline Link* _top = nullptr;    // the newest install
    static inline Link* _bottom = nullptr; // the oldest
    static inline int _walks = 0;          // walks running (a visitor may walk again)
    static inline bool _emptied = false;   // some link was emptied during a walk
};

} // namespace Kestrel::Framework::Interface
