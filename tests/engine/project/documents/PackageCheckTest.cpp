/*
 * Checks that package validation reports each fault as a single problem at the right field path,
 * and that replacing identifiers also updates the references to them. ProjectPackage draws a set
 * of identifiers once and builds a fresh, valid package from them on each Make, optionally altered
 * by a callback. The tests compare results with those base identifiers to tell what was kept from
 * what was replaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/project/documents/PackageCheck.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/UnitDefinitions.h"
#include "util/base/GuidText.h"

namespace engine::project {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using records::DesignInput;
using records::DocumentPackage;

// The smallest design these tests need: positive length and section values and no loads. It is
// returned as non-const so that a case can spoil one field.
std::shared_ptr<DesignInput> Design(const std::string& id) {
  auto d = std::make_shared<DesignInput>();
  d->Id = id;
  d->Length = Quantity(UnitDefinitions::Metre().Key, 4.0);
  auto summary = std::make_shared<records::MemberSummary>();
  summary->SecondMoment = Quantity(UnitDefinitions::QuarticCentimetre().Key, 1943.0);
  summary->Area = Quantity(UnitDefinitions::SquareCentimetre().Key, 28.5);
  d->Summary = summary;
  return d;
}

records::SketchNode Node(const std::string& id, double x) {
  records::SketchNode n;
  n.Id = id;
  n.Position.X = Quantity(UnitDefinitions::Metre().Key, x);
  n.Position.Y = Quantity(UnitDefinitions::Metre().Key, 0.0);
  return n;
}

// A project of two members over three nodes, with both member designs.
struct ProjectPackage {
  // Drawn once per object, so repeated calls of Make give packages with the same identifiers.
  std::string project = util::GuidText::NewShortId();
  std::vector<std::string> nodes{util::GuidText::NewShortId(), util::GuidText::NewShortId(),
                                 util::GuidText::NewShortId()};
  std::vector<std::string> designs{util::GuidText::NewShortId(), util::GuidText::NewShortId()};

  // The callback receives the parts while they can still be changed, before they are wrapped into
  // the package; an empty one is skipped.
  DocumentPackage Make(const std::function<void(records::ProjectDocument&, std::vector<records::SketchMember>&,
                                                std::vector<std::shared_ptr<DesignInput>>&)>& change = {}) const {
    auto p = std::make_shared<records::ProjectDocument>();
    p->Id = project;
    // The nodes are 4 m apart, which agrees with the 4 m length of both designs.
    p->Nodes = std::make_shared<const std::vector<records::SketchNode>>(
        std::vector{Node(nodes[0], 0), Node(nodes[1], 4), Node(nodes[2], 8)});
    std::vector<records::SketchMember> members(2);
    for (int i = 0; i < 2; ++i) {
      members[i].Id = designs[i];
      // Member 0 runs from node 0 to node 1 and member 1 from node 1 to node 2, so node 1 is
      // shared.
      members[i].StartNodeId = nodes[i];
      members[i].EndNodeId = nodes[i + 1];
    }
    std::vector<std::shared_ptr<DesignInput>> made{Design(designs[0]), Design(designs[1])};
    // Must run before the members and designs are wrapped. A change to the members has to go
    // through the vector, because the project's own Members is overwritten on the next line.
    if (change) change(*p, members, made);
    p->Members = std::make_shared<const std::vector<records::SketchMember>>(members);
    auto pairs = std::make_shared<std::vector<records::DesignWithShape>>();
    for (const auto& d : made) pairs->push_back(records::DesignWithShape::Create(d, nullptr));
    DocumentPackage package;
    package.Project = p;
    package.ProjectDesigns = pairs;
    return package;
  }
};

TEST(PackageCheck, EachFaultIsOneProblemWithItsFieldPath) {
  using Members = std::vector<records::SketchMember>;
  using Designs = std::vector<std::shared_ptr<DesignInput>>;
  struct Case {
    const char* name;
    std::function<void(records::ProjectDocument&, Members&, Designs&)> change;
    std::string path;
  };
  const Case cases[] = {
      {"a NaN length",
       [](auto&, Members&, Designs& d) { d[1]->Length = Quantity(UnitDefinitions::Metre().Key, std::nan("")); },
       "ProjectDesigns[1].Design.Length"},
      {"a negative section area",
       [](auto&, Members&, Designs& d) {
         auto s = std::make_shared<records::MemberSummary>(*d[0]->Summary);
         s->Area = Quantity(UnitDefinitions::SquareCentimetre().Key, -1.0);
         d[0]->Summary = s;
       },
       "ProjectDesigns[0].Design.Summary.Area"},
      {"a dangling node reference", [](auto&, Members& m, Designs&) { m[1].EndNodeId = "nowhere"; },
       "Project.Members[1].EndNodeId"},
      {"a missing member design", [](auto&, Members&, Designs& d) { d.pop_back(); }, "Project.Members[1].Id"},
      {"a malformed identifier", [](records::ProjectDocument& p, Members&, Designs&) { p.Id = "../../etc"; },
       "Project.Id"},
  };
  const ProjectPackage base;
  // The unaltered package must have no problems; otherwise the one problem expected per case could
  // come from the base and not from the change.
  EXPECT_TRUE(PackageCheck::Validate(base.Make()).empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new package, so faults don't add up.
    const auto problems = PackageCheck::Validate(base.Make(c.change));
    // Exactly one: removing a design, for example, must be reported at the member that needs it
    // and nowhere else. It also guards the index below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Path, c.path);
  }
}

TEST(PackageCheck, StoredIdentifiersAreReplacedWithEveryReferenceToThem) {
  const ProjectPackage base;
  const DocumentPackage package = base.Make();
  // The project and the second design count as taken; the first design and the nodes don't, so
  // both outcomes are seen in one package.
  const std::set<std::string> stored{base.project, base.designs[1]};
  const DocumentPackage copy = PackageCheck::Reidentify(
      package, [&](PackageIdKind, std::string_view id) { return stored.count(std::string(id)) > 0; });

  ASSERT_TRUE(copy.Project->Id);
  EXPECT_NE(*copy.Project->Id, base.project);
  EXPECT_TRUE(util::GuidText::TryFromShortId(*copy.Project->Id));
  const auto& members = *copy.Project->Members;
  EXPECT_EQ(members[0].Id, base.designs[0]);  // not stored: kept
  EXPECT_NE(members[1].Id, base.designs[1]);
  // A member finds its design by id, so both must receive the same new one.
  EXPECT_EQ(members[1].Id, (*copy.ProjectDesigns)[1].Design->Id);
  EXPECT_EQ(members[1].StartNodeId, base.nodes[1]);
  for (const auto& member : members) {
    for (const std::string& old : stored) EXPECT_NE(member.Id, old);
  }
  // The received package is unchanged.
  EXPECT_EQ(package.Project->Id, base.project);
  // The designs are held through shared pointers, so this would fail if the replacement wrote into
  // them and not into copies.
  EXPECT_EQ((*package.ProjectDesigns)[1].Design->Id, base.designs[1]);
  EXPECT_TRUE(PackageCheck::Validate(copy).empty());
}

TEST(PackageCheck, ReidentifiedNodesKeepTheirMembersAttached) {
  const ProjectPackage base;
  // Selecting by kind replaces all three node ids and leaves the project and design ids alone.
  const DocumentPackage copy = PackageCheck::Reidentify(
      base.Make(), [&](PackageIdKind kind, std::string_view) { return kind == PackageIdKind::Node; });
  const auto& nodes = *copy.Project->Nodes;
  const auto& members = *copy.Project->Members;
  EXPECT_NE(nodes[1].Id, base.nodes[1]);
  // Node 1 ends member 0 and starts member 1, so both references must change to the same new id
  // for the members to stay joined.
  EXPECT_EQ(members[0].EndNodeId, nodes[1].Id);
  EXPECT_EQ(members[1].StartNodeId, nodes[1].Id);
  EXPECT_TRUE(PackageCheck::Validate(copy).empty());
}

}  // namespace
}  // namespace engine::project
