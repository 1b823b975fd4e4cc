// TextOption: the settings record of a text with an optional count.
#include "util/styles/TextOption.h"

#include <functional>

namespace util {

namespace {

// Computes the effective text and count of a settings record, its hash and its printable form. Get
// fills in defaults, and ToString prints that result after the stored values. GetHashCode folds
// the stored values in order through Mix, whose unsigned arithmetic wraps on overflow.
std::uint32_t Mix(std::uint32_t h, std::uint32_t value) { return h * 31U + value; }

template <class T>
std::uint32_t HashOf(const T& value) {
  return static_cast<std::uint32_t>(std::hash<T>{}(value));
}

std::string Quoted(const std::optional<std::string>& text) { return text ? *text : std::string(); }

std::string Address(const void* pointer) {
  return pointer == nullptr ? std::string() : std::string("object");
}

}  // namespace

std::pair<std::string, std::int32_t> TextOption::Get() const {
  std::pair<std::string, std::int32_t> result{kDefaultText, kDefaultCount};
  // Only an unset value gives way to the default: an empty Text stays empty, and a Count of 0 is
  // returned as 0.
  if (Text.has_value()) result.first = *Text;
  if (Count.has_value()) result.second = *Count;
  return result;
}

std::int32_t TextOption::GetHashCode() const {
  std::uint32_t h = HashOf(std::string_view("TextOption"));
  // Hashes the pointer, matching equality by identity, so editing the map's entries leaves the
  // hash alone.
  h = Mix(h, HashOf(Item1.get()));
  h = Mix(h, Item2 ? HashOf(*Item2) : 0U);
  h = Mix(h, HashOf(Item3.get()));
  h = Mix(h, Count ? static_cast<std::uint32_t>(*Count) : 0U);
  h = Mix(h, Text ? HashOf(*Text) : 0U);
  // Folds both halves of the 64-bit value: 4294967301 has high half 1 and low half 5, giving 4.
  h = Mix(h, static_cast<std::uint32_t>(Item6) ^ static_cast<std::uint32_t>(static_cast<std::uint64_t>(Item6) >> 32));
  return static_cast<std::int32_t>(h);
}

std::string TextOption::ToString() const {
  const auto [text, count] = Get();
  // Appends only: "literal" + temporary trips a false -Wrestrict of GCC 12 at -O3.
  std::string out = "TextOption { Item1 = ";
  if (Item1) {
    out += '{';
    out += std::to_string(Item1->size());
    out += " entries}";
  }
  out += ", Item2 = ";
  out += Quoted(Item2);
  out += ", Item3 = ";
  out += Address(Item3.get());
  out += ", Count = ";
  if (Count) out += std::to_string(*Count);
  out += ", Text = ";
  out += Quoted(Text);
  out += ", Item6 = ";
  out += std::to_string(Item6);
  out += ", Get = (";
  out += text;
  out += ", ";
  out += std::to_string(count);
  out += ") }";
  return out;
}

}  // namespace util
