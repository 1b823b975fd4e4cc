// Tests of the project documents and what carries them: the point values, the project with its
// sketch nodes and members, the shape model, the document kinds, the design-with-shape pair, the
// document package and the navigation state.
#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/PointValues.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/ShapeModel.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/Quantities.h"

namespace engine::records {
namespace {

using numeric::Quantity;
using U = numeric::UnitDefinitions;

using testsupport::Metres;
using testsupport::Mm;
// Checks the project documents and the records that carry them, with a focus on which parts
// compare by content and which by identity. Small helpers build points, nodes and members; the
// cases then copy, edit or rebuild them and compare the results. Quantities compare together with
// their unit, and optional fields keep absent apart from zero. Arrays, shape models and reference
// pairs compare by address, so sharing a pointer is what keeps two copies equal. The remaining
// cases cover the accepted document kinds and the empty state of the package.
Quantity Centimetres(double v) { return Quantity::Of(U::Centimetre().Key, v); }

// Sets two coordinates and leaves the rest of the triple at its default. The quantities are taken
// by value and moved in, so callers can pass temporaries without an extra copy.
QuantityTriple Point(Quantity x, Quantity y) {
  QuantityTriple p;
  p.X = std::move(x);
  p.Y = std::move(y);
  return p;
}

// Fills in the identity and position only. The optional values and flags keep their defaults,
// which the comparisons below rely on.
SketchNode Node(std::string id, Quantity x, Quantity y) {
  SketchNode node;
  node.Id = std::move(id);
  node.Position = Point(std::move(x), std::move(y));
  return node;
}

// All three arguments are texts, so the compiler cannot catch a wrong order: identity first, then
// the start node, then the end node.
SketchMember Member(std::string id, std::string start, std::string end) {
  SketchMember member;
  member.Id = std::move(id);
  member.StartNodeId = std::move(start);
  member.EndNodeId = std::move(end);
  return member;
}

// --- Point values ------------------------------------------------------------------------

TEST(QuantityTriple, GivesThePointInBaseUnitsWithAZeroThirdComponent) {
  struct Case {
    const char* source;
    QuantityTriple point;
    double x;
    double y;
  };
  // The expected numbers are in metres: 1000 mm / 1000 = 1 and 50 cm / 100 = 0.5.
  const Case cases[] = {
      {"1 m, 2 m", Point(Metres(1), Metres(2)), 1.0, 2.0},
      {"1000 mm, 50 cm", Point(Mm(1000), Centimetres(50)), 1.0, 0.5},
      // The display unit plays no part: 1 m shown in millimetres is still 1.
      {"1 m shown in mm, 2500 mm shown in m", Point(Metres(1).WithDisplayUnit(U::Millimetre().Key),
                                                     Mm(2500).WithDisplayUnit(U::Metre().Key)),
       1.0, 2.5},
      {"zero point", QuantityTriple{}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const numeric::DoubleVector v = c.point.ToDoubleVector();
    // Asserted before indexing: a shorter vector would make the reads below invalid.
    ASSERT_EQ(v.Count(), 3);
    // Unit conversion may round, so the two coordinates are compared within a few units in the
    // last place. The third is not converted from a given quantity and must be exactly zero.
    EXPECT_DOUBLE_EQ(v[0], c.x);
    EXPECT_DOUBLE_EQ(v[1], c.y);
    EXPECT_EQ(v[2], 0.0);
  }
}

TEST(QuantityTriple, EveryCallGivesAVectorOfItsOwn) {
  const QuantityTriple point = Point(Metres(1), Metres(2));
  numeric::DoubleVector first = point.ToDoubleVector();
  const numeric::DoubleVector second = point.ToDoubleVector();
  // Neither the vector object nor its items may be shared between calls; otherwise the write below
  // would show up in the second vector.
  EXPECT_FALSE(first.SameObject(second));
  EXPECT_FALSE(first.SameItems(second));

  // Writes to the first vector only. The second vector, a fresh conversion and the point itself
  // must all still give 1 m.
  first.SetX(99);
  EXPECT_EQ(second[0], 1.0);
  EXPECT_EQ(point.ToDoubleVector()[0], 1.0);
  EXPECT_EQ(point.X, Metres(1));
}

TEST(PointValues, CompareMemberByMemberWithQuantitiesInTheirUnits) {
  const QuantityTriple metre = Point(Metres(1), Metres(0));
  EXPECT_TRUE(metre == Point(Metres(1), Metres(0)));
  EXPECT_FALSE(metre == Point(Mm(1000), Metres(0))) << "the same length held in another unit";

  DrawAnchor free;
  free.Point = metre;
  DrawAnchor onNode = free;
  onNode.Node = "N1";
  // The points are equal; an absent node against a present one is enough to make the anchors
  // differ.
  EXPECT_FALSE(free == onNode);

  NodeValues values;
  values.Key = "N1";
  // The entry holds a zero force, which is a present value. The reset below empties it in the copy
  // alone.
  values.Values[2] = Quantity::Of(U::Kilonewton().Key, 0);
  NodeValues copy = values;
  EXPECT_TRUE(copy == values);
  copy.Values[2].reset();
  EXPECT_FALSE(copy == values) << "an empty value differs from 0";
}

TEST(PointValues, AReferencePairComparesItsObjectsByIdentity) {
  const auto a = std::make_shared<SketchNode>();
  const auto b = std::make_shared<SketchNode>();
  const ReferencePair<SketchNode> pair{a, b};
  // The extra parentheses are needed: without them the preprocessor would split the macro argument
  // at the comma inside the braces.
  EXPECT_TRUE(pair == (ReferencePair<SketchNode>{a, b}));
  EXPECT_FALSE(pair == (ReferencePair<SketchNode>{a, std::make_shared<SketchNode>()})) << "equal contents, other object";
  // Two null references count as the same object, so empty pairs are equal.
  EXPECT_TRUE(ReferencePair<SketchNode>{} == (ReferencePair<SketchNode>{}));
}

// --- Project document --------------------------------------------------------------------

TEST(ProjectDocument, NewProjectsShareTheEmptyArraysAndAreEqual) {
  const ProjectDocument first;
  const ProjectDocument second;
  // Asserted because the next line dereferences both arrays.
  ASSERT_TRUE(first.Nodes && first.Members) << "never absent";
  EXPECT_TRUE(first.Nodes->empty() && first.Members->empty());
  // This compares pointers. Project equality goes by array identity, so two new projects are equal
  // only because they share one empty array; allocating an array per project would break that.
  EXPECT_EQ(first.Nodes, second.Nodes);
  EXPECT_EQ(first.Members, second.Members);
  EXPECT_EQ(first.Nodes, ProjectDocument::EmptyNodes());
  EXPECT_TRUE(first == second);
  // Equal projects must give equal hashes, or a hashed container could hold the same project
  // twice.
  EXPECT_EQ(first.GetHashCode(), second.GetHashCode());
  EXPECT_FALSE(first.Kind || first.Id || first.DesignCodeKey || first.Settings.Units);
  EXPECT_EQ(first.CreatedAt, 0);
}

TEST(ProjectDocument, ACloneSharesTheArraysUntilOneIsReplaced) {
  ProjectDocument project;
  project.Id = "P1";
  // The arrays are const behind their shared pointer. An edit therefore builds a new array and
  // cannot alter one that a copy still uses.
  project.Nodes = std::make_shared<const std::vector<SketchNode>>(
      std::vector{Node("N1", Metres(0), Metres(0)), Node("N2", Metres(6), Metres(0))});
  project.Members = std::make_shared<const std::vector<SketchMember>>(std::vector{Member("M1", "N1", "N2")});

  const ProjectDocument clone = project;
  // Copying a project copies the pointer and not the members, which keeps the copy equal to its
  // source.
  EXPECT_EQ(clone.Members, project.Members);
  EXPECT_TRUE(clone == project);

  // The editor's change by copy: a new array, even with the same members, is another project.
  const ProjectDocument changed =
      clone.With(&ProjectDocument::Members, std::make_shared<const std::vector<SketchMember>>(*project.Members));
  // The new array holds the same single member M1, so only its address makes the projects differ.
  EXPECT_FALSE(changed == project);
  EXPECT_TRUE(clone == project) << "the copied-from project is unchanged";
  EXPECT_EQ(project.Members->size(), 1u);
}

TEST(SketchNode, NodesDifferByUnitAndByAnEmptyAgainstAZeroValue) {
  const SketchNode metre = Node("N1", Metres(1), Metres(0));
  EXPECT_TRUE(metre == Node("N1", Metres(1), Metres(0)));
  EXPECT_FALSE(metre == Node("N1", Mm(1000), Metres(0))) << "(1 m, 0) against (1000 mm, 0)";
  // With stores 0.0 as a present value, where the original field holds none.
  EXPECT_FALSE(metre == metre.With(&SketchNode::Value1, 0.0)) << "an empty value against 0";
  EXPECT_FALSE(metre == metre.With(&SketchNode::Flag3, true));
}

TEST(SketchMember, MembersCompareByTheirIdTexts) {
  const SketchMember member = Member("M1", "N1", "N2");
  EXPECT_TRUE(member == Member("M1", "N1", "N2"));
  // A member has a direction: N1 to N2 is not equal to N2 to N1, although both join the same
  // nodes.
  EXPECT_FALSE(member == Member("M1", "N2", "N1")) << "the ends swapped";
  EXPECT_FALSE(member == member.With(&SketchMember::Flag2, true));
  // Text1 was never set and prints as nothing after its equals sign, while the flags print as
  // words.
  EXPECT_EQ(member.ToString(),
            "SketchMember { Id = M1, Text1 = , StartNodeId = N1, EndNodeId = N2, Flag1 = false, Flag2 = false }");
}

// --- Shape model -------------------------------------------------------------------------

static_assert(!std::equality_comparable<ShapeModel>, "a shape model is compared by identity only");

TEST(ShapeModel, ANewModelHasEveryFieldAtItsZeroValue) {
  const ShapeModel shape;
  EXPECT_FALSE(shape.Kind() || shape.Id() || shape.Text1() || shape.Text2() || shape.ShapeKind());
  EXPECT_EQ(shape.CreatedAt(), 0);
  EXPECT_EQ(shape.ModifiedAt(), 0);
  // On a new model these are absent, unlike the arrays of a new project, which are present but
  // empty. Check them before reading.
  EXPECT_FALSE(shape.ParameterEntries() || shape.DescriptorData());
  EXPECT_FALSE(shape.ItemQuantity1() || shape.ItemQuantity2() || shape.ItemValue());
}

TEST(ShapeModel, TwoModelsWithEqualFieldsAreDifferentModels) {
  // Made once outside the lambda, so both models hold the very same parameter array and nothing
  // but the model object can tell them apart.
  const auto parameters = std::make_shared<const std::vector<ShapeParameter>>(
      std::vector{ShapeParameter{"Depth", Mm(300)}, ShapeParameter{"Width", Mm(150)}});
  // Each call allocates a new model with the same fields.
  auto make = [&] {
    auto shape = std::make_shared<ShapeModel>();
    shape->SetKind(std::string(DocumentKinds::Shape));
    shape->SetShapeKind("Channel");
    shape->SetParameterEntries(parameters);
    shape->SetItemQuantity1(Mm(12));
    return shape;
  };
  const auto first = make();
  const auto second = make();
  EXPECT_EQ(first->ParameterEntries()->at(1).Name, "Width");

  // A shape model has no equality operator, so the identity rule is tested through a record that
  // holds a pointer to one.
  DesignWithShape a;
  a.Shape = first;
  DesignWithShape b;
  b.Shape = second;
  EXPECT_FALSE(a == b) << "equal fields, other object";
  b.Shape = first;
  EXPECT_TRUE(a == b);
  // The absent design prints as nothing and the shape prints as its type name alone, so the text
  // does not tell two shapes apart.
  EXPECT_EQ(a.ToString(), "DesignWithShape { Design = , Shape = ShapeModel }");
}

// --- Document kinds, packages and navigation ---------------------------------------------

TEST(DocumentKinds, OnlyTheProjectDesignAndPackageKindsAreAccepted) {
  // Because the two constants are the same text, a kind alone cannot tell a package from a shape.
  EXPECT_EQ(DocumentKinds::Package, DocumentKinds::Shape) << "a package carries the shape kind";
  struct Case {
    const char* source;
    std::optional<std::string_view> kind;
    bool accepted;
  };
  // The near misses fix the rule as an exact match: letter case is not folded and spaces are not
  // trimmed. Absent and empty are separate inputs, and both are refused.
  const Case cases[] = {
      {"project", DocumentKinds::Project, true},
      {"design", DocumentKinds::Design, true},
      {"package", DocumentKinds::Package, true},
      {"absent", std::nullopt, false},
      {"empty", std::string_view(), false},
      {"project in upper case", "PROJECT", false},
      {"design in lower case", "design", false},
      {"package with a trailing space", "Shape ", false},
      {"another text", "Template", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(DocumentKinds::IsAcceptedPackageKind(c.kind), c.accepted);
  }
  // As the import reads it, from a package's Kind.
  DocumentPackage package;
  // A new package has no kind, so it is refused until one is set.
  EXPECT_FALSE(DocumentKinds::IsAcceptedPackageKind(package.Kind));
  package.Kind = std::string(DocumentKinds::Project);
  EXPECT_TRUE(DocumentKinds::IsAcceptedPackageKind(package.Kind));
}

TEST(DocumentPackage, ANewPackageHasAllSevenFieldsAbsent) {
  const DocumentPackage package;
  EXPECT_FALSE(package.Kind || package.AppInfo || package.Design || package.Shape || package.Project ||
               package.ProjectDesigns || package.CurrentDesign);
  // Absent fields leave nothing after the equals sign, which is why two spaces stand before the
  // closing brace.
  EXPECT_EQ(package.ToString(),
            "DocumentPackage { Kind = , AppInfo = , Design = , Shape = , Project = , ProjectDesigns = , "
            "CurrentDesign =  }");
}

TEST(DesignWithShape, CreatePairsTheDesignWithItsShapeAndTakesAnAbsentDesign) {
  // Held as a non-const pointer so that the identity can be set before the design is paired.
  auto design = std::make_shared<DesignInput>();
  design->Id = "D1";
  const auto shape = std::make_shared<const ShapeModel>();
  const DesignWithShape pair = DesignWithShape::Create(design, shape);
  // Compares pointers: the pair refers to the given design and does not clone it, so a later
  // change to that design is visible through the pair.
  EXPECT_EQ(pair.Design, design);
  EXPECT_EQ(pair.Shape, shape);

  // Both arguments may be null; the result equals a default pair.
  const DesignWithShape none = DesignWithShape::Create(nullptr, nullptr);
  EXPECT_FALSE(none.Design || none.Shape);
  EXPECT_TRUE(none == DesignWithShape{});
}

TEST(NavigationState, ItemsCompareByTheArrayAndTheProjectByItsContents) {
  auto project = std::make_shared<ProjectDocument>();
  project->Id = "P1";
  const DesignWithShape item = DesignWithShape::Create(std::make_shared<DesignInput>(), nullptr);
  // The state will hold this pointer, so the array's address matters below as much as its
  // contents.
  const DesignWithShapeArray items = std::make_shared<const std::vector<DesignWithShape>>(std::vector{item});

  NavigationState a;
  a.Project = project;
  a.Items = items;
  // The copy shares both the project and the array, so it starts out equal.
  NavigationState b = a;
  EXPECT_TRUE(a == b);

  // The new array holds a copy of the same item, and that item equals the original. The states
  // differ only because the arrays are separate objects.
  b.Items = std::make_shared<const std::vector<DesignWithShape>>(*items);
  EXPECT_FALSE(a == b) << "two arrays of equal content";

  // The project is a record: another object with the same fields is the same project.
  NavigationState c = a;
  // This project is a new object, but its copied fields include the same array pointers, so it
  // equals the first. Rebuilding its node array would make the states differ.
  c.Project = std::make_shared<const ProjectDocument>(*project);
  EXPECT_TRUE(a == c);
}

}  // namespace
}  // namespace engine::records
