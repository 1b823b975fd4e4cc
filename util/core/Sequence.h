// Routines over sequences: visiting with or without positions, stable sorting by a key in a
// chosen direction, batching, and adding an item that may be absent.
//
// Sorting and batching are eager here: they return materialised vectors, read the source once
// at the call and see no later change to it. No caller relies on deferred evaluation.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "numeric/DelegateHelpers.h"
#include "util/core/Optional.h"

namespace util {

enum class SortOrder { Ascending, Descending };

class Sequence {
 public:
  template <class Range, class F>
  static void ForEach(const Range& source, const F& action) {
    for (const auto& element : source) {
      numeric::DelegateHelpers::RequireCallable(action, "Sequence::ForEach");
      std::invoke(action, element);
    }
  }

  // action(element, index) with index 0, 1, 2, ... in element order.
  template <class Range, class F>
  static void ForEachWithIndex(const Range& source, const F& action) {
    int index = 0;
    for (const auto& element : source) {
      numeric::DelegateHelpers::RequireCallable(action, "Sequence::ForEachWithIndex");
      std::invoke(action, element, index++);
    }
  }

  // The elements stably sorted by key (equal keys keep their source order in both directions).
  template <class Range, class KeyOf>
  static auto SortByKey(const Range& source, const KeyOf& keyOf, SortOrder order) {
    using T = std::remove_cvref_t<decltype(*std::begin(source))>;
    std::vector<T> sorted(std::begin(source), std::end(source));
    if (order == SortOrder::Ascending) {
      std::stable_sort(sorted.begin(), sorted.end(),
                       [&](const T& a, const T& b) { return std::invoke(keyOf, a) < std::invoke(keyOf, b); });
    } else {
      std::stable_sort(sorted.begin(), sorted.end(),
                       [&](const T& a, const T& b) { return std::invoke(keyOf, b) < std::invoke(keyOf, a); });
    }
    return sorted;
  }
  template <class Range, class KeyOf>
  static auto SortByKey(const Range& source, const KeyOf& keyOf, bool ascending) {
    return SortByKey(source, keyOf, ascending ? SortOrder::Ascending : SortOrder::Descending);
  }

  // Consecutive batches of |n| elements in source order, the last holding the rest. A batch
  // size of 0 throws std::invalid_argument unless the source is empty.
  template <class Range>
  static auto Batch(const Range& source, int n) {
    using T = std::remove_cvref_t<decltype(*std::begin(source))>;
    std::vector<std::vector<T>> batches;
    const long long size = n < 0 ? -static_cast<long long>(n) : n;
    long long position = 0;
    for (const auto& element : source) {
      if (size == 0) throw std::invalid_argument("batch size must not be 0");
      if (position % size == 0) batches.emplace_back();
      batches.back().push_back(element);
      ++position;
    }
    return batches;
  }

  // Adds the item when it is present (a plain value always is); returns the collection.
  template <class Collection, class T>
  static Collection& AddIfNotNull(Collection& collection, const T& item) {
    collection.push_back(item);
    return collection;
  }
  template <class Collection, class T>
  static Collection& AddIfNotNull(Collection& collection, const std::optional<T>& item) {
    if (item) collection.push_back(*item);
    return collection;
  }
  template <class Collection, class T>
  static Collection& AddIfNotNull(Collection& collection, const std::shared_ptr<T>& item) {
    if (item) collection.push_back(item);
    return collection;
  }
};

}  // namespace util
