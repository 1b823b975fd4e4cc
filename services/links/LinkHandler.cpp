/*
 * Turns an incoming application link into one change of a design, and builds links of the same
 * form. The guarded entry points run reading and handling inside SafeInvoke, so an exception there
 * goes to the application's error sink route. Handling tracks the link first, then checks its
 * form, then tries the shape parameter and after it the number. A link that cannot be applied
 * comes back as an outcome with a reason, while a missing tracker, design or application context
 * throws.
 */
#include "services/links/LinkHandler.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/analysis/assembly/MemberSummaries.h"
#include "engine/records/MemberSummary.h"
#include "numeric/BaseUnitTable.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitTables.h"
#include "platform/kit/Url.h"
#include "services/app/ApplicationContext.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "services/links/IDesignTarget.h"
#include "services/usage/EventTracker.h"
#include "util/base/TextMap.h"
#include "util/base/TextTrim.h"
#include "util/base/Utf8.h"

namespace services {

namespace {

constexpr std::string_view kGuardedSource = "incoming link";

// Shortens with the tracking limit as well, so an overlong link part cannot swell a reason or an
// exception text.
std::string Quoted(std::string_view text) { return "\"" + LinkHandler::CutForTracking(text) + "\""; }

LinkOutcome NotApplied(std::string reason) { return {LinkAction::None, std::move(reason)}; }

// Why the link is not one of the application's, or nothing when it is.
std::optional<std::string> RefusedForm(const platform::Url& link) {
  if (link.Scheme() != LinkHandler::kLinkKind) {
    return "the link kind " + Quoted(link.Scheme()) + " is not \"" + std::string(LinkHandler::kLinkKind) + "\"";
  }
  // An authority that is present but empty passes; only a named host is refused.
  if (link.Authority().has_value() && !link.Authority()->empty()) {
    // The links the application builds name no host; a link that does is not one of them.
    return "the link names the host " + Quoted(*link.Authority()) + "; an application link names none";
  }
  const std::vector<std::string> segments = link.PathSegments();
  if (segments.size() != 2 || segments[0] != LinkHandler::kFirstSegment ||
      segments[1] != LinkHandler::kSecondSegment) {
    return "the link path " + Quoted(link.Path()) + " is not \"" + std::string(LinkHandler::kFirstSegment) + "/" +
           std::string(LinkHandler::kSecondSegment) + "\"";
  }
  return std::nullopt;
}

}  // namespace

std::optional<LinkOutcome> LinkHandler::HandleGuarded(const std::shared_ptr<IDesignTarget>& target,
                                                      const platform::Url& link) {
  // Assigned only once Handle has returned, so the caller gets an empty optional when handling
  // threw, as distinct from an outcome with LinkAction::None.
  std::optional<LinkOutcome> outcome;
  SafeInvoke::TryRun(ErrorSink::Application(), [&] { outcome = Handle(link, target); }, kGuardedSource);
  return outcome;
}

std::optional<LinkOutcome> LinkHandler::HandleGuarded(const std::shared_ptr<IDesignTarget>& target,
                                                      std::string_view linkText) {
  std::optional<LinkOutcome> outcome;
  // ReadLink runs inside the lambda so that its exception for unreadable text is raised under the
  // guard too. Such text never reaches Handle and so is not tracked as a link.
  SafeInvoke::TryRun(ErrorSink::Application(), [&] { outcome = Handle(ReadLink(linkText), target); }, kGuardedSource);
  return outcome;
}

LinkOutcome LinkHandler::Handle(const platform::Url& link, const std::shared_ptr<IDesignTarget>& target) {
  const util::TextMap parameters = util::TextMap::FromSource(link.Query().value_or(std::string()));
  const auto tracker = EventTracker::Current();
  if (!tracker) throw NullReferenceError("an incoming link is tracked by the published usage tracker; there is none");
  // Tracking comes before the form check and the design check, so refused links are recorded as
  // well.
  tracker->TrackLink(CutForTracking(link.Text()), TrackedParameters(parameters));

  if (auto refused = RefusedForm(link)) return NotApplied(std::move(*refused));
  if (!target) throw NullReferenceError("an incoming link needs a design to apply to; there is none");

  const auto shapeKey = parameters.TryGet(std::string(kShapeKey));
  const auto numberText = parameters.TryGet(std::string(kNumberKey));
  // The shape has precedence, and the number is a fallback: a link with an unknown shape key and
  // the number 12.5 still adds the quantity, while one whose shape opens leaves its number unread.
  if (shapeKey && OpenShape(*target, *shapeKey)) return {LinkAction::OpenedShape, {}};
  if (numberText && AddQuantity(*target, *numberText)) return {LinkAction::AddedQuantity, {}};

  // Reached only when each parameter present has failed, so both reasons may apply and are joined
  // with "; ".
  std::string reason;
  if (shapeKey) reason = "the shape key " + Quoted(*shapeKey) + " names no shape";
  if (numberText) {
    if (!reason.empty()) reason += "; ";
    reason += "the number " + Quoted(*numberText) + " is not a positive finite number";
  }
  if (reason.empty()) {
    reason = "the link carries neither a \"" + std::string(kShapeKey) + "\" nor a \"" + std::string(kNumberKey) +
             "\" parameter";
  }
  return NotApplied(std::move(reason));
}

platform::Url LinkHandler::ReadLink(std::string_view linkText) {
  auto link = platform::Url::Parse(linkText);
  if (!link) throw std::invalid_argument("the incoming link " + Quoted(linkText) + " is no URL");
  return std::move(*link);
}

bool LinkHandler::OpenShape(IDesignTarget& target, std::string_view key) {
  const auto shape = target.FindParametricShape(key);
  // An unknown key returns before the context is looked up, so the number can still be tried
  // without an installed context. The local shared pointer keeps the section alive while Create
  // works on the raw one.
  if (!shape) return false;
  const auto context = ApplicationContext::Current();
  if (!context) {
    throw NullReferenceError("a shape opened by a link takes the user's units from the application context; none is "
                             "installed");
  }
  target.TakeSummary(engine::analysis::MemberSummaries::Create(shape.get(), 0, context->GetUnitPreferences()));
  return true;
}

bool LinkHandler::AddQuantity(IDesignTarget& target, std::string_view numberText) {
  const auto value = ReadNumber(numberText);
  // Zero and negative numbers are refused here rather than in ReadNumber, which keeps the promise
  // of IDesignTarget that a quantity is positive and finite.
  if (!value || !std::isfinite(*value) || !(*value > 0)) return false;
  // The link carries no unit, so the number is taken as it stands in the base unit of this
  // quantity kind.
  target.AddQuantityItem(
      numeric::UnitTables::BaseUnits().Get(numeric::QuantityKind::SecondMoment).ToQuantity(*value));
  return true;
}

std::optional<double> LinkHandler::ReadNumber(std::string_view text) {
  std::string_view digits = util::TrimWhiteSpace(text);
  bool negative = false;
  // The sign is taken off by hand because std::from_chars does not accept a leading plus. "-2.5"
  // is read as 2.5 and negated at the end; "+-5" fails the next check.
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // A digit or the point comes next: a second sign, "inf" and "nan" are refused.
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
    return std::nullopt;
  }
  double value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, std::chars_format::general);
  // A number beyond the range of a double (1e999, 1e-999) does not read: as infinity or zero it
  // would be refused anyway.
  if (error != std::errc() || stop != end) return std::nullopt;
  return negative ? -value : value;
}

std::string LinkHandler::WriteNumber(double value) {
  char buffer[32];
  // Without a precision std::to_chars writes the shortest text that reads back as the same double,
  // independent of the locale, so a finite number survives the trip through ReadNumber.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;  // 32 characters hold every double
  return std::string(buffer, end);
}

std::string LinkHandler::BuildLink(std::optional<std::string_view> shapeKey, std::optional<double> number) {
  util::TextMap parameters;
  if (shapeKey) parameters.Set(std::string(kShapeKey), std::string(*shapeKey));
  if (number) parameters.Set(std::string(kNumberKey), WriteNumber(*number));
  // No "//" follows the colon, so the link has no authority and meets the host rule of
  // RefusedForm. With neither argument given, the "?" is left out too.
  std::string link = std::string(kLinkKind) + ":" + std::string(kFirstSegment) + "/" + std::string(kSecondSegment);
  if (!parameters.Entries().empty()) link += "?" + parameters.ToText();
  return link;
}

util::TextMap LinkHandler::TrackedParameters(const util::TextMap& parameters) {
  util::TextMap tracked;
  // Copies just the two known keys, so other parameters stay out of the tracked map; an absent key
  // is skipped, not recorded as empty.
  for (const std::string_view key : {kShapeKey, kNumberKey}) {
    if (auto value = parameters.TryGet(std::string(key))) tracked.Set(std::string(key), CutForTracking(*value));
  }
  return tracked;
}

std::string LinkHandler::CutForTracking(std::string_view text) {
  std::size_t end = 0;
  // Decode moves end past one whole character, so the limit counts characters, not bytes, and the
  // cut never splits a multi-byte sequence: a two-byte "é" counts as one. Shorter text is returned
  // in full.
  for (std::size_t characters = 0; end < text.size() && characters < kTrackedLength; ++characters) {
    (void)util::Utf8::Decode(text, end);
  }
  return std::string(text.substr(0, end));
}

}  // namespace services
