// The records that carry documents between the document operations and their users:
// DesignWithShape (a member design with the shape model built for it), DocumentPackage (the
// self-describing bundle of a design, or of a project with its member designs, that is shared and
// imported) and NavigationState (the project the navigation shows with its resolved designs).
//
// Designs and projects compare deeply; shape models and the arrays compare by identity, so two
// states over two arrays of equal content are different states.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/Record.h"
#include "engine/records/ShapeModel.h"

namespace engine::records {

struct DesignWithShape : Record<DesignWithShape> {
  static constexpr std::string_view kRecordName = "DesignWithShape";

  std::shared_ptr<const DesignInput> Design;
  // The shape model built for Design; absent for a design on a catalogue section, and for a new
  // design made from a project's settings.
  std::shared_ptr<const ShapeModel> Shape;

  // The pair as given; either may be absent.
  [[nodiscard]] static DesignWithShape Create(std::shared_ptr<const DesignInput> design,
                                              std::shared_ptr<const ShapeModel> shape);

  static constexpr auto Fields() {
    return std::tuple{Field("Design", &DesignWithShape::Design), Field("Shape", &DesignWithShape::Shape)};
  }
};

// Shared, immutable arrays of designs, one per project member in member order.
using DesignWithShapeArray = std::shared_ptr<const std::vector<DesignWithShape>>;

// A design package fills Design and Shape; a project package fills Project, ProjectDesigns and
// CurrentDesign. Both carry Kind = DocumentKinds::Package and the application's AppInfo.
//
// Received packages are untrusted. Their import takes one in only when
// DocumentKinds::IsAcceptedPackageKind(Kind) holds, and then stores nothing unchecked: it rejects
// numbers that are not finite or out of range, member node ids that name no node of the project,
// and members without their design; every Id that becomes a store path or a link must be a
// well-formed short id; and a received design, shape or project whose Id is already stored is
// given a new Id (with every reference to it inside the package updated), so an import never
// overwrites a stored document.
struct DocumentPackage : Record<DocumentPackage> {
  static constexpr std::string_view kRecordName = "DocumentPackage";

  std::optional<std::string> Kind;
  // The application's name and version, read from the build; never a device, installation or
  // run identifier (a shared file must not carry one).
  std::optional<std::string> AppInfo;
  std::shared_ptr<const DesignInput> Design;
  std::shared_ptr<const ShapeModel> Shape;
  std::shared_ptr<const ProjectDocument> Project;
  // The member designs of Project, one per member in the order of its Members.
  DesignWithShapeArray ProjectDesigns;
  // The design stored under the package's key with its shape model, or else a new design made
  // from the project's settings (without a shape model).
  std::shared_ptr<const DesignWithShape> CurrentDesign;

  static constexpr auto Fields() {
    using P = DocumentPackage;
    return std::tuple{Field("Kind", &P::Kind),       Field("AppInfo", &P::AppInfo),
                      Field("Design", &P::Design),   Field("Shape", &P::Shape),
                      Field("Project", &P::Project), Field("ProjectDesigns", &P::ProjectDesigns),
                      Field("CurrentDesign", &P::CurrentDesign)};
  }
};

// What the navigation shows: a project and its member designs. Made only when every member's
// design resolves, so Items always has one entry per member of Project, in member order.
struct NavigationState : Record<NavigationState> {
  static constexpr std::string_view kRecordName = "NavigationState";

  std::shared_ptr<const ProjectDocument> Project;
  DesignWithShapeArray Items;

  static constexpr auto Fields() {
    return std::tuple{Field("Project", &NavigationState::Project), Field("Items", &NavigationState::Items)};
  }
};

}  // namespace engine::records
