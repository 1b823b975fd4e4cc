// The small fixed functions that generic routines take as arguments (presence test, halves of a
// pair, second of two, pair maker, optional to array, text form), and ArrayUtil::SingleIf.
//
// They are stateless function objects: one instance serves every use, and nothing is allocated
// to pass one. The identity is std::identity.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/core/TextForm.h"

namespace util {

// True when the optional holds a value or the pointer an object.
struct IsPresent {
  template <class T>
  bool operator()(const std::optional<T>& value) const { return value.has_value(); }
  template <class T>
  bool operator()(const std::shared_ptr<T>& object) const { return object != nullptr; }
};

// The key of a key/value pair.
struct PairKey {
  template <class P>
  auto operator()(const P& pair) const { return pair.first; }
};

// The value of a key/value pair, copied out whole.
struct PairValue {
  template <class P>
  auto operator()(const P& pair) const { return pair.second; }
};

// The second of two arguments.
struct SecondOf {
  template <class A, class B>
  B operator()(const A& /*first*/, B second) const { return second; }
};

// The pair of two arguments.
struct MakePair {
  template <class A, class B>
  std::pair<A, B> operator()(A first, B second) const { return {std::move(first), std::move(second)}; }
};

// A present optional as a new one-element array, an empty one as a new empty array.
struct OptionalToArray {
  template <class T>
  std::vector<T> operator()(const std::optional<T>& value) const {
    if (!value) return {};
    return {*value};
  }
};

// The argument's own text form.
struct TextForm {
  template <class T>
  std::string operator()(const T& value) const { return TextFormOf(value); }
};

class ArrayUtil {
 public:
  // A new one-element array holding b when test(a, b) holds, else a new empty array.
  template <class A, class B, class Test>
  static std::vector<B> SingleIf(const A& a, const B& b, const Test& test) {
    if (test(a, b)) return {b};
    return {};
  }
};

}  // namespace util
