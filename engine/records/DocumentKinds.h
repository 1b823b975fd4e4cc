// The kind texts that stored and shared documents carry in their Kind field, and the test that
// decides whether a received package is taken in.
//
// The texts are stored and exchanged, and compared ordinally (case-sensitive), so they never
// change once chosen. A package carries the same text as a shape model.
#pragma once

#include <optional>
#include <string_view>

namespace engine::records {

struct DocumentKinds {
  static constexpr std::string_view Design = "Design";
  static constexpr std::string_view Project = "Project";
  static constexpr std::string_view Shape = "Shape";
  static constexpr std::string_view Package = Shape;

  // True for a project, a design or a package; false for any other text, an empty text, an
  // absent kind and a kind that differs from one of the three only in letter case. Passing this
  // test says only what the received document claims to be: the import still validates it.
  [[nodiscard]] static bool IsAcceptedPackageKind(std::optional<std::string_view> kind);
};

}  // namespace engine::records
