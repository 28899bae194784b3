#pragma once
// ListExtension: small helpers over lists. A list is passed as a shared reference
// (std::shared_ptr<std::vector<T>>), so "absent" (nullptr) and "the given list itself" mean what
// they say; helpers that only read also take a plain pointer. Random draws use Engine::Random,
// so a seeded run draws the same items.
#include "engine/core/Random.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace Kestrel::Framework::Utility {

class ListExtension {
public:
    template <class T> using List = std::shared_ptr<std::vector<T>>;

    // --- tests ---
    // True for an absent or empty list.
    template <class T> static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T> static bool IsNullOrEmpty(const List<T>& list) { return IsNullOrEmpty(list.get()); }
    // True for a present list with at least one item.
    template <class T> static bool IsNotNullAndEmpty(const std::vector<T>* list) {
        return !IsNullOrEmpty(list);
    }
    template <class T> static bool IsNotNullAndEmpty(const List<T>& list) {
        return !IsNullOrEmpty(list.get());
    }
    // False for an absent list, an absent item (a null handle) or an empty list; else membership.
    template <class T> static bool Has(const std::vector<T>* list, const T& item);
    template <class T> static bool Has(const List<T>& list, const T& item) { return Has(list.get(), item); }

    // --- copies ---
    // A new list with the same items; absent gives absent.
    template <class T> static List<T> Clone(const List<T>& list);

    // --- random picks ---
    // n distinct positions drawn uniformly (no repetition); absent for an absent or empty list or
    // n <= 0; a copy of the whole list when n >= its count. The given list is left unchanged.
    template <class T> static List<T> GetRandomList(const List<T>& list, int n);
    // n independent uniform draws (an item may repeat); absent for an absent or empty list or
    // n <= 0; the given list itself (not a copy) when n >= its count.
    template <class T> static List<T> GetNewRandomList(const List<T>& list, int n);
};

template <class T> bool ListExtension::Has(const std::vector<T>* list, const T& item) {
    if constexpr (requires { item == nullptr; }) {
        if (item == nullptr)
            return false;
    }
    if (IsNullOrEmpty(list))
        return false;
    return std::find(list->begin(), list->end(), item) != list->end();
}

template <class T> ListExtension::List<T> ListExtension::Clone(const List<T>& list) {
    if (!list)
        return nullptr;
    return std::make_shared<std::vector<T>>(*list);
}

template <class T> ListExtension::List<T> ListExtension::GetRandomList(const List<T>& list, int n) {
    if (IsNullOrEmpty(list) || n <= 0)
        return nullptr;
    const int count = static_cast<int>(list->size());
    if (n >= count)
        return Clone(list);
    // Partial Fisher-Yates over positions: every draw is uniform among the positions left.
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    auto picked = std::make_shared<std::vector<T>>();
    picked->reserve(n);
    for (int i = 0; i < n; ++i) {
        const int j = Engine::Random::Range(i, count);
        std::swap(positions[i], positions[j]);
        picked->push_back((*list)[positions[i]]);
    }
    return picked;
}

template <class T> ListExtension::List<T> ListExtension::GetNewRandomList(const List<T>& list, int n) {
    if (IsNullOrEmpty(list) || n <= 0)
        return nullptr;
    const int count = static_cast<int>(list->size());
    if (n >= count)
        return list;
    auto picked = std::make_shared<std::vector<T>>();
    picked->reserve(n);
    for (int i = 0; i < n; ++i)
        picked->push_back((*list)[Engine::Random::Range(0, count)]);
    return picked;
}

} // namespace Kestrel::Framework::Utility
