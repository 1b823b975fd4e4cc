// The portal frame the sketch editor's screen tests show: fixed feet a (0, 0) and d (6, 0), knees
// b (0, 4) and c (6, 4), columns "left" and "right" and the "beam", each designed under its own
// key; the history revision a route opens at; and a store that builds the portal for any route.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/screens/routing/PageHistory.h"

namespace ui::navigation::portaltest {

using ::sketchtest::Member;
using ::sketchtest::Node;
using engine::records::NavigationState;

// The portal: fixed feet a (0, 0) and d (6, 0), knees b (0, 4) and c (6, 4); each member designed
// under its own key.
inline std::shared_ptr<const NavigationState> PortalState() {
  auto model = ::sketchtest::WithIBeams(::sketchtest::Model(
      {Node("a", 0, 0, true, true, true), Node("b", 0, 4), Node("c", 6, 4), Node("d", 6, 0, true, true, true)},
      {Member("left", "a", "b"), Member("beam", "b", "c"), Member("right", "d", "c")}));
  auto project = std::make_shared<engine::records::ProjectDocument>(*model.Project);
  project->Id = "portal";
  model.Project = project;
  auto designs = std::make_shared<std::vector<engine::records::DesignWithShape>>(*model.Items);
  const char* keys[] = {"left", "beam", "right"};
  for (std::size_t i = 0; i < designs->size(); ++i) {
    auto design = std::make_shared<engine::records::DesignInput>(*(*designs)[i].Design);
    design->Id = keys[i];
    (*designs)[i].Design = design;
  }
  model.Items = designs;
  return std::make_shared<const NavigationState>(model);
}

// The revision the history opens a route at.
class PortalRevision final : public screens::HistoryPage {
 public:
  [[nodiscard]] screens::HistoryObject Argument() const override { return nullptr; }
  [[nodiscard]] screens::HistoryObject Content() const override { return revision_; }
  [[nodiscard]] screens::HistoryObject Key() const override { return revision_; }

 private:
  screens::HistoryObject revision_ = std::make_shared<const std::string>("r0");
};

// Stores pages as they are and builds the portal for any route; a drawn member starts from the
// portal's first design.
class PortalStore final : public INavigationStore {
 public:
  FramePage PutPage(std::string_view, const FramePage& page, const services::DocumentKey&) override {
    auto stored = std::make_shared<engine::records::ProjectDocument>(*page);
    stored->Text1 = "r" + std::to_string(++puts);
    last = stored;
    return stored;
  }
  FrameState BuildView(std::string_view, std::string_view, const std::optional<std::string>&,
                       const services::DocumentKey&) override {
    return PortalState();
  }
  engine::project::DesignAndShape ProjectDesign(std::string_view, std::string_view,
                                                const services::DocumentKey&) override {
    const auto portal = PortalState();
    const auto& first = (*portal->Items)[0];
    return {std::make_shared<engine::records::DesignInput>(*first.Design),
            std::make_shared<engine::records::ShapeModel>(*first.Shape)};
  }
  int puts = 0;
  FramePage last;
};

}  // namespace ui::navigation::portaltest
