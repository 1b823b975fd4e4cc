// Incoming application links: a link of the application's own kind carries a design value, a
// parametric shape to open or a second moment of area to add, and is applied to the current
// design.
//
// The link form, shared with the screens' link builder (BuildLink):
//   tovmar:design/value?shape=<shape key>&number=<positive number>
// The scheme is the link kind; the link names no host and its path is exactly the two segments.
// A shape key that names a shape opens it and the number is ignored; otherwise a positive finite
// number becomes a quantity in the base unit of the second moment (m⁴).
//
// Every link is tracked as a usage event before anything is checked, also one that is then not
// applied. A link comes from outside, so what is tracked is bounded: the link text cut to
// kTrackedLength characters and, of its parameters, only the shape key and the number, each value
// cut likewise. Nothing of a link is applied before it has passed the checks: the kind, no host,
// the two path segments, a shape the target itself knows, a number that reads whole.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Url;
}
namespace util {
class TextMap;
}

namespace services {

class IDesignTarget;

// What a handled link did to the design.
enum class LinkAction {
  None,           // not applied; LinkOutcome::Reason says why
  OpenedShape,    // the target took the summary of the shape the key names
  AddedQuantity,  // the target gained the number as a quantity item
};

struct LinkOutcome {
  LinkAction Action = LinkAction::None;
  // Why nothing was applied, naming the refused value and what is accepted; empty otherwise.
  std::string Reason;
};

class LinkHandler {
 public:
  // The link kind (the scheme) and the two path segments.
  static constexpr std::string_view kLinkKind = "tovmar";
  static constexpr std::string_view kFirstSegment = "design";
  static constexpr std::string_view kSecondSegment = "value";
  // The two parameter keys.
  static constexpr std::string_view kShapeKey = "shape";
  static constexpr std::string_view kNumberKey = "number";
  // The most characters of the link text, and of each tracked value, that a usage event carries.
  static constexpr std::size_t kTrackedLength = 256;

  // Handle through the guarded runner of the application's error sink: a failure (no target, no
  // published tracker or application context, a text that is no link) is reported there and never
  // thrown. The outcome; absent when a failure was reported.
  static std::optional<LinkOutcome> HandleGuarded(const std::shared_ptr<IDesignTarget>& target,
                                                  const platform::Url& link);
  static std::optional<LinkOutcome> HandleGuarded(const std::shared_ptr<IDesignTarget>& target,
                                                  std::string_view linkText);

  // Tracks the link through the published usage tracker, then applies it when it passes the
  // checks. services::NullReferenceError without a tracker, or without a target for a link that
  // passes them.
  static LinkOutcome Handle(const platform::Url& link, const std::shared_ptr<IDesignTarget>& target);
  // The link read from its text; std::invalid_argument naming the (cut) text when it is no URL.
  [[nodiscard]] static platform::Url ReadLink(std::string_view linkText);

  // True when the key names a shape of the target and the target took its summary (rotation 0,
  // in the units of the installed context's settings; services::NullReferenceError without one).
  static bool OpenShape(IDesignTarget& target, std::string_view key);
  // True when the text reads as a positive finite number and the target took it as a quantity in
  // the base unit of the second moment.
  static bool AddQuantity(IDesignTarget& target, std::string_view numberText);

  // The links' number format: white space around, an optional sign, decimals with a point and an
  // optional exponent ("1e-3", " +2.5 "); nothing else, and the whole text. Absent when it does
  // not read ("inf" and "nan" do not) or lies beyond the range of a double.
  [[nodiscard]] static std::optional<double> ReadNumber(std::string_view text);
  // The shortest text that reads back as the same number, in the same format.
  [[nodiscard]] static std::string WriteNumber(double value);

  // A link of the application's form; a parameter is left out when absent.
  [[nodiscard]] static std::string BuildLink(std::optional<std::string_view> shapeKey, std::optional<double> number);

  // The parameters a usage event may carry: only the two keys, each value cut to kTrackedLength
  // characters.
  [[nodiscard]] static util::TextMap TrackedParameters(const util::TextMap& parameters);
  // The text cut to at most kTrackedLength characters (UTF-8, never inside a character).
  [[nodiscard]] static std::string CutForTracking(std::string_view text);
};

}  // namespace services
