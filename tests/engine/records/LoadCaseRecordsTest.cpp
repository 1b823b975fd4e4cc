// Tests of the load-case records (components, case values, the member diagram, segments) and the
// analysis pieces.
#include "engine/records/LoadCaseRecords.h"

#include <gtest/gtest.h>

#include <concepts>
#include <memory>

#include "engine/records/AnalysisPieces.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/MemberDiagram.h"
#include "engine/records/MemberSegments.h"
#include "tests/engine/records/MemberOrder.h"
#include "tests/engine/records/RecordTestValues.h"

namespace engine::records {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using testing_support::ListsMembersInOrder;

using testvalues::Support;

// Checks what the load-case and analysis records copy, what they share and how they compare. Plain
// fields are copied and compared as values, while lists held through shared pointers are compared
// by address, so equal contents in a new list make a different record. Pieces are told apart as
// objects and have no equality of their own; the values taken out of them are independent copies.
// Term sources decide for themselves, through a virtual call, whether they match. Each case builds
// its own records.
TEST(LoadComponent, CopiesTheSpanIncludingItsFreeEndWhenMade) {
  // The test keeps its own pointer to this support, so that it can change the support after the
  // component is made.
  auto end = Support(ElementKindTags::FreeEnd, 5);
  LoadSpan span;
  span.IsLast = true;
  span.Modulus = 210e9;
  span.Inertia = 8356e-8;
  span.StartPosition = 2;
  span.EndPosition = 5;
  span.StartSupport = Support(ElementKindTags::Fixed, 2);
  span.EndSupport = end;
  const auto terms = std::make_shared<const std::vector<PieceValues>>(2);

  const LoadComponent component = LoadComponent::FromSpan(span, terms);
  EXPECT_EQ(2, component.StartPosition);
  EXPECT_EQ(5, component.EndPosition);
  EXPECT_EQ(210e9, component.Modulus);
  EXPECT_EQ(8356e-8, component.Inertia);
  // The test gives the span no length; the component's comes from its positions, 5 - 2 = 3.
  EXPECT_EQ(3, component.Length);
  EXPECT_TRUE(component.IsLast);
  EXPECT_TRUE(component.HasFreeEnd);
  EXPECT_EQ(terms, component.Terms);

  // A later change of the span's support does not reach the component.
  end->Kind = std::string(ElementKindTags::Roller);
  // The span asks its support on each call, so changing the kind to a roller changes its answer.
  // The component stored the answer when it was made.
  EXPECT_FALSE(span.HasFreeEnd());
  EXPECT_TRUE(component.HasFreeEnd);

  // Terms compare by identity: equal contents in another array make another component.
  EXPECT_TRUE(component == LoadComponent::FromSpan(span, terms).With(&LoadComponent::HasFreeEnd, true));
  // The new array again holds two default entries, so the array object is the only difference.
  EXPECT_FALSE(component == component.With(&LoadComponent::Terms,
                                           std::make_shared<const std::vector<PieceValues>>(2)));
  EXPECT_TRUE(ListsMembersInOrder(component.ToString(), "LoadComponent",
                                  {"StartPosition", "EndPosition", "Modulus", "Inertia", "Length", "IsLast",
                                   "HasFreeEnd", "Terms"}));
}

TEST(LoadCaseValue, HoldsEitherElementLoadsOrTheWholeMemberComponent) {
  const LoadCaseValue empty;
  // A default std::variant holds its first alternative, here the element loads with a null array.
  // Holding that alternative therefore does not mean that an array is present: test the pointer
  // before using it.
  ASSERT_TRUE(std::holds_alternative<ElementLoadArrays>(empty.Loads));
  EXPECT_EQ(nullptr, std::get<ElementLoadArrays>(empty.Loads));
  EXPECT_EQ(nullptr, empty.NodeResults);
  EXPECT_EQ(0, empty.EndActions.Length.Value());
  EXPECT_EQ(0, std::get<2>(empty.EndActions.Start).Value());

  LoadCaseValue whole;
  // The type of the assigned pointer selects the alternative, so this assignment switches the
  // variant to the component array.
  whole.Loads = std::make_shared<const std::vector<LoadComponent>>(1);
  // Asserted first because std::get throws when the variant holds the other alternative.
  ASSERT_TRUE(std::holds_alternative<ComponentArray>(whole.Loads));
  EXPECT_EQ(1u, std::get<ComponentArray>(whole.Loads)->size());
}

TEST(MemberDiagram, ListsItsTenFieldsInOrderAndComparesListsByIdentity) {
  MemberDiagram diagram;
  // An empty list that is present, which differs from a null pointer.
  diagram.Loads = std::make_shared<const std::vector<LoadRecord>>();
  diagram.Length = 6;
  diagram.HasRejectedLoad = false;
  diagram.HasRejectedSupport = true;
  diagram.HasAxialLoad = false;
  EXPECT_TRUE(ListsMembersInOrder(diagram.ToString(), "MemberDiagram",
                                  {"Loads", "Supports", "Length", "Modulus", "Inertia", "Area", "SpanProperties",
                                   "HasRejectedLoad", "HasRejectedSupport", "HasAxialLoad"}));
  // The copy shares the list pointers, so it stays equal.
  EXPECT_TRUE(diagram == MemberDiagram(diagram));
  // Both lists are empty, but they are two objects, so the diagrams differ.
  EXPECT_FALSE(diagram == diagram.With(&MemberDiagram::Loads, std::make_shared<const std::vector<LoadRecord>>()));
  // An absent flag is not the same as false: the field has three states, and equality keeps them
  // apart.
  EXPECT_FALSE(diagram == diagram.With(&MemberDiagram::HasAxialLoad, std::optional<bool>()));
}

TEST(MemberSegment, HoldsWhatItIsGiven) {
  MemberSegment segment;
  segment.StartPosition = 3;
  segment.EndPosition = 6;
  // The length is a field of its own that the caller sets along with the two positions, here 6 - 3
  // = 3.
  segment.Length = 3;
  segment.HasFreeEnd = true;
  EXPECT_TRUE(ListsMembersInOrder(segment.ToString(), "MemberSegment",
                                  {"StartPosition", "EndPosition", "Length", "HasFreeEnd"}));
  EXPECT_FALSE(segment == segment.With(&MemberSegment::HasFreeEnd, false));

  const BoundedSegment bounded{BoundedDouble::FromDouble(3), BoundedDouble::FromDouble(6),
                               BoundedDouble::FromDouble(3), true};
  EXPECT_EQ(6, bounded.EndPosition.Value());
  EXPECT_TRUE(bounded.HasFreeEnd);
}

TEST(AnalysisPieces, PiecesAreObjectsAndValuesAreCopies) {
  // Checked when compiling: giving a piece an equality operator would break the build here, before
  // any test runs.
  static_assert(!std::equality_comparable<MemberPiece>);
  static_assert(!std::equality_comparable<ResolvedPiece>);
  static_assert(std::equality_comparable<PieceValues>);

  // Equal fields, two objects: different pieces.
  auto first = std::make_shared<MemberPiece>();
  auto second = std::make_shared<MemberPiece>();
  // The braced list holds copies of the two pointers, but the setters reach the same pieces that
  // first and second point to.
  for (auto& piece : {first, second}) {
    piece->SetStart(BoundedDouble::FromDouble(1));
    piece->SetEnd(BoundedDouble::FromDouble(2));
  }
  // Compares the pointers, not the fields, which the next line shows to be equal.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->Start() == second->Start() && first->End() == second->End());

  ResolvedPiece resolved;
  PieceValues values;
  values.Start = BoundedDouble::FromDouble(1);
  values.End = BoundedDouble::FromDouble(2);
  values.Polynomial2 = BoundedVector::FromValues({1, 2, 3, 0, 0, 0});
  resolved.SetValues(values);

  // Values are taken as a copy, so the changes below must not show in the piece.
  PieceValues copy = resolved.Values();
  EXPECT_TRUE(copy == values);
  copy.End = BoundedDouble::FromDouble(5);
  copy.Polynomial2 = BoundedVector::FromValues({7, 0, 0, 0, 0, 0});
  copy.Polynomial4 = BoundedVector(6);
  EXPECT_EQ(2, resolved.Values().End.Value());
  EXPECT_EQ(1, resolved.Values().Polynomial2[0].Value());
  // This polynomial was never set in the piece. The six-element vector given to the copy is
  // present even though no values were supplied, so the two differ.
  EXPECT_TRUE(resolved.Values().Polynomial4.IsAbsent());
  EXPECT_FALSE(copy == resolved.Values());
}

// A minimal term source for the test below, which matches another one by number instead of by
// address.
class NamedSource : public TermSource {
 public:
  explicit NamedSource(int name) : name_(name) {}
  bool SameSourceAs(const TermSource& other) const override {
    // The pointer form of dynamic_cast gives null for another kind of source, so a foreign source
    // compares as different instead of throwing.
    const auto* named = dynamic_cast<const NamedSource*>(&other);
    return named != nullptr && named->name_ == name_;
  }

 private:
  int name_;
};

TEST(AnalysisPieces, TermSourcesMatchWhenBothAreAbsentOrTheSame) {
  const std::shared_ptr<const TermSource> none;
  const auto one = std::make_shared<NamedSource>(1);
  const auto alsoOne = std::make_shared<NamedSource>(1);
  const auto two = std::make_shared<NamedSource>(2);
  EXPECT_TRUE(TermSource::Same(none, none));
  // One side absent is a mismatch in either order. Both orders are tried because SameSourceAs can
  // only be called on a source that is present.
  EXPECT_FALSE(TermSource::Same(none, one));
  EXPECT_FALSE(TermSource::Same(one, none));
  // These are two objects with the same number, so the match must come from SameSourceAs and not
  // from equal pointers.
  EXPECT_TRUE(TermSource::Same(one, alsoOne));
  EXPECT_FALSE(TermSource::Same(one, two));
}

}  // namespace
}  // namespace engine::records
