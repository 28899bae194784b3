#pragma once
// The payload of every game action, fixed when the program is compiled. Posters and listeners
// name the action as a template argument, and the table below gives the one type its payload
// has, so posting or listening with another type does not compile: a listener never needs to
// check what it got.
//
// A listener of an action without payload takes no argument; one with a payload takes it by
// value when it is a scalar (bool, int) and by const reference otherwise. A poster passes the
// payload type itself; payloads that are classes also take what converts to them implicitly
// (a string literal for a key, a mission kind for an optional one), while bool and int take
// only themselves, so that neither is ever posted in place of the other.
//
// Listeners stay Engine::Delegate, so they are removed by equality of target and method.
#include "engine/core/Delegate.h"
#include "engine/core/MulticastDelegate.h"
#include "game/core/ActionEnums.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

// One specialisation per action (void: no payload); an action missing here can be neither posted
// nor listened to.
template <ActionEnums::ActionID> struct ActionPayload;

template <> struct ActionPayload<ActionEnums::ActionID::None> { using type = void; };
// Speed-up on.
template <> struct ActionPayload<ActionEnums::ActionID::SpeedUp> { using type = bool; };
template <> struct ActionPayload<ActionEnums::ActionID::UpdateEarningCoins> { using type = void; };
template <> struct ActionPayload<ActionEnums::ActionID::RefreshUICoins> { using type = void; };
template <> struct ActionPayload<ActionEnums::ActionID::RefreshUICoca> { using type = void; };
template <> struct ActionPayload<ActionEnums::ActionID::RefreshUIDiamonds> { using type = void; };
template <> struct ActionPayload<ActionEnums::ActionID::RefreshRunLineOffer> { using type = void; };
template <> struct ActionPayload<ActionEnums::ActionID::AdLoadingCompleted> { using type = void; };
template <> struct ActionPayload<ActionEnums::ActionID::UpdateDiscountBuy> { using type = void; };
template <> struct ActionPayload<ActionEnums::ActionID::UpdateIncreaseRewardCoins> { using type = void; };
// The interface is usable.
template <> struct ActionPayload<ActionEnums::ActionID::SetStateInteractUI> { using type = bool; };
// Merges, swaps and line drops are allowed.
template <> struct ActionPayload<ActionEnums::ActionID::SetStateInteractGame> { using type = bool; };
// An equipment ability key.
template <> struct ActionPayload<ActionEnums::ActionID::RefreshUIEquipments> { using type = std::string; };
template <> struct ActionPayload<ActionEnums::ActionID::RefreshLanguage> { using type = void; };
// A mission kind, may be ignored.
template <> struct ActionPayload<ActionEnums::ActionID::RefreshLayoutMission> {
    using type = std::optional<std::int32_t>;
};
template <> struct ActionPayload<ActionEnums::ActionID::RefreshUICompleteMission> { using type = void; };
// The mission kind whose progress changed.
template <> struct ActionPayload<ActionEnums::ActionID::UpdateMissionValue> { using type = std::int32_t; };

template <ActionEnums::ActionID id> using ActionPayload_t = typename ActionPayload<id>::type;

namespace ActionTraitsDetail {

template <typename... Ts> struct TypeList {};

template <typename T> struct SignatureOf {
    using Param = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
    using type = void(Param);
    using Params = TypeList<T>;
};
template <> struct SignatureOf<void> {
    using type = void();
    using Params = TypeList<>;
};

} // namespace ActionTraitsDetail

// What a listener of an action is called with, and the listener and handler types.
template <ActionEnums::ActionID id>
using ActionSignature = typename ActionTraitsDetail::SignatureOf<ActionPayload_t<id>>::type;
template <ActionEnums::ActionID id> using ActionListener = Engine::Delegate<ActionSignature<id>>;
template <ActionEnums::ActionID id> using ActionHandler = Engine::MulticastDelegate<ActionSignature<id>>;
// A member function of T that listens to the action.
template <ActionEnums::ActionID id, typename T> struct ActionMethodOf;
template <ActionEnums::ActionID id, typename T> using ActionMethod = typename ActionMethodOf<id, T>::type;

namespace ActionTraitsDetail {

template <typename T, typename Sig> struct MethodFor;
template <typename T, typename... A> struct MethodFor<T, void(A...)> { using type = void (T::*)(A...); };

// The parameter types (without const and reference) a listener is written for, when they can be
// read off it: a function, or a callable with one non-template call operator.
template <typename L, typename = void> struct ListenerParams { static constexpr bool known = false; };
template <typename R, typename... A> struct ListenerParams<R (*)(A...), void> {
    static constexpr bool known = true;
    using type = TypeList<std::remove_cvref_t<A>...>;
};
template <typename R, typename... A> struct ListenerParams<R(A...), void> : ListenerParams<R (*)(A...)> {};

template <typename M> struct CallOperatorParams { static constexpr bool known = false; };
#define MR_CALL_OPERATOR_PARAMS(Qualifiers)                                                                  \
    template <typename C, typename R, typename... A> struct CallOperatorParams<R (C::*)(A...) Qualifiers> {  \
        static constexpr bool known = true;                                                                  \
        using type = TypeList<std::remove_cvref_t<A>...>;                                                    \
    }
MR_CALL_OPERATOR_PARAMS();
MR_CALL_OPERATOR_PARAMS(const);
MR_CALL_OPERATOR_PARAMS(noexcept);
MR_CALL_OPERATOR_PARAMS(const noexcept);
MR_CALL_OPERATOR_PARAMS(&);
MR_CALL_OPERATOR_PARAMS(const&);
#undef MR_CALL_OPERATOR_PARAMS

template <typename L>
struct ListenerParams<L, std::enable_if_t<std::is_class_v<L>, std::void_t<decltype(&L::operator())>>>
    : CallOperatorParams<decltype(&L::operator())> {};

template <typename L, typename Sig> struct InvocableAs;
template <typename L, typename... A> struct InvocableAs<L, void(A...)> : std::is_invocable<L&, A...> {};

// A delegate of another signature is refused outright: it would otherwise be wrapped as a
// callable of the expected one, with the payload converted on the way.
template <typename L> struct IsDelegate : std::false_type {};
template <typename S> struct IsDelegate<Engine::Delegate<S>> : std::true_type {};

template <typename L, ActionEnums::ActionID id> constexpr bool ListensTo() {
    using D = std::remove_cvref_t<L>;
    using Sig = ActionSignature<id>;
    if constexpr (IsDelegate<D>::value) {
        return std::is_same_v<D, Engine::Delegate<Sig>>;
    } else if constexpr (std::is_member_pointer_v<D>) {
        return false;
    } else if constexpr (!InvocableAs<D, Sig>::value) {
        return false;
    } else if constexpr (ListenerParams<D>::known) {
        return std::is_same_v<typename ListenerParams<D>::type,
                              typename SignatureOf<ActionPayload_t<id>>::Params>;
    } else {
        return true; // a generic callable: it takes the payload, whatever it names it
    }
}

template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T, typename A> constexpr bool Accepts() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_void_v<T>) {
        return false;
    } else if constexpr (std::is_same_v<D, T>) {
        return true;
    } else if constexpr (std::is_scalar_v<T>) {
        return false;
    } else if constexpr (IsOptional<T>::value) {
        return std::is_same_v<D, typename T::value_type> || std::is_same_v<D, std::nullopt_t>;
    } else {
        return !std::is_arithmetic_v<D> && std::is_convertible_v<A, T>;
    }
}

// Every distinct handler type of the table, as the alternatives of one variant.
template <typename List, typename T> struct AppendUnique;
template <typename... Ts, typename T> struct AppendUnique<TypeList<Ts...>, T> {
    using type = std::conditional_t<(std::is_same_v<T, Ts> || ...), TypeList<Ts...>, TypeList<Ts..., T>>;
};
template <typename List, std::size_t I, std::size_t N> struct CollectHandlers {
    using type = typename CollectHandlers<
        typename AppendUnique<List, ActionHandler<static_cast<ActionEnums::ActionID>(I)>>::type, I + 1,
        N>::type;
};
template <typename List, std::size_t N> struct CollectHandlers<List, N, N> { using type = List; };
template <typename List> struct VariantOf;
template <typename... Ts> struct VariantOf<TypeList<Ts...>> { using type = std::variant<Ts...>; };

} // namespace ActionTraitsDetail

template <ActionEnums::ActionID id, typename T> struct ActionMethodOf {
    using type = typename ActionTraitsDetail::MethodFor<T, ActionSignature<id>>::type;
};

// L (an ActionListener, a function, a lambda) listens to the action with its payload type.
template <typename L, ActionEnums::ActionID id>
concept ActionListenerFor = ActionTraitsDetail::ListensTo<L, id>();

// A is a payload the action can be posted with.
template <typename A, ActionEnums::ActionID id>
concept ActionPayloadFor = ActionTraitsDetail::Accepts<ActionPayload_t<id>, A>();

// The listeners stored under one key: the handler type of its action.
using ActionHandlers = typename ActionTraitsDetail::VariantOf<typename ActionTraitsDetail::CollectHandlers<
    ActionTraitsDetail::TypeList<>, 0, ActionEnums::ActionString.size()>::type>::type;
