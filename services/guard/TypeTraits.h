// Type tests that several layers branch on: is this an optional, a std::function, a shared pointer.
//
// They live here, in the lowest library, so that the guards' display, the records, the locks and
// the optional helpers ask one question one way.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace services {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// std::function is the one standard callable holder that can be empty.
template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

}  // namespace services
