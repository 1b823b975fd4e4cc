// The sketch tests' world: the shipped catalogues and default settings, a template made from
// the default design, frames built from coordinates in metres, and a writer that keeps what the
// edits store instead of writing files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/project/documents/DesignDefaults.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/DocumentPackage.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "util/styles/TextOption.h"

namespace ui::navigation::sketchtest {

using engine::records::DesignInput;
using engine::records::DesignWithShape;
using engine::records::NavigationState;
using engine::records::ProjectDocument;
using engine::records::QuantityTriple;
using engine::records::SketchMember;
using engine::records::SketchNode;

inline numeric::Quantity Metres(double value) {
  return numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, value);
}
// Gives the same kind of quantity as Metres but entered in another unit. The lookups below compare
// BaseValue, so points built with either helper can be matched against each other.
inline numeric::Quantity Millimetres(double value) {
  return numeric::Quantity::Of(numeric::UnitDefinitions::Millimetre().Key, value);
}
inline QuantityTriple Point(const numeric::Quantity& x, const numeric::Quantity& y) {
  QuantityTriple point;
  point.X = x;
  point.Y = y;
  return point;
}
inline QuantityTriple At(double x, double y) { return Point(Metres(x), Metres(y)); }
// An empty node gives a free anchor, one that carries only its point.
inline engine::records::DrawAnchor AnchorOn(const std::optional<std::string>& node, const QuantityTriple& point) {
  engine::records::DrawAnchor anchor;
  anchor.Node = node;
  anchor.Point = point;
  return anchor;
}

// Keeps every stored design with a revision of its own.
class RecordingWriter final : public IDesignWriter {
 public:
  struct Put {
    std::string Target;
    std::string RouteArgument;
    std::shared_ptr<const DesignInput> Design;
  };
  // Copies the design before changing it, so the caller's object keeps its own Text1. The pointer
  // kept in puts is the one returned, which lets a test compare by identity what an edit hands on
  // with what was stored. The document key is ignored.
  std::shared_ptr<const DesignInput> PutDesign(std::string_view target, std::string_view routeArgument,
                                               const DesignInput& design, const services::DocumentKey&) override {
    auto stored = std::make_shared<DesignInput>(design);
    // Incremented before use: the first put is marked "rev1", the second "rev2", whatever their
    // target.
    stored->Text1 = "rev" + std::to_string(++revisions_);
    puts.push_back({std::string(target), std::string(routeArgument), stored});
    return stored;
  }
  void SaveCompanion(std::string_view collection, const engine::records::ShapeModel&,
                     const services::DocumentKey&) override {
    // Only the collection name is kept; the shape model and the key are dropped.
    companions.emplace_back(collection);
  }
  // In call order, so the last entry belongs to the latest PutDesign.
  std::vector<Put> puts;
  std::vector<std::string> companions;

 private:
  int revisions_ = 0;
};

class SketchFixture : public ::testing::Test {
 protected:
  static constexpr std::string_view kTarget = "projects";

  // Fills memberTemplate_, which Added and ModelFor read. A derived fixture that overrides SetUp
  // has to call this one before it draws anything.
  void SetUp() override {
    assemblydata::UseShippedCatalogues();
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
    const auto design = engine::project::DesignDefaults::CreateDefault(true);
    memberTemplate_.Definition = design->Summary;
    memberTemplate_.Model = design->Model;
  }
  // Withdraws the context that SetUp published, so it does not stay in place for the next test.
  void TearDown() override { services::ApplicationContext::Publish(nullptr); }

  // An empty project page.
  static std::shared_ptr<const ProjectDocument> EmptyPage() {
    auto page = std::make_shared<ProjectDocument>();
    page->Id = "project-1";
    return page;
  }

  // The page and its owner entries after drawing each pair of points in turn.
  std::shared_ptr<const NavigationState> Draw(const std::vector<std::pair<QuantityTriple, QuantityTriple>>& lines) {
    auto state = std::make_shared<NavigationState>();
    state->Project = EmptyPage();
    // An empty list rather than null, because Added dereferences Items to copy it.
    state->Items = std::make_shared<const std::vector<DesignWithShape>>();
    for (const auto& [from, to] : lines) {
      // Both anchors are looked up on the page as the previous lines left it. After (0,0)-(0,4), a
      // line (0,4)-(6,4) starts on the node already stored at (0,4), while its far end is free.
      state = Added(*state, Anchor(*state->Project, from), Anchor(*state->Project, to));
    }
    return state;
  }

  // An anchor on the node at the point, else a free one.
  static engine::records::DrawAnchor Anchor(const ProjectDocument& page, const QuantityTriple& point) {
    for (const SketchNode& node : *page.Nodes) {
      // Exact comparison of doubles, without tolerance: a coordinate computed as 0.1 + 0.2 does
      // not find a node at 0.3. The first match in page order wins.
      if (node.Position.X.BaseValue() == point.X.BaseValue() && node.Position.Y.BaseValue() == point.Y.BaseValue()) {
        return AnchorOn(node.Id, point);
      }
    }
    return AnchorOn(std::nullopt, point);
  }

  // Draws one member through FrameEdits and returns the state after it. The given state is left as
  // it was, so a test can compare before and after.
  std::shared_ptr<NavigationState> Added(const NavigationState& state, const engine::records::DrawAnchor& from,
                                         const engine::records::DrawAnchor& to) {
    const CreatedMember created = FrameEdits::CreateMember(kTarget, state.Project, from, to, key_, memberTemplate_,
                                                           state.Project->Settings.Units, false, writer_);
    auto next = std::make_shared<NavigationState>(state);
    next->Project = created.Page;
    // Without a design the new state takes the returned page and goes on sharing the old Items.
    if (created.Design) {
      // The list is shared with the given state, so it is copied before the new entry is appended.
      auto items = std::make_shared<std::vector<DesignWithShape>>(*state.Items);
      items->push_back(DesignWithShape::Create(created.Design, nullptr));
      next->Items = std::move(items);
    }
    return next;
  }

  // The reference points into the page's own node list, so the page must outlive it. A missing
  // node throws, which fails the test at once instead of letting it read a wrong node.
  static const SketchNode& NodeAt(const ProjectDocument& page, double x, double y) {
    for (const SketchNode& node : *page.Nodes) {
      if (node.Position.X.BaseValue() == x && node.Position.Y.BaseValue() == y) return node;
    }
    throw std::out_of_range("no node at the point");
  }

  // Returns null when no node has the key, so a test can also check that a node is gone. An empty
  // key matches only a node that itself has no Id.
  static const SketchNode* NodeWithKey(const ProjectDocument& page, const std::optional<std::string>& key) {
    for (const SketchNode& node : *page.Nodes) {
      if (node.Id == key) return &node;
    }
    return nullptr;
  }

  // The model a member spanning the two nodes should carry.
  engine::records::MemberModel::Shared ModelFor(const SketchNode& start, const SketchNode& end) const {
    // Starts from the same definition and model that Added passes on.
    return FrameEdits::BuildMemberModel(memberTemplate_.Definition, memberTemplate_.Model, nullptr, nullptr, start,
                                        end);
  }

  MemberTemplate memberTemplate_;
  RecordingWriter writer_;
  services::DocumentKey key_;
};

}  // namespace ui::navigation::sketchtest
