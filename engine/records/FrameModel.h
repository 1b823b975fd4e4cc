// The frame model the stiffness solver reads (FrameModel with its FrameNodes) and the values it
// returns (FrameSolution with one SixValueRecord per node).
//
// Coordinates are metres, forces newtons, moments newton metres. A node's number is its index in
// Nodes, an element's its index in Elements.
#pragma once

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/ElementResult.h"
#include "engine/records/FrameElement.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/Record.h"
#include "engine/records/SharedArrays.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {

struct FrameNode : Record<FrameNode> {
  static constexpr std::string_view kRecordName = "FrameNode";

  double X = 0;
  double Y = 0;
  // Restrained directions.
  bool FixedX = false;
  bool FixedY = false;
  bool FixedRotation = false;
  // Forces and moment applied at the node.
  std::optional<double> LoadX;
  std::optional<double> LoadY;
  std::optional<double> Moment;
  // Prescribed displacements of the support.
  std::optional<double> SettlementX;
  std::optional<double> SettlementY;

  static constexpr auto Fields() {
    return std::tuple{Field("X", &FrameNode::X),
                      Field("Y", &FrameNode::Y),
                      Field("FixedX", &FrameNode::FixedX),
                      Field("FixedY", &FrameNode::FixedY),
                      Field("FixedRotation", &FrameNode::FixedRotation),
                      Field("LoadX", &FrameNode::LoadX),
                      Field("LoadY", &FrameNode::LoadY),
                      Field("Moment", &FrameNode::Moment),
                      Field("SettlementX", &FrameNode::SettlementX),
                      Field("SettlementY", &FrameNode::SettlementY)};
  }
};

// Two models are equal only when they share their three arrays.
struct FrameModel : Record<FrameModel> {
  static constexpr std::string_view kRecordName = "FrameModel";

  SharedArray<FrameNode> Nodes;
  SharedArray<FrameElement> Elements;
  // The loads on each element (same index as Elements), positions from the element's start node;
  // an empty entry means no loads. The solver needs at least one entry per element.
  SharedArray<std::vector<LoadRecord>> ElementLoads;

  static constexpr auto Fields() {
    return std::tuple{Field("Nodes", &FrameModel::Nodes), Field("Elements", &FrameModel::Elements),
                      Field("ElementLoads", &FrameModel::ElementLoads)};
  }
};

// The result at one node: reactions, then displacements and rotation.
struct SixValueRecord {
  numeric::BoundedDouble ReactionX;
  numeric::BoundedDouble ReactionY;
  numeric::BoundedDouble ReactionMoment;
  numeric::BoundedDouble DisplacementX;
  numeric::BoundedDouble DisplacementY;
  numeric::BoundedDouble Rotation;

  // (ReactionX, ReactionY, ReactionMoment).
  [[nodiscard]] BoundedTuple3 ToTuple() const { return {ReactionX, ReactionY, ReactionMoment}; }
};

// What the solver returns: one node result per node and one element result per element, in
// model order.
struct FrameSolution {
  std::vector<SixValueRecord> NodeResults;
  std::vector<ElementResult> ElementResults;
};

}  // namespace engine::records
