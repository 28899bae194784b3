#pragma once
// ArrayExtension: small helpers over arrays. An array is passed by pointer
// (const std::vector<T>*, nullptr for an absent array); a copy comes back as std::optional
// (nullopt for absent), a conversion to a list as ListExtension's shared list reference.
#include "framework/util/ListExtension.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kestrel::Framework::Utility {

class ArrayExtension {
public:
    // True for an absent or empty array.
    template <class T> static bool IsNullOrEmpty(const std::vector<T>* array) {
        return array == nullptr || array->empty();
    }
    // True for a present array with at least one item.
    template <class T> static bool IsNotNullAndEmpty(const std::vector<T>* array) {
        return !IsNullOrEmpty(array);
    }
    // A new array with the same items; absent gives absent.
    template <class T> static std::optional<std::vector<T>> CloneArray(const std::vector<T>* array) {
        if (array == nullptr)
            return std::nullopt;
        return *array;
    }
    // A new list of the array's items in order; absent gives absent.
    template <class T> static ListExtension::List<T> ConvertToList(const std::vector<T>* array) {
        if (array == nullptr)
            return nullptr;
        return std::make_shared<std::vector<T>>(*array);
    }
};

} // namespace Kestrel::Framework::Utility
