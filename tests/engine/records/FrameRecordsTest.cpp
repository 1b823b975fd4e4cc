// Tests of the frame records: elements, geometry, nodes, models and element results.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/records/ElementResult.h"
#include "engine/records/FrameElement.h"
#include "engine/records/FrameModel.h"
#include "engine/records/NodeForceSummary.h"
#include "engine/records/PolynomialPiece.h"
#include "tests/support/BoundedValues.h"

namespace engine::records {
namespace {

using numeric::BoundedDouble;

using testsupport::F;

TEST(FrameRecords, ElementsDifferByAReleaseOrByAShearTermPresentAgainstAbsent) {
  const FrameElement element;
  EXPECT_FALSE(element == element.With(&FrameElement::StartReleased, true));
  // A shear area of zero is a present value and must not equal an absent one, even though both
  // might seem to mean that there is none.
  EXPECT_FALSE(element == element.With(&FrameElement::ShearArea, BoundedDouble(0)));
}

TEST(FrameRecords, GeometryComparesItsDirectionButPrintsItsLengthOnly) {
  ElementGeometry g;
  g.Length = F(5);
  g.Cos = F(0.6);
  g.Sin = F(0.8);
  // 0.6 and 0.8 form a unit direction (0.36 + 0.64 = 1), and turning the sign of the cosine keeps
  // it one. The length stays 5, so equal text does not prove equal geometry.
  const ElementGeometry turned = g.With(&ElementGeometry::Cos, F(-0.6));
  EXPECT_FALSE(g == turned);
  EXPECT_EQ(g.ToString(), turned.ToString());
  EXPECT_EQ(g.ToString(), "ElementGeometry { Length = " + F(5).ToString() + " }");

  // Lengths apart by less than the sum of their bounds (2 x 5 x 2e-15) are equal (their hashes
  // need not agree: see BoundedDouble).
  const ElementGeometry near = g.With(&ElementGeometry::Length, F(5 + 8e-15));
  // Here the difference is about 8e-15 and the bounds add up to 2e-14, so the two lengths count as
  // equal.
  EXPECT_TRUE(g == near);
}

TEST(FrameRecords, NodesCompareByValue) {
  FrameNode a;
  a.X = 3.5;
  a.FixedY = true;
  a.SettlementY = -0.01;
  FrameNode b;
  b.X = 3.5;
  b.FixedY = true;
  b.SettlementY = -0.01;
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a == a.With(&FrameNode::LoadX, 0.0)) << "absent load against zero load";
  // Absent loads and settlements print as nothing after the equals sign, which keeps them apart
  // from a zero that was entered.
  EXPECT_EQ(a.ToString(),
            "FrameNode { X = 3.5, Y = 0, FixedX = false, FixedY = true, FixedRotation = false, LoadX = , LoadY = , "
            "Moment = , SettlementX = , SettlementY = -0.01 }");
}

TEST(FrameRecords, ModelsAreEqualOnlyWhenTheyShareTheirArrays) {
  FrameModel a;
  a.Nodes = std::make_shared<std::vector<FrameNode>>(2);
  a.Elements = std::make_shared<std::vector<FrameElement>>(1);
  a.ElementLoads = std::make_shared<std::vector<std::vector<LoadRecord>>>(1);
  FrameModel b = a;
  EXPECT_TRUE(a == b);
  // The new array holds the same two nodes, but models compare their arrays by address, so a
  // copied array makes another model.
  b.Nodes = std::make_shared<std::vector<FrameNode>>(*a.Nodes);
  EXPECT_FALSE(a == b);
}

TEST(FrameRecords, ElementResultsCompareEndActionsWithinBoundsAndDeformationsByArrays) {
  auto displacements = std::make_shared<std::vector<BoundedDouble>>(6, F(1e-3));
  auto stiffness = std::make_shared<JaggedMatrix>(6, std::vector<BoundedDouble>(6, F(2e6)));
  auto deformation = std::make_shared<ElementDeformation>();
  deformation->LocalDisplacements = displacements;
  deformation->Stiffness = stiffness;

  ElementResult a;
  a.EndActions = {{F(1000), F(-250), F(40)}, {F(-1000), F(250), F(-60)}};
  a.Length = F(4);
  a.Deformation = deformation;

  ElementResult withinBounds = a;
  // Only the first end action moves, by 1e-12 from 1000. The deformation pointer is still shared,
  // so the end actions alone decide this comparison.
  std::get<0>(withinBounds.EndActions.first) = BoundedDouble(1000 + 1e-12, 1000);
  EXPECT_TRUE(a == withinBounds);

  auto copy = std::make_shared<ElementDeformation>();
  copy->LocalDisplacements = std::make_shared<std::vector<BoundedDouble>>(*displacements);
  // The stiffness stays shared on purpose, leaving the copied displacement array as the only cause
  // of the inequality.
  copy->Stiffness = stiffness;
  EXPECT_FALSE(a == a.With(&ElementResult::Deformation, std::shared_ptr<const ElementDeformation>(copy)))
      << "same numbers in a different array";
  // The text gives only the outer size of each array, so the 6 by 6 stiffness prints as array[6],
  // for its rows.
  EXPECT_NE(a.ToString().find("LocalDisplacements = array[6], Stiffness = array[6]"), std::string::npos)
      << a.ToString();
}

TEST(FrameRecords, TriplesAndNodeResultsAsTuples) {
  const BoundedTriple triple{F(1), F(2), F(3)};
  EXPECT_EQ(triple.ToTuple(), (BoundedTuple3{F(1), F(2), F(3)}));
  EXPECT_EQ(triple.ToString(), "(" + F(1).ToString() + "; " + F(2).ToString() + "; " + F(3).ToString() + ")");
  SixValueRecord node;
  node.ReactionX = F(5);
  node.ReactionY = F(-7);
  node.ReactionMoment = F(11);
  node.Rotation = F(0.01);
  // The tuple holds the two reactions and the moment; the rotation was set above to show that it
  // is left out.
  EXPECT_EQ(node.ToTuple(), (BoundedTuple3{F(5), F(-7), F(11)}));
}

TEST(FrameRecords, PiecesCompareTheirCoefficientsByValue) {
  PolynomialPiece a;
  a.Start = F(1);
  a.End = F(2);
  a.Coefficients = numeric::BoundedVector(6);
  PolynomialPiece b = a;
  // b gets a vector of its own, so this equality comes from the contents, unlike the arrays of a
  // frame model. It also means that the write to b below cannot reach a.
  b.Coefficients = numeric::BoundedVector(6);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == a.With(&PolynomialPiece::ClosedAtEnd, true));
  b.Coefficients[5] = F(1e-3);
  EXPECT_FALSE(a == b);
  const std::string zero = BoundedDouble(0).ToString();
  EXPECT_EQ(PolynomialPiece{}.ToString(),
            "PolynomialPiece { Start = " + zero + ", End = " + zero + ", ClosedAtEnd = false, Coefficients =  }");
}

}  // namespace
}  // namespace engine::records
