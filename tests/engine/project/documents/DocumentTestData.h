// Documents for the tests of the JSON form and the access layer: a design with every optional
// field present, the collection the projects are stored in, and the deep comparison of designs
// (item sets and unit maps are objects with identity, so the records' own equality would compare
// them by address).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/Decimal.h"
#include "numeric/UnitDefinitions.h"

namespace engine::project::testdata {

using numeric::Quantity;
using numeric::UnitDefinitions;

// The quantity keeps the unit's key and not its definition, and has one unit only; the design's
// Length below uses the longer constructor to carry a second unit.
inline Quantity Q(const numeric::UnitDefinition& unit, double value) { return Quantity(unit.Key, value); }

// The collection the project documents are stored in.
inline constexpr std::string_view kProjects = DocumentCollections::Projects;

// The project `id` whose frame is one member standing for the design (its id and revision): a
// simply supported span of `span` metres along x, pinned at node n0 and on a roller at n1, with
// four significant digits.
inline std::shared_ptr<records::ProjectDocument> SingleMemberFrame(std::string id, const records::DesignInput& design,
                                                                   double span) {
  auto project = std::make_shared<records::ProjectDocument>();
  project->Id = std::move(id);
  project->Settings.Text = "Significant";
  project->Settings.Code = 4;
  // The nodes are finished in a local vector first, because the project holds them as a shared
  // vector of const and they can't be edited once they are in it.
  std::vector<records::SketchNode> nodes(2);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].Id = "n" + std::to_string(i);
    // Node i lies at i times the span: with a span of 6, n0 is at x = 0 and n1 at x = 6. Both get
    // Flag2, and n0 alone gets Flag1 below, which is what sets the pinned end apart from the
    // roller.
    nodes[i].Position.X = Q(UnitDefinitions::Metre(), span * static_cast<double>(i));
    nodes[i].Position.Y = Q(UnitDefinitions::Metre(), 0.0);
    nodes[i].Flag2 = true;
  }
  nodes[0].Flag1 = true;
  project->Nodes = std::make_shared<const std::vector<records::SketchNode>>(std::move(nodes));
  records::SketchMember member;
  // Id and Text1 are the member's whole link to its design. Nothing is stored here, so a test that
  // resolves the member has to store the design itself.
  member.Id = design.Id;
  member.Text1 = design.Text1;
  // These must match the node ids made in the loop above, "n" followed by the index.
  member.StartNodeId = "n0";
  member.EndNodeId = "n1";
  project->Members = std::make_shared<const std::vector<records::SketchMember>>(std::vector<records::SketchMember>{member});
  return project;
}

// A design with every optional member present; the values are plausible for a W18X50 beam.
inline records::DesignInput FullDesign() {
  // A field added to the record must be given a value here too, or the tests that rely on a full
  // design will pass without covering it. Each call builds its own summary, model, parameters and
  // maps, but copies of the returned design go on sharing them through their pointers.
  records::DesignInput d;
  d.Kind = "Design";
  // Id, Text1 and Text2 differ from one another, so a mix-up between the fields shows in a
  // comparison. They are the same on every call, so a test that stores several designs must
  // replace the Id.
  d.Id = "AAAAAAAAAAAAAAAAAAAAAA";
  d.Text1 = "BBBBBBBBBBBBBBBBBBBBBB";
  d.Text2 = "CCCCCCCCCCCCCCCCCCCCCC";
  d.CreatedAt = 1700000000000;
  d.ModifiedAt = 1700000000500;
  d.Imported = true;
  d.Text3 = "Roof beam";
  d.Text4 = "Grid B";
  d.Text5 = "note";
  d.DesignCodeKey = "StrengthDesign";
  // A quantity with two unit keys, foot and inch, so the comparison also covers the second key.
  d.Length = Quantity(UnitDefinitions::Foot().Key, UnitDefinitions::Inch().Key, 24.0);
  d.Inclination = Q(UnitDefinitions::Degree(), 5.0);
  auto summary = std::make_shared<records::MemberSummary>();
  summary->ShapeKind = "IBeam";
  summary->SecondMoment = Q(UnitDefinitions::QuarticInch(), 800.0);
  summary->Area = Q(UnitDefinitions::SquareInch(), 14.7);
  records::SectionChoice choice;
  // Six different texts, so exchanged references are noticed. Reference2 and Reference3 name a
  // custom shape by its id and Text1; no such shape exists for these values, so a test that stores
  // the design must clear or replace them.
  choice.Reference1 = "W18X50";
  choice.Reference2 = "custom";
  choice.Reference3 = "extra";
  choice.Reference4 = "r4";
  choice.Reference5 = "r5";
  choice.Reference6 = "r6";
  choice.RotationAngle = 90.0;
  summary->Section = choice;
  d.Summary = summary;
  auto model = std::make_shared<records::MemberModel>();
  model->Material = records::MaterialKey{{}, std::string("A992"), std::string("50"), true};
  model->MaterialKind = "Steel";
  model->ElasticModulus = Q(UnitDefinitions::KipPerSquareInch(), 29000.0);
  model->ShearModulus = Q(UnitDefinitions::KipPerSquareInch(), 11200.0);
  model->UnitWeight = Q(UnitDefinitions::PoundForcePerCubicFoot(), 490.0);
  model->MemberStrength1 = Q(UnitDefinitions::KipPerSquareInch(), 50.0);
  model->MemberStrength2 = Q(UnitDefinitions::KipPerSquareInch(), 65.0);
  model->MemberStrength3 = Q(UnitDefinitions::KipPerSquareInch(), 30.0);
  model->YieldStrength = Q(UnitDefinitions::KipPerSquareInch(), 50.0);
  model->TensileStrength = Q(UnitDefinitions::KipPerSquareInch(), 65.0);
  d.Model = model;
  records::InputValue point;
  point.Id = "P1";
  point.Position = Q(UnitDefinitions::Foot(), 0.0);
  point.Value = Q(UnitDefinitions::Kip(), -12.5);
  point.PositionUnit = UnitDefinitions::Foot().Key;
  point.Kind = "Force";
  point.Category = "2";
  point.Angle = Q(UnitDefinitions::Degree(), 90.0);
  // A default-made design already has its three item sets, so entries are added directly, while
  // the summary, model, parameters and unit maps have to be created first.
  d.PointLoads->Add(point);
  records::RangeInputValue line;
  line.Id = "D1";
  line.StartPosition = Q(UnitDefinitions::Foot(), 0.0);
  // Equal start and end values make the load uniform: 1.2 kip per foot from 0 to 24 ft, the full
  // Length, or 28.8 kip in total.
  line.StartValue = Q(UnitDefinitions::KipPerFoot(), 1.2);
  line.EndPosition = Q(UnitDefinitions::Foot(), 24.0);
  line.EndValue = Q(UnitDefinitions::KipPerFoot(), 1.2);
  line.PositionUnit = UnitDefinitions::Foot().Key;
  line.Kind = "Distributed";
  line.Category = "1";
  line.Angle = Q(UnitDefinitions::Degree(), 90.0);
  line.IsSelfWeight = true;
  d.DistributedLoads->Add(line);
  records::BoundInputValue node;
  node.Id = "N1";
  node.Kind = "Spring";
  // At 24 ft this is the far end of the member, since Length is 24 ft as well.
  node.Position = Q(UnitDefinitions::Foot(), 24.0);
  node.PositionUnit = UnitDefinitions::Foot().Key;
  node.SettlementY = Q(UnitDefinitions::Inch(), -0.25);
  node.SpringStiffness = Q(UnitDefinitions::KipPerFoot(), 100.0);
  d.Nodes->Add(node);
  d.IncludeSelfWeight = true;
  auto parameters = std::make_shared<records::DesignParameters>();
  // The factors are parsed from text because a value such as 1.67 has no exact binary form and
  // would already be rounded as a double.
  parameters->ShearSafetyFactor = numeric::Decimal::Parse("1.50");
  parameters->ShearResistanceFactor = numeric::Decimal::Parse("1.00");
  parameters->FlexureSafetyFactor = numeric::Decimal::Parse("1.67");
  parameters->FlexureResistanceFactor = numeric::Decimal::Parse("0.90");
  parameters->TensionYieldSafetyFactor = numeric::Decimal::Parse("1.67");
  parameters->TensionRuptureSafetyFactor = numeric::Decimal::Parse("2.00");
  parameters->TensionYieldResistanceFactor = numeric::Decimal::Parse("0.90");
  parameters->TensionRuptureResistanceFactor = numeric::Decimal::Parse("0.75");
  parameters->CompressionSafetyFactor = numeric::Decimal::Parse("1.67");
  parameters->CompressionResistanceFactor = numeric::Decimal::Parse("0.90");
  parameters->SegmentRatio = numeric::Decimal::Parse("360");
  parameters->UnbracedLength = Q(UnitDefinitions::Foot(), 0.0);
  parameters->EffectiveAreaRatio = numeric::Decimal::Parse("0.75");
  parameters->StiffenerSpacing = Q(UnitDefinitions::Inch(), 60.0);
  parameters->EffectiveLengthFactorX = numeric::Decimal::Parse("1.0");
  parameters->EffectiveLengthFactorY = numeric::Decimal::Parse("0.8");
  parameters->EffectiveLengthFactorZ = numeric::Decimal::Parse("1");
  d.Parameters = parameters;
  // This map and the one in Settings are separate objects that disagree on Length, metre here and
  // foot there, so reading or writing one in place of the other shows in a comparison.
  d.SettingsFallback = std::make_shared<numeric::UnitPreferenceMap>();
  (*d.SettingsFallback)["Length"] = UnitDefinitions::Metre().Key;
  records::DesignSettingsBlock settings;
  settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
  (*settings.Units)["Length"] = UnitDefinitions::Foot().Key;
  (*settings.Units)["Force"] = UnitDefinitions::Kip().Key;
  settings.Text = "Text";
  settings.Code = 3;
  settings.Flag = 1;
  d.Settings = settings;
  return d;
}

// Compares the entries by value and in snapshot order, so the same entries in another order count
// as different. The ASSERT macros leave only this function; the caller goes on with its next
// comparison.
template <class T>
void ExpectSameEntries(const std::shared_ptr<records::ItemSet<T>>& expected,
                       const std::shared_ptr<records::ItemSet<T>>& actual) {
  // Either both sets are null or neither is. Once this holds, checking one pointer for null covers
  // both.
  ASSERT_EQ(expected == nullptr, actual == nullptr);
  if (!expected) return;
  const auto a = expected->Snapshot();
  const auto b = actual->Snapshot();
  // Equal sizes keep the index below within both snapshots.
  ASSERT_EQ(a->size(), b->size());
  for (std::size_t i = 0; i < a->size(); ++i) {
    EXPECT_EQ(*(*a)[i], *(*b)[i]) << "entry " << i;
  }
}

inline void ExpectSameMap(const std::shared_ptr<numeric::UnitPreferenceMap>& expected,
                          const std::shared_ptr<numeric::UnitPreferenceMap>& actual) {
  // Both null counts as equal, and a null map differs from an empty one.
  ASSERT_EQ(expected == nullptr, actual == nullptr);
  if (expected) {
    EXPECT_EQ(*expected, *actual);
  }
}

// Equal field by field, the item sets and unit maps by their contents.
inline void ExpectSameDesign(const records::DesignInput& expected, records::DesignInput actual) {
  // The parts with identity are compared by content first, then the copy is given the expected
  // pointers, so that the record's own equality can judge all the remaining fields. The design
  // under test is taken by value, which keeps the caller's one unchanged.
  ExpectSameEntries(expected.PointLoads, actual.PointLoads);
  ExpectSameEntries(expected.DistributedLoads, actual.DistributedLoads);
  ExpectSameEntries(expected.Nodes, actual.Nodes);
  ExpectSameMap(expected.SettingsFallback, actual.SettingsFallback);
  // Both settings blocks are dereferenced below, so a difference in presence has to end the
  // comparison here.
  ASSERT_EQ(expected.Settings.has_value(), actual.Settings.has_value());
  if (expected.Settings) ExpectSameMap(expected.Settings->Units, actual.Settings->Units);
  // These assignments must stay after the content checks; made earlier, they would have each set
  // and map compared with itself.
  actual.PointLoads = expected.PointLoads;
  actual.DistributedLoads = expected.DistributedLoads;
  actual.Nodes = expected.Nodes;
  actual.SettingsFallback = expected.SettingsFallback;
  // Settings is held by value in the copy, so only the copy's pointer changes. The presence check
  // above guarantees that the expected block exists too.
  if (actual.Settings) actual.Settings->Units = expected.Settings->Units;
  EXPECT_EQ(expected, actual);
}

}  // namespace engine::project::testdata
