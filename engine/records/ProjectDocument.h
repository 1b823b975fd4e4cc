// ProjectDocument: the stored project, a sketch of several member designs as nodes (SketchNode)
// and members drawn between two nodes (SketchMember), each member standing for a stored design.
//
// The sketch elements refer to each other and to stored designs by their Id texts only, never by
// reference. The node and member arrays are shared, immutable arrays: a copy of a project shares
// them, and the sketch editor changes a project by making a copy with a new array. Two projects
// are equal only when they share their arrays: a new array with the same elements makes a
// different project.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/DesignSettingsBlock.h"
#include "engine/records/PointValues.h"
#include "engine/records/Record.h"

namespace engine::records {

// A point of the sketch. A new node gets the short id of a new identifier (GuidText::NewShortId).
struct SketchNode : Record<SketchNode> {
  static constexpr std::string_view kRecordName = "SketchNode";

  std::optional<std::string> Id;
  // As entered, in the user's units.
  QuantityTriple Position;
  // The node's restraints in x, in y and in rotation (the frame assembly's FixedX, FixedY and
  // FixedRotation).
  bool Flag1 = false;
  bool Flag2 = false;
  bool Flag3 = false;
  // The node's load in x, in y and its moment, in SI units (the frame assembly copies them into
  // the solver node's LoadX, LoadY and Moment); empty is no load, which differs from 0.
  std::optional<double> Value1;
  std::optional<double> Value2;
  std::optional<double> Value3;

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &SketchNode::Id),         Field("Position", &SketchNode::Position),
                      Field("Flag1", &SketchNode::Flag1),   Field("Flag2", &SketchNode::Flag2),
                      Field("Flag3", &SketchNode::Flag3),   Field("Value1", &SketchNode::Value1),
                      Field("Value2", &SketchNode::Value2), Field("Value3", &SketchNode::Value3)};
  }
};

// A member of the sketch, standing for one stored member design.
//
// Kept by the creators (not checked here): both node ids name nodes of the same project, and the
// start node's X (in SI units) is not greater than the end node's.
struct SketchMember : Record<SketchMember> {
  static constexpr std::string_view kRecordName = "SketchMember";

  // The Id of the stored design this member stands for.
  std::optional<std::string> Id;
  // The revision text (Text1) of that stored design.
  std::optional<std::string> Text1;
  std::optional<std::string> StartNodeId;
  std::optional<std::string> EndNodeId;
  // The member's end releases at its start and at its end.
  bool Flag1 = false;
  bool Flag2 = false;

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &SketchMember::Id),
                      Field("Text1", &SketchMember::Text1),
                      Field("StartNodeId", &SketchMember::StartNodeId),
                      Field("EndNodeId", &SketchMember::EndNodeId),
                      Field("Flag1", &SketchMember::Flag1),
                      Field("Flag2", &SketchMember::Flag2)};
  }
};

using SketchNodeArray = std::shared_ptr<const std::vector<SketchNode>>;
using SketchMemberArray = std::shared_ptr<const std::vector<SketchMember>>;

struct ProjectDocument : Record<ProjectDocument> {
  static constexpr std::string_view kRecordName = "ProjectDocument";

  // The one empty node array and the one empty member array every new project starts with, made
  // once per run. They are immutable, so sharing them cannot let one project change another.
  [[nodiscard]] static const SketchNodeArray& EmptyNodes();
  [[nodiscard]] static const SketchMemberArray& EmptyMembers();

  // The document header, in the same names and order as a design's.
  // DocumentKinds::Project for every project created or loaded.
  std::optional<std::string> Kind;
  // A 22-character short id of a new identifier. A duplicated project gets a new one and is
  // stored beside the original, which stays unchanged.
  std::optional<std::string> Id;
  std::optional<std::string> Text1;
  std::optional<std::string> Text2;
  // UTC milliseconds since 1970-01-01: set when the project gets a new identity, and the time the
  // project lists show.
  std::int64_t CreatedAt = 0;
  std::int64_t ModifiedAt = 0;
  std::optional<std::string> Text3;
  std::optional<std::string> Text4;
  // The design code of the project's member designs, as a design's DesignCodeKey.
  std::optional<std::string> DesignCodeKey;
  // In the order they were added; never absent in a new project.
  SketchNodeArray Nodes = EmptyNodes();
  SketchMemberArray Members = EmptyMembers();
  // The settings new member designs of the project are made from.
  DesignSettingsBlock Settings;

  static constexpr auto Fields() {
    using P = ProjectDocument;
    return std::tuple{Field("Kind", &P::Kind),
                      Field("Id", &P::Id),
                      Field("Text1", &P::Text1),
                      Field("Text2", &P::Text2),
                      Field("CreatedAt", &P::CreatedAt),
                      Field("ModifiedAt", &P::ModifiedAt),
                      Field("Text3", &P::Text3),
                      Field("Text4", &P::Text4),
                      Field("DesignCodeKey", &P::DesignCodeKey),
                      Field("Nodes", &P::Nodes),
                      Field("Members", &P::Members),
                      Field("Settings", &P::Settings)};
  }
};

}  // namespace engine::records
