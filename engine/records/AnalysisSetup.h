// AnalysisSetup: the analysis of one load case prepared for the checks and the result screens:
// the analysed pieces, their sample values, the series along the whole member, the node
// reactions and the member's end actions, the last two as entries in the user's units.
//
// Every reference is shared with the creator's data and the record is not changed after
// creation. The pieces are defined with the analysis pieces; this record only refers to them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/records/InputValues.h"
#include "engine/records/Record.h"
#include "numeric/BoundedVector.h"
#include "numeric/Quantity.h"

namespace engine::records {

class ResolvedPiece;

// The reactions and the transverse displacement at one node of a load case's frame solution (also
// known as a force value entry).
// A plain value compared member by member (the entries by identity).
struct NodeReactionValues {
  // The node's index in the frame model, as its node result was tagged (also known as Code).
  std::int32_t NodeIndex = 0;
  // The reaction across the member as a force entry at 90° (Transverse); absent when zero.
  std::shared_ptr<const InputValue> ReactionY;
  // The reaction along the member as a force entry at 0° (Axial); absent when zero.
  std::shared_ptr<const InputValue> ReactionX;
  // The moment reaction as a moment entry; absent when zero.
  std::shared_ptr<const InputValue> ReactionMoment;
  // The displacement across the member (Magnitude), an exact 0 when zero within its bound.
  numeric::Quantity DisplacementY;

  friend bool operator==(const NodeReactionValues&, const NodeReactionValues&) = default;
};

// The values along the whole member (also known as the analysis result set): twelve vectors
// compared element by element by the vectors' own equality. The pieces' polynomials are P0 shear,
// P1 axial, P2 moment, P3 slope, P4 deflection and P5 the extra (axial displacement) series;
// note that P5 comes before P4.
struct AnalysisSeries : Record<AnalysisSeries> {
  static constexpr std::string_view kRecordName = "AnalysisSeries";

  numeric::BoundedVector Positions;  // metres, the pieces' sample positions in piece order
  numeric::BoundedVector Polynomial0;
  numeric::BoundedVector Polynomial1;
  // The values of Polynomial1 above zero (compression) and below zero; a value that is zero
  // within its bound, or on the other side, is an exact 0.
  numeric::BoundedVector Polynomial1Positive;
  numeric::BoundedVector Polynomial1Negative;
  numeric::BoundedVector Polynomial2;
  numeric::BoundedVector Polynomial3;
  numeric::BoundedVector Polynomial5;
  numeric::BoundedVector Polynomial4;
  // Polynomial0 times a, Polynomial2 times b and times c: the three optional numbers of the
  // member resolution; all three absent without them.
  numeric::BoundedVector ScaledPolynomial0;
  numeric::BoundedVector ScaledPolynomial2B;
  numeric::BoundedVector ScaledPolynomial2C;

  static constexpr auto Fields() {
    using A = AnalysisSeries;
    return std::tuple{Field("Positions", &A::Positions),
                      Field("Polynomial0", &A::Polynomial0),
                      Field("Polynomial1", &A::Polynomial1),
                      Field("Polynomial1Positive", &A::Polynomial1Positive),
                      Field("Polynomial1Negative", &A::Polynomial1Negative),
                      Field("Polynomial2", &A::Polynomial2),
                      Field("Polynomial3", &A::Polynomial3),
                      Field("Polynomial5", &A::Polynomial5),
                      Field("Polynomial4", &A::Polynomial4),
                      Field("ScaledPolynomial0", &A::ScaledPolynomial0),
                      Field("ScaledPolynomial2B", &A::ScaledPolynomial2B),
                      Field("ScaledPolynomial2C", &A::ScaledPolynomial2C)};
  }
};

struct AnalysisSetup : Record<AnalysisSetup> {
  static constexpr std::string_view kRecordName = "AnalysisSetup";

  using PieceList = std::vector<std::shared_ptr<const ResolvedPiece>>;
  // Per analysed piece: its sample positions, then the values of its six polynomials there.
  using PieceSamples = std::array<numeric::BoundedVector, 7>;
  using SampleArray = std::vector<PieceSamples>;
  // (the support's source text, the node's values).
  using NodeReactionList = std::vector<std::pair<std::string, NodeReactionValues>>;
  using EntryList = std::vector<std::shared_ptr<const InputValue>>;

  // The sample counts of the creator: the full one, and the one of reduced sampling.
  static constexpr std::int32_t SampleCountFine = 600;
  static constexpr std::int32_t SampleCountCoarse = 50;

  // The one empty sample array of every set-up made for a case without analysis, so that two
  // such set-ups are equal.
  [[nodiscard]] static const std::shared_ptr<const SampleArray>& EmptySampleValues();

  // The analysed pieces in order; absent when the case has no analysis.
  std::shared_ptr<const PieceList> Pieces;
  std::shared_ptr<const SampleArray> SampleValues;
  // Without analysed pieces only Positions is present: evenly spaced from 0 to the length.
  AnalysisSeries Series;
  // One pair per node of the case's frame solution in node order, leaving out the nodes whose
  // support has no source (the free ends the span builder adds); absent without node results.
  std::shared_ptr<const NodeReactionList> NodeReactions;
  // The end actions of the member's element (also known as the end loads) as entries at the two
  // member ends: start axial, shear, moment, then the same at the end, each only when not zero.
  std::shared_ptr<const EntryList> EndActionEntries;

  static constexpr auto Fields() {
    using A = AnalysisSetup;
    return std::tuple{Field("Pieces", &A::Pieces), Field("SampleValues", &A::SampleValues),
                      Field("Series", &A::Series), Field("NodeReactions", &A::NodeReactions),
                      Field("EndActionEntries", &A::EndActionEntries)};
  }
};

}  // namespace engine::records
