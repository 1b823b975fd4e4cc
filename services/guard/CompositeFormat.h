// Composite format texts: "{0}" and "{1:format}" items stand for arguments, "{{" and "}}" for
// single braces, everything else is copied.
//
// One parser serves two callers with different needs. The guards build failure messages from
// caller-written formats and must never fail while doing so: a malformed item is kept as it is
// written. The culture-aware number formatter treats a malformed format as a caller's error.
// What an argument looks like is the caller's business: the parser hands each item's index
// and format text to a writer.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace services {

// What the parser does with a malformed item: a '{' without its '}', an index that is not a
// decimal number, an index without an argument, a '}' that is neither "}}" nor an item's end.
enum class MalformedItems {
  KeepAsWritten,  // copied character for character
  Fail,           // std::invalid_argument naming the composite and what is wrong
};

// Writes argument `index` (below the argument count) with the item's format text, "" when the
// item has none, onto `out`. A non-owning reference to a callable: valid for the call it is
// made for.
class CompositeItemWriter {
 public:
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, CompositeItemWriter> &&
             std::invocable<const F&, std::string&, std::size_t, std::string_view>)
  CompositeItemWriter(const F& write)  // NOLINT(google-explicit-constructor): passed as a lambda
      : object_(&write), call_([](const void* object, std::string& out, std::size_t index, std::string_view format) {
          (*static_cast<const F*>(object))(out, index, format);
        }) {}

  void operator()(std::string& out, std::size_t index, std::string_view format) const {
    call_(object_, out, index, format);
  }

 private:
  const void* object_;
  void (*call_)(const void*, std::string&, std::size_t, std::string_view);
};

// Appends `composite` to `out` with every item "{index}" or "{index:format}" replaced by what
// `write` appends for it. An index is decimal digits only, below `argumentCount`; the format
// text runs from the first ':' to the item's '}'.
void AppendComposite(std::string& out, std::string_view composite, std::size_t argumentCount,
                     MalformedItems malformed, CompositeItemWriter write);

}  // namespace services
