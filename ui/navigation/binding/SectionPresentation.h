// SectionPresentation: what a self-updating page shows for its member section, copied by value.
// The two reference parts share their objects between copies.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/MemberSegments.h"
#include "numeric/Quantity.h"
#include "ui/results/entry/DiagramSelection.h"

namespace engine::analysis {
struct PageRun;
}

namespace ui::navigation {

// The member part of a presentation; Length is what the page's range label formats.
struct PresentationMemberPart {
  std::optional<numeric::Quantity> Length;

  friend bool operator==(const PresentationMemberPart&, const PresentationMemberPart&) = default;
};

// A section chosen on a page: the geometry that draws it and the detail that lists it.
struct SectionSelection {
  std::shared_ptr<const void> Geometry;
  std::shared_ptr<const void> Detail;

  friend bool operator==(const SectionSelection&, const SectionSelection&) = default;
};

// The detail of the selected section: which segment of the member it is, the section chosen on
// the page (none without a choice) and the extra block NotifyM carries.
struct PresentationDetailPart {
  std::int32_t SegmentIndex = 0;
  std::optional<SectionSelection> Selection = {};
  std::shared_ptr<const void> SelectionExtra = {};

  friend bool operator==(const PresentationDetailPart&, const PresentationDetailPart&) = default;
};

// One line of a result list: its label and value (SI).
struct ResultListEntry {
  std::string Label;
  double Value = 0.0;

  friend bool operator==(const ResultListEntry&, const ResultListEntry&) = default;
};

// The result record a presentation shows: three consecutive lists (the load-combination entries,
// the member segments with their error-bounded ends, the section markers), the engine's run the
// lists were read off and the selection on the page's diagrams.
struct PresentationResult {
  std::vector<ResultListEntry> CombinationEntries;
  std::vector<engine::records::BoundedSegment> Segments;
  std::vector<ResultListEntry> Markers;
  // Null for a result made without the engine. Its calculation result, check selection and
  // combination set-ups fill the page's result entry.
  std::shared_ptr<const engine::analysis::PageRun> Run = {};
  // The page's position and the positions of its selected element; none without either.
  std::optional<results::DiagramSelection> Selection = {};

  [[nodiscard]] bool IsEmpty() const { return CombinationEntries.empty() && Segments.empty() && Markers.empty(); }
};

// The state bits of a presentation.
enum class PresentationStatus : std::uint8_t {
  None = 0,
  // Stands for a computation that failed (the failure was reported).
  Failed = 1,
  // Not computed, because presentation is switched off.
  Suppressed = 2,
};

[[nodiscard]] constexpr PresentationStatus operator|(PresentationStatus a, PresentationStatus b) {
  return static_cast<PresentationStatus>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr bool HasStatus(PresentationStatus status, PresentationStatus flag) {
  return (static_cast<std::uint8_t>(status) & static_cast<std::uint8_t>(flag)) != 0;
}

// The display options of a presentation that its result does not decide: the stress, slope and
// length-formula diagrams show only when asked for. (The shear, axial, flexure and deflection
// diagrams follow the run's check selection.)
struct PresentationDisplayOptions {
  bool Stress = false;
  bool Slope = false;
  bool LengthFormula = false;

  friend bool operator==(const PresentationDisplayOptions&, const PresentationDisplayOptions&) = default;
};

struct SectionPresentation {
  std::optional<PresentationMemberPart> MemberPart;
  PresentationStatus Status = PresentationStatus::None;
  std::shared_ptr<const PresentationResult> Result;
  std::optional<PresentationDetailPart> DetailPart;
  std::shared_ptr<const void> Extra;
  PresentationDisplayOptions DisplayOptions;

  // Failed or Suppressed: the presentation shows no result.
  [[nodiscard]] bool IsFailedOrSuppressed() const {
    return HasStatus(Status, PresentationStatus::Failed) || HasStatus(Status, PresentationStatus::Suppressed);
  }

  friend bool operator==(const SectionPresentation&, const SectionPresentation&) = default;
};

}  // namespace ui::navigation
