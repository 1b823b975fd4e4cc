// Member designs of the calculation tests: the shipped section catalogue made current, the IPE 300
// of the catalogue for the closed-form beams, and the W18X50 beam of the AISC design examples.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/Decimal.h"
#include "tests/engine/calculation/cases/InputBlocks.h"
#include "util/core/ContentSource.h"

namespace designinputs {

using engine::records::CalculationInputBlock;
using engine::records::ElementKindTags;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Q;
using inputblocks::Range;
using numeric::QuantityKind;

// Made current once per program, before any thread starts.
inline void UseShippedCatalogue() {
  static const bool loaded = [] {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(std::filesystem::path(root ? root : ".") / "resources"));
    return true;
  }();
  (void)loaded;
}

// The IPE 300 of the catalogue in S355 (fy 355 MPa, fu 510 MPa).
inline CalculationInputBlock Ipe300(CalculationInputBlock inputs) {
  auto summary = std::make_shared<engine::records::MemberSummary>(*inputs.MemberSummary);
  summary->Section = engine::records::SectionChoice{};
  summary->Section->Reference1 = "IPE 300";
  inputs.MemberSummary = summary;
  auto model = std::make_shared<engine::records::MemberModel>(*inputs.MemberModel);
  model->YieldStrength = Q(QuantityKind::Stress, 355e6);
  model->TensileStrength = Q(QuantityKind::Stress, 510e6);
  model->ShearModulus = Q(QuantityKind::Stress, 81e9);
  inputs.MemberModel = model;
  return inputs;
}

inline constexpr double kKip = 4448.2216152605;
inline constexpr double kFoot = 0.3048;
inline constexpr double kInch = 0.0254;
inline constexpr double kKsi = 6.894757293168e6;

// W18X50 (catalogue) of A992 steel, simple span of 35 ft under D 0.45 and L 0.75 kip/ft (live:
// no category), own weight off.
inline CalculationInputBlock W18x50Beam(std::optional<double> unbracedLength, std::optional<const char*> divisor) {
  const double L = 35 * kFoot;
  const double perFoot = kKip / kFoot;
  CalculationInputBlock inputs =
      Block(L, {}, {Range("D", 0, -0.45 * perFoot, L, -0.45 * perFoot, "0"), Range("L", 0, -0.75 * perFoot, L, -0.75 * perFoot)},
            {Node("A", 0, ElementKindTags::Pinned), Node("B", L, ElementKindTags::Roller)});
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, 14.7 * kInch * kInch);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, 800 * std::pow(kInch, 4));
  summary->Section = engine::records::SectionChoice{};
  summary->Section->Reference1 = "W18X50";
  inputs.MemberSummary = summary;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, 29000 * kKsi);
  model->ShearModulus = Q(QuantityKind::Stress, 11200 * kKsi);
  model->YieldStrength = Q(QuantityKind::Stress, 50 * kKsi);
  model->TensileStrength = Q(QuantityKind::Stress, 65 * kKsi);
  model->UnitWeight = Q(QuantityKind::ForcePerVolume, 0);
  inputs.MemberModel = model;
  auto parameters = std::make_shared<engine::records::DesignParameters>();
  if (unbracedLength) parameters->UnbracedLength = Q(QuantityKind::Length, *unbracedLength);
  if (divisor) parameters->SegmentRatio = numeric::Decimal::Parse(*divisor);
  inputs.DesignParameters = parameters;
  return inputs;
}

}  // namespace designinputs
