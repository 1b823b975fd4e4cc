// The application's one JSON serialisation: records to JSON text and back.
//
// This is the only header that brings the JSON library's value type into the project; include it
// from source files that map a record to JSON, never from another header, so that the library
// stays out of every public interface. A record is mapped explicitly by the nlohmann
// to_json/from_json pair in its own source file; member order is kept as written (ordered
// objects), which fixes the member order of log lines and request bodies.
//
// Everything here is stateless: each call builds what it needs, so any thread may call it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace util {

namespace detail {
// Throw for a JSON number that does not fit the C++ number type it is read into.
[[noreturn]] void FailJsonNumberRange(const std::string& number, const std::type_info& target, const std::string& min,
                                      const std::string& max);
[[noreturn]] void FailJsonNumberFraction(const std::string& number, const std::type_info& target);
}  // namespace detail

// How values convert to and from JSON: the JSON library's own conversions, except that a number
// read into a C++ number type must fit it. The library would truncate 3.5 to 3, wrap 4294967297
// to 1, and convert 1e300 to an int with undefined behaviour; here a whole number outside the
// type's range throws std::out_of_range and a fraction read into an integer std::invalid_argument.
template <class T, class = void>
struct JsonSerializer : nlohmann::adl_serializer<T> {};

// Character types keep the library's conversions: they are not numbers.
template <class T>
inline constexpr bool kIsJsonNumberType =
    std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
    !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class T>
struct JsonSerializer<T, std::enable_if_t<kIsJsonNumberType<T>>> : nlohmann::adl_serializer<T> {
  template <class Json>
  static void from_json(const Json& json, T& value) {
    // The stored kind is tested first: the library hands out its signed integer for an unsigned
    // one too.
    if (json.is_number_unsigned()) {
      value = Fitted(*json.template get_ptr<const typename Json::number_unsigned_t*>(), json);
    } else if (json.is_number_integer()) {
      value = Fitted(*json.template get_ptr<const typename Json::number_integer_t*>(), json);
    } else if (json.is_number_float()) {
      value = FittedFloat(*json.template get_ptr<const typename Json::number_float_t*>(), json);
    } else {
      nlohmann::adl_serializer<T>::from_json(json, value);  // not a number: the library's failure
    }
  }

 private:
  template <class Json>
  [[noreturn]] static void OutOfRange(const Json& json) {
    const auto text = [](T limit) {
      if constexpr (std::is_integral_v<T>) {
        return std::to_string(limit);
      } else {
        return Json(static_cast<double>(limit)).dump();
      }
    };
    detail::FailJsonNumberRange(json.dump(), typeid(T), text(std::numeric_limits<T>::lowest()),
                                text(std::numeric_limits<T>::max()));
  }
  template <class Integer, class Json>
  static T Fitted(Integer number, const Json& json) {
    if constexpr (std::is_integral_v<T>) {
      if (!std::in_range<T>(number)) OutOfRange(json);
    }
    return static_cast<T>(number);
  }
  template <class Json>
  static T FittedFloat(double number, const Json& json) {
    if constexpr (std::is_integral_v<T>) {
      if (std::trunc(number) != number) detail::FailJsonNumberFraction(json.dump(), typeid(T));
      // Both limits are powers of two, so exact as doubles: [-2^digits, 2^digits) for signed
      // types, [0, 2^digits) for unsigned ones.
      const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
      if (number >= limit || number < (std::is_signed_v<T> ? -limit : 0.0)) OutOfRange(json);
    } else if constexpr (sizeof(T) < sizeof(double)) {
      if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
        OutOfRange(json);
      }
    }
    return static_cast<T>(number);
  }
};

// The library's ordered value (members keep the order they were written in) with the
// conversions above.
using JsonValue = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, double, std::allocator, JsonSerializer>;

enum class JsonIndent { None, Indented };

// One named value of an enumeration, for EnumToJson / EnumFromJson.
template <class E>
struct JsonEnumName {
  E value;
  const char* name;
};

class JsonText {
 public:
  // The deepest nesting of arrays and objects read or written: deeper texts and values are
  // refused with std::invalid_argument, so that no reading, writing or mapping recurses until
  // the stack runs out.
  static constexpr int kMaxDepth = 512;

  // The JSON text of a value. Object members whose value is null are left out (recursively);
  // with JsonIndent::None the text is one line. A value nested deeper than kMaxDepth throws
  // std::invalid_argument.
  static std::string Serialize(const JsonValue& value, JsonIndent indent = JsonIndent::None);

  template <class T>
  static std::string Serialize(const T& value, JsonIndent indent = JsonIndent::None) {
    return Serialize(ToValue(value), indent);
  }

  // Absent for an absent object, else the one-line text.
  template <class P>
  static std::optional<std::string> SerializeOrNull(const P& pointerOrOptional) {
    if (!pointerOrOptional) return std::nullopt;
    return Serialize(*pointerOrOptional);
  }

  // The text read as T; T's default for an absent text. Malformed text or a value that does not
  // map to T throws the library's failure (text nested deeper than kMaxDepth:
  // std::invalid_argument) after one level-0 log line naming the type, the text's length and a
  // short excerpt.
  template <class T>
  static T Deserialize(std::optional<std::string_view> text) {
    if (!text) return T{};
    try {
      return Parse(*text).template get<T>();
    } catch (const std::exception& failure) {
      LogReadFailure(typeid(T), *text, failure);
      throw;
    }
  }

  // As Deserialize, but any failure gives T's default after the same log line.
  template <class T>
  static T TryDeserialize(std::optional<std::string_view> text) {
    try {
      return Deserialize<T>(text);
    } catch (const std::exception&) {
      return T{};
    }
  }

  // The text read as a JSON value; malformed text is logged as above and thrown.
  static JsonValue DeserializeValue(std::string_view text);
  // The text read as one JSON value; absent when it is not one (or nests deeper than kMaxDepth),
  // with `stoppedAt` set to the offset of the byte where the reading failed (the text's size when
  // the text ended too early). Nothing is thrown or logged: for readers that show their own user
  // where a text went wrong.
  [[nodiscard]] static std::optional<JsonValue> TryParseValue(std::string_view text, std::size_t& stoppedAt);

  // A copy through JSON: the one-line text of the value read back as T. A failure of the reading
  // reaches the caller without a log line.
  template <class T, class U>
  static T Convert(const U& value) {
    return Parse(Serialize(value)).template get<T>();
  }

  // An enumeration value as its name (its number when it has none), and back from a name or a
  // number. An unknown name or a value that is neither throws std::invalid_argument.
  template <class E, std::size_t N>
  static JsonValue EnumToJson(E value, const JsonEnumName<E> (&names)[N]) {
    for (const auto& entry : names) {
      if (entry.value == value) return entry.name;
    }
    return static_cast<long long>(value);
  }
  template <class E, std::size_t N>
  static E EnumFromJson(const JsonValue& json, const JsonEnumName<E> (&names)[N]) {
    if (json.is_number_integer()) return static_cast<E>(json.get<long long>());
    if (json.is_string()) {
      const auto& text = json.get_ref<const std::string&>();
      for (const auto& entry : names) {
        if (text == entry.name) return entry.value;
      }
      throw std::invalid_argument("unknown enumeration name \"" + text + "\"");
    }
    throw std::invalid_argument("an enumeration value must be a name or a whole number");
  }

 private:
  template <class T>
  static JsonValue ToValue(const T& value) {
    if constexpr (std::is_same_v<T, JsonValue>) {
      return value;
    } else {
      return JsonValue(value);
    }
  }
  static JsonValue Parse(std::string_view text);
  static void LogReadFailure(const std::type_info& type, std::string_view text, const std::exception& failure);
};

}  // namespace util
