// The value-equality record pattern shared by every record of the load kernels and design data.
//
// A record is a plain struct with public fields that derives from Record<Itself> and lists its
// fields once, in declaration order, in a static Fields() function:
//
//   struct PointMoment : Record<PointMoment> {
//     static constexpr std::string_view kRecordName = "PointMoment";
//     std::optional<std::string> Id;
//     numeric::BoundedDouble Value;
//     numeric::BoundedDouble Position;
//     static constexpr auto Fields() {
//       return std::tuple{Field("Id", &PointMoment::Id), Field("Value", &PointMoment::Value),
//                         Field("Position", &PointMoment::Position)};
//     }
//   };
//
// From that list alone the record gets value equality (==, !=), a 32-bit hash, a text form and
// copies with one field changed (With). The declaration order is the order of all four.
//
// Field rules, by the field's type:
//   - text, flags, integers: plain equality.
//   - double: plain equality, except that two NaN values count as equal.
//   - numbers with a tolerance (BoundedDouble) and other value types with a GetHashCode() and a
//     ToString(): their own ==, hash and text.
//   - std::optional<T>: both empty, or both present and equal by T's rule; hash 0 when empty.
//   - std::shared_ptr to a record: both absent, or the records equal (a deep comparison).
//   - std::shared_ptr to anything else (collections, matrices): the same object; contents are
//     not compared, and a copy shares the object with its source.
//   - handles that may be absent (vectors): their own equality; hash 0 and empty text when absent.
//   - std::pair / std::tuple: element by element.
//
// Hashing caution: a BoundedDouble compares equal to another within the sum of their bounds,
// while its hash sees only its own value, so two equal records holding BoundedDouble fields may
// hash differently. Never key a hash container (unordered_map, unordered_set) by such a record;
// no std::hash specialisation is given for records for that reason. The hash is the record's
// own GetHashCode(), meaningful within one run only.
//
// Two helpers complete the field list: UnprintedField (takes part in equality, hash and copy,
// left out of the text form) and Computed (a const member function shown in the text form where
// it stands in the list, never compared, hashed or copied).
//
// An enumeration prints as its number, or as its name when a ToText(value) function for it is
// found beside the enumeration (argument-dependent lookup).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "services/guard/DoubleText.h"
#include "services/guard/TypeTraits.h"

namespace engine::records {

template <class Derived>
class Record;

// One stored field of a record: a name for the text form and the member it names.
template <class Owner, class T>
struct FieldRef {
  std::string_view name;
  T Owner::*member;
  bool printed;
};

// A computed member shown in the text form only.
template <class Owner, class R>
struct ComputedRef {
  std::string_view name;
  R (Owner::*getter)() const;
};

template <class Owner, class T>
constexpr FieldRef<Owner, T> Field(std::string_view name, T Owner::*member) {
  return {name, member, true};
}

template <class Owner, class T>
constexpr FieldRef<Owner, T> UnprintedField(std::string_view name, T Owner::*member) {
  return {name, member, false};
}

template <class Owner, class R>
constexpr ComputedRef<Owner, R> Computed(std::string_view name, R (Owner::*getter)() const) {
  return {name, getter};
}

namespace detail {

// Non-template helpers (Record.cpp).
std::uint32_t HashText(std::string_view text);
std::uint32_t HashDouble(double value);
std::uint32_t HashPointer(const void* pointer);
void AppendInteger(std::string& out, long long value);
bool SameDouble(double a, double b);

// The multiplier of the field-by-field hash step; wraps in 32 bits.
inline constexpr std::uint32_t kHashFactor = static_cast<std::uint32_t>(-1521134295);

using services::IsOptional;
using services::IsSharedPointer;

template <class T>
struct IsPairOrTuple : std::false_type {};
template <class A, class B>
struct IsPairOrTuple<std::pair<A, B>> : std::true_type {};
template <class... A>
struct IsPairOrTuple<std::tuple<A...>> : std::true_type {};

template <class T>
concept RecordType = std::is_base_of_v<Record<T>, T>;

// Handles to shared objects that may be absent (vectors, matrices).
template <class T>
concept AbsentCapable = requires(const T& v) {
  { v.IsAbsent() } -> std::convertible_to<bool>;
};

// Value types that bring their own equality, hash and text form (BoundedDouble, vectors, ...).
template <class T>
concept SelfDescribing = requires(const T& v) {
  { v == v } -> std::convertible_to<bool>;
  v.GetHashCode();
  { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
bool FieldEquals(const T& a, const T& b);
template <class T>
std::uint32_t FieldHash(const T& v);
template <class T>
void AppendField(std::string& out, const T& v);

template <class T>
bool FieldEquals(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
    return SameDouble(a, b);
  } else if constexpr (IsOptional<T>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || FieldEquals(*a, *b);
  } else if constexpr (IsSharedPointer<T>::value) {
    using Pointee = std::remove_cv_t<typename T::element_type>;
    if constexpr (RecordType<Pointee>) {
      if (a == b) return true;
      if (!a || !b) return false;
      return *a == *b;
    } else {
      return a == b;  // the same object, contents not compared
    }
  } else if constexpr (IsPairOrTuple<T>::value) {
    return std::apply(
        [&](const auto&... x) {
          return std::apply([&](const auto&... y) { return (FieldEquals(x, y) && ...); }, b);
        },
        a);
  } else {
    return a == b;
  }
}

template <class T>
std::uint32_t FieldHash(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? 1u : 0u;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    const auto wide = static_cast<std::uint64_t>(static_cast<long long>(v));
    return static_cast<std::uint32_t>(wide) ^ static_cast<std::uint32_t>(wide >> 32);
  } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
    return HashDouble(static_cast<double>(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return HashText(v);
  } else if constexpr (IsOptional<T>::value) {
    return v.has_value() ? FieldHash(*v) : 0u;
  } else if constexpr (IsSharedPointer<T>::value) {
    using Pointee = std::remove_cv_t<typename T::element_type>;
    if constexpr (RecordType<Pointee>) {
      return v ? v->GetHashCode() : 0u;
    } else {
      return v ? HashPointer(v.get()) : 0u;
    }
  } else if constexpr (IsPairOrTuple<T>::value) {
    std::uint32_t h = 17;
    std::apply([&](const auto&... x) { ((h = h * kHashFactor + FieldHash(x)), ...); }, v);
    return h;
  } else {
    static_assert(SelfDescribing<T> || RecordType<T>, "a record field needs equality, a hash and a text form");
    if constexpr (AbsentCapable<T>) {
      if (v.IsAbsent()) return 0u;
    }
    return static_cast<std::uint32_t>(v.GetHashCode());
  }
}

template <class T>
void AppendField(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    AppendInteger(out, static_cast<long long>(v));
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (requires { ToText(v); }) {
      out += ToText(v);
    } else {
      AppendInteger(out, static_cast<long long>(v));
    }
  } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
    services::AppendDouble(out, static_cast<double>(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out += v;
  } else if constexpr (IsOptional<T>::value) {
    if (v.has_value()) AppendField(out, *v);  // an empty value prints as empty text
  } else if constexpr (IsSharedPointer<T>::value) {
    using Pointee = std::remove_cv_t<typename T::element_type>;
    if (!v) return;
    if constexpr (RecordType<Pointee>) {
      out += v->ToString();
    } else if constexpr (requires { v->size(); }) {
      // A shared collection shows what it is, not its elements.
      out += "array[";
      AppendInteger(out, static_cast<long long>(v->size()));
      out += "]";
    } else {
      out += v->ToString();
    }
  } else if constexpr (IsPairOrTuple<T>::value) {
    out += "(";
    bool first = true;
    std::apply(
        [&](const auto&... x) {
          ((out += first ? "" : ", ", first = false, AppendField(out, x)), ...);
        },
        v);
    out += ")";
  } else {
    if constexpr (AbsentCapable<T>) {
      if (v.IsAbsent()) return;  // an absent handle prints as empty text
    }
    out += v.ToString();
  }
}

template <class Owner, class T>
bool EqualsOne(const Owner& a, const Owner& b, const FieldRef<Owner, T>& f) {
  return FieldEquals(a.*f.member, b.*f.member);
}
template <class Owner, class R>
bool EqualsOne(const Owner&, const Owner&, const ComputedRef<Owner, R>&) {
  return true;
}

template <class Owner, class T>
void HashOne(std::uint32_t& h, const Owner& r, const FieldRef<Owner, T>& f) {
  h = h * kHashFactor + FieldHash(r.*f.member);
}
template <class Owner, class R>
void HashOne(std::uint32_t&, const Owner&, const ComputedRef<Owner, R>&) {}

template <class Owner, class T>
void PrintOne(std::string& out, bool& first, const Owner& r, const FieldRef<Owner, T>& f) {
  if (!f.printed) return;
  if (!first) out += ", ";
  first = false;
  out += f.name;
  out += " = ";
  AppendField(out, r.*f.member);
}
template <class Owner, class R>
void PrintOne(std::string& out, bool& first, const Owner& r, const ComputedRef<Owner, R>& f) {
  if (!first) out += ", ";
  first = false;
  out += f.name;
  out += " = ";
  AppendField(out, std::remove_cvref_t<R>((r.*f.getter)()));
}

}  // namespace detail

// The generated members of a record; Derived lists its fields in Fields() and names itself in
// kRecordName.
template <class Derived>
class Record {
 public:
  // The hash of the record's class identity followed by each field in declaration order:
  // h = h * (-1521134295) + hash(field), wrapping in 32 bits.
  [[nodiscard]] std::uint32_t GetHashCode() const {
    std::uint32_t h = detail::HashText(Derived::kRecordName);
    std::apply([&](const auto&... f) { (detail::HashOne(h, Self(), f), ...); }, Derived::Fields());
    return h;
  }

  // "Name { Field = value, ... }": stored fields, then computed members; "Name { }" without any.
  [[nodiscard]] std::string ToString() const {
    std::string out(Derived::kRecordName);
    out += " { ";
    if (PrintMembers(out)) out += " ";
    out += "}";
    return out;
  }

  // Appends "Field = value" for each printed member; returns whether anything was appended.
  bool PrintMembers(std::string& out) const {
    bool first = true;
    std::apply([&](const auto&... f) { (detail::PrintOne(out, first, Self(), f), ...); }, Derived::Fields());
    return !first;
  }

  // A copy with one field replaced; the record itself is unchanged.
  template <class T, class V>
  [[nodiscard]] Derived With(T Derived::*member, V&& value) const {
    Derived copy = Self();
    copy.*member = std::forward<V>(value);
    return copy;
  }

  // Field by field in declaration order, stopping at the first pair that differs.
  friend bool operator==(const Derived& a, const Derived& b) {
    return std::apply([&](const auto&... f) { return (detail::EqualsOne(a, b, f) && ...); }, Derived::Fields());
  }

  Record() = default;

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// Equality of two shared records: both absent, or both present and equal.
template <class T>
  requires detail::RecordType<std::remove_cv_t<T>>
bool SameRecord(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  return detail::FieldEquals(a, b);
}

}  // namespace engine::records
