/*
 * Checks a received package and, as a separate step, gives it identifiers that do not collide with
 * stored ones. Validate walks the package with a Checker, which gathers problems with their paths
 * instead of stopping at the first. Reidentify makes two passes: the first collects in an IdMap
 * the ids that the caller's test reports as stored, the second builds a copy whose ids and
 * references go through that map. References are looked up but not collected, so the first pass
 * must be complete before the second begins.
 */
#include "engine/project/documents/PackageCheck.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/ShapeModel.h"
#include "util/base/GuidText.h"

namespace engine::project {

namespace {

using records::DesignInput;
using records::DocumentPackage;
using records::ProjectDocument;

// Collects the problems of one package. The methods report and carry on, so a single run shows the
// sender all that was found; callers pass the path down and each level appends its own part.
class Checker {
 public:
  std::vector<PackageProblem> problems;

  void Problem(std::string path, std::string message) { problems.push_back({std::move(path), std::move(message)}); }

  // A missing id and a malformed one give different messages, and one id yields at most one
  // problem.
  void Id(const std::string& path, const std::optional<std::string>& id) {
    if (!id) {
      Problem(path, "the identifier is missing");
    } else if (!util::GuidText::TryFromShortId(*id)) {
      Problem(path, "the identifier is not a well-formed short id");
    }
  }

  void Finite(const std::string& path, const numeric::Quantity& q) {
    if (!std::isfinite(q.Value())) Problem(path, "the number is not finite");
  }
  // Finiteness is tested first, so each value gives at most one problem: infinity is reported as
  // not finite, while 0 and -2 are reported as not positive.
  void Positive(const std::string& path, const numeric::Quantity& q) {
    if (!std::isfinite(q.Value())) {
      Problem(path, "the number is not finite");
    } else if (!(q.Value() > 0)) {
      Problem(path, "the value must be positive");
    }
  }

  // Length, inclination, summary and model are optional, and their absence is no problem; the id
  // is required. The path prefix lets the same checks serve a lone design, a project's designs and
  // the current design.
  void Design(const std::string& path, const DesignInput& design) {
    Id(path + ".Id", design.Id);
    if (design.Length) Positive(path + ".Length", *design.Length);
    if (design.Inclination) Finite(path + ".Inclination", *design.Inclination);
    if (design.Summary) {
      Positive(path + ".Summary.SecondMoment", design.Summary->SecondMoment);
      Positive(path + ".Summary.Area", design.Summary->Area);
    }
    if (design.Model) {
      Positive(path + ".Model.ElasticModulus", design.Model->ElasticModulus);
      Finite(path + ".Model.UnitWeight", design.Model->UnitWeight);
    }
    std::size_t i = 0;
    for (const auto& load : *design.PointLoads->Snapshot()) {
      // Indexes count from 0, so the second point load of the second project design is reported as
      // "ProjectDesigns[1].Design.PointLoads[1].Position" or ".Value".
      const std::string at = path + ".PointLoads[" + std::to_string(i++) + "]";
      Finite(at + ".Position", load->Position);
      Finite(at + ".Value", load->Value);
    }
    // The counter restarts for each list, so that an index in a path is the position within its
    // own list.
    i = 0;
    for (const auto& load : *design.DistributedLoads->Snapshot()) {
      const std::string at = path + ".DistributedLoads[" + std::to_string(i++) + "]";
      Finite(at + ".StartPosition", load->StartPosition);
      Finite(at + ".StartValue", load->StartValue);
      Finite(at + ".EndPosition", load->EndPosition);
      Finite(at + ".EndValue", load->EndValue);
    }
    i = 0;
    for (const auto& node : *design.Nodes->Snapshot()) {
      const std::string at = path + ".Nodes[" + std::to_string(i++) + "]";
      Finite(at + ".Position", node->Position);
      if (node->SpringStiffness) Finite(at + ".SpringStiffness", *node->SpringStiffness);
    }
  }

  // The nodes are walked before the members, because the member check needs the full set of node
  // ids. The designs may be null; then each member that has an id is reported as having no design.
  void Project(const ProjectDocument& project, const records::DesignWithShapeArray& designs) {
    Id("Project.Id", project.Id);
    std::set<std::string> nodes;
    std::size_t i = 0;
    for (const auto& node : *project.Nodes) {
      const std::string at = "Project.Nodes[" + std::to_string(i++) + "]";
      Id(at + ".Id", node.Id);
      if (node.Id) nodes.insert(*node.Id);
      Finite(at + ".Position.X", node.Position.X);
      Finite(at + ".Position.Y", node.Position.Y);
      // The three values are optional, so an absent one passes and only a present value that is
      // not finite is reported.
      for (const auto& [name, value] : {std::pair{".Value1", node.Value1}, std::pair{".Value2", node.Value2},
                                        std::pair{".Value3", node.Value3}}) {
        if (value && !std::isfinite(*value)) Problem(at + name, "the number is not finite");
      }
    }
    std::set<std::string> designIds;
    if (designs) {
      for (const auto& pair : *designs) {
        if (pair.Design && pair.Design->Id) designIds.insert(*pair.Design->Id);
      }
    }
    i = 0;
    for (const auto& member : *project.Members) {
      const std::string at = "Project.Members[" + std::to_string(i++) + "]";
      Id(at + ".Id", member.Id);
      // The pairs hold pointers to the references so that the optionals are not copied; below,
      // *ref is the optional and **ref the id text.
      for (const auto& [name, ref] : {std::pair{".StartNodeId", &member.StartNodeId},
                                      std::pair{".EndNodeId", &member.EndNodeId}}) {
        // An absent reference and one to an unknown node give the same message. With nodes "a" and
        // "b", a member from "a" to "c" gives one problem, at ".EndNodeId".
        if (!*ref || nodes.count(**ref) == 0) Problem(at + name, "the node reference names no node of the project");
      }
      // A member without an id is skipped here, since Id has already reported it.
      if (member.Id && designIds.count(*member.Id) == 0) {
        Problem(at + ".Id", "the member's design is missing from the package");
      }
    }
    if (designs) {
      i = 0;
      for (const auto& pair : *designs) {
        const std::string at = "ProjectDesigns[" + std::to_string(i++) + "]";
        if (!pair.Design) {
          Problem(at + ".Design", "the design is missing");
          // Without a design the shape of the pair is not checked either; the index has already
          // moved on, so later paths stay right.
          continue;
        }
        Design(at + ".Design", *pair.Design);
        if (pair.Shape) Id(at + ".Shape.Id", pair.Shape->Id());
      }
    }
  }
};

// The old and new identifiers, by kind.
class IdMap {
 public:
  // Keeps a reference to the caller's test, which must therefore outlive the map; Reidentify uses
  // the map only within its own call.
  explicit IdMap(const PackageCheck::IsStored& isStored) : isStored_(isStored) {}

  // Gives an id a replacement only if the test reports it as stored. With an empty test function
  // nothing is collected, and the copy keeps all its ids.
  void Consider(PackageIdKind kind, const std::optional<std::string>& id) {
    if (!id || !isStored_ || !isStored_(kind, *id)) return;
    auto& map = maps_[kind];
    // An id met again keeps its first replacement. A member and its design carry the same id under
    // the MemberDesign kind, so both must receive the same new one or the link between them would
    // break.
    if (map.count(*id) == 0) map.emplace(*id, util::GuidText::NewShortId());
  }
  // Returns the id unchanged when it has no replacement, so callers can pass each id through
  // without testing first. Kinds are kept apart: the same text used for a node and for a shape is
  // mapped independently.
  [[nodiscard]] std::optional<std::string> Map(PackageIdKind kind, const std::optional<std::string>& id) const {
    if (!id) return id;
    const auto found = maps_.find(kind);
    if (found == maps_.end()) return id;
    const auto entry = found->second.find(*id);
    return entry == found->second.end() ? id : std::optional<std::string>(entry->second);
  }

 private:
  const PackageCheck::IsStored& isStored_;
  std::map<PackageIdKind, std::map<std::string, std::string>> maps_;
};

std::shared_ptr<const records::ShapeModel> RemapShape(const std::shared_ptr<const records::ShapeModel>& shape,
                                                      const IdMap& ids) {
  if (!shape) return shape;
  auto copy = std::make_shared<records::ShapeModel>(*shape);
  copy->SetId(ids.Map(PackageIdKind::Shape, shape->Id()));
  return copy;
}

// The caller names the kind, because a design is looked up as a Design when alone or current and
// as a MemberDesign inside a project.
std::shared_ptr<const DesignInput> RemapDesign(const std::shared_ptr<const DesignInput>& design, PackageIdKind kind,
                                               const IdMap& ids) {
  if (!design) return design;
  auto copy = std::make_shared<DesignInput>(*design);
  copy->Id = ids.Map(kind, design->Id);
  // The section's Reference2 holds the name of a stored shape, so it goes through the Shape map
  // like the shape's own id. The summary is shared with the received design, hence a copy is made
  // to take the new name.
  if (design->Summary && design->Summary->Section && design->Summary->Section->Reference2) {
    auto summary = std::make_shared<records::MemberSummary>(*design->Summary);
    summary->Section->Reference2 = ids.Map(PackageIdKind::Shape, summary->Section->Reference2);
    copy->Summary = std::move(summary);
  }
  return copy;
}

}  // namespace

std::vector<PackageProblem> PackageCheck::Validate(const DocumentPackage& package) {
  Checker check;
  if (package.Design) check.Design("Design", *package.Design);
  if (package.Shape) check.Id("Shape.Id", package.Shape->Id());
  if (package.Project) check.Project(*package.Project, package.ProjectDesigns);
  if (package.CurrentDesign && package.CurrentDesign->Design) {
    check.Design("CurrentDesign.Design", *package.CurrentDesign->Design);
  }
  // The list is a member of a local object, which a plain return would copy; the move avoids that.
  return std::move(check.problems);
}

// First pass: each id that a document carries as its own is offered to the map under its kind.
// Start and end node references are left out, because the nodes they name are offered themselves.
DocumentPackage PackageCheck::Reidentify(const DocumentPackage& package, const IsStored& isStored) {
  IdMap ids(isStored);
  if (package.Design) ids.Consider(PackageIdKind::Design, package.Design->Id);
  if (package.Shape) ids.Consider(PackageIdKind::Shape, package.Shape->Id());
  if (package.Project) {
    ids.Consider(PackageIdKind::Project, package.Project->Id);
    for (const auto& node : *package.Project->Nodes) ids.Consider(PackageIdKind::Node, node.Id);
    for (const auto& member : *package.Project->Members) ids.Consider(PackageIdKind::MemberDesign, member.Id);
  }
  if (package.ProjectDesigns) {
    for (const auto& pair : *package.ProjectDesigns) {
      if (pair.Design) ids.Consider(PackageIdKind::MemberDesign, pair.Design->Id);
      if (pair.Shape) ids.Consider(PackageIdKind::Shape, pair.Shape->Id());
    }
  }
  if (package.CurrentDesign) {
    if (package.CurrentDesign->Design) ids.Consider(PackageIdKind::Design, package.CurrentDesign->Design->Id);
    if (package.CurrentDesign->Shape) ids.Consider(PackageIdKind::Shape, package.CurrentDesign->Shape->Id());
  }

  // The copy starts out sharing its documents with the package, so the steps below put new objects
  // in their place rather than edit through the pointers. Fields not replaced, such as the kind,
  // are carried over.
  DocumentPackage copy = package;
  copy.Design = RemapDesign(package.Design, PackageIdKind::Design, ids);
  copy.Shape = RemapShape(package.Shape, ids);
  if (package.Project) {
    auto project = std::make_shared<ProjectDocument>(*package.Project);
    project->Id = ids.Map(PackageIdKind::Project, package.Project->Id);
    auto nodes = std::make_shared<std::vector<records::SketchNode>>(*package.Project->Nodes);
    for (auto& node : *nodes) node.Id = ids.Map(PackageIdKind::Node, node.Id);
    auto members = std::make_shared<std::vector<records::SketchMember>>(*package.Project->Members);
    for (auto& member : *members) {
      // Mapped under the same kind as the designs of the project below. If "m" is stored and
      // becomes "n", both the member and its design end up as "n".
      member.Id = ids.Map(PackageIdKind::MemberDesign, member.Id);
      member.StartNodeId = ids.Map(PackageIdKind::Node, member.StartNodeId);
      member.EndNodeId = ids.Map(PackageIdKind::Node, member.EndNodeId);
    }
    project->Nodes = std::move(nodes);
    project->Members = std::move(members);
    copy.Project = std::move(project);
  }
  if (package.ProjectDesigns) {
    auto designs = std::make_shared<std::vector<records::DesignWithShape>>();
    for (const auto& pair : *package.ProjectDesigns) {
      // Null designs and shapes pass through as null, so the list keeps its length and order.
      designs->push_back(records::DesignWithShape::Create(
          RemapDesign(pair.Design, PackageIdKind::MemberDesign, ids), RemapShape(pair.Shape, ids)));
    }
    copy.ProjectDesigns = std::move(designs);
  }
  if (package.CurrentDesign) {
    // The current design is mapped as a Design, not as a MemberDesign, matching the kind it was
    // collected under.
    copy.CurrentDesign = std::make_shared<const records::DesignWithShape>(records::DesignWithShape::Create(
        RemapDesign(package.CurrentDesign->Design, PackageIdKind::Design, ids),
        RemapShape(package.CurrentDesign->Shape, ids)));
  }
  return copy;
}

}  // namespace engine::project
