// What the tile and header tests share: the settings screens' platform, store and context (phone
// or pad), a stored design with a title and a subtitle, a stored project of three nodes and two
// members with their designs, and a way to show an element at a frame on the page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/screens/settings/SettingsFixture.h"

namespace documentstests {

// Milliseconds since 1970 of 2024-03-05 14:30:00 UTC: 19,787 days (1709596800 s) and 14.5 hours.
inline constexpr std::int64_t kStampMs = 1'709'649'000'000;

class DocumentsTest : public settingstests::SettingsTest {
 protected:
  explicit DocumentsTest(bool pad = false) : SettingsTest(pad) {}

  // A stored design (the settings tests' worked example) with the texts and the time stamp; its id.
  std::string StoreTitledDesign(const std::string& title, const std::string& subtitle) {
    const std::string id = StoreDesign();
    auto design = engine::project::DesignStore::Load(key_, engine::project::DocumentCollections::Designs, id,
                                                     std::nullopt);
    design->Text3 = title;
    design->Text4 = subtitle;
    engine::project::DocumentStamping::Refresh(*design, kStampMs);
    engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key_);
    return id;
  }

  // A portal frame: two columns 4 m high, 6 m apart, fixed at their feet, and a beam across; the
  // columns' designs are stored with the project. Its id.
  std::string StorePortalProject(const std::string& title) {
    auto project = engine::project::ProjectDocumentOps::CreateNew();
    project->Id = util::GuidText::NewShortId();
    const auto node = [](std::string id, double x, double y, bool fixed) {
      engine::records::SketchNode n;
      n.Id = std::move(id);
      n.Position.X = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, x);
      n.Position.Y = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, y);
      n.Flag1 = fixed;
      n.Flag2 = fixed;
      n.Flag3 = fixed;
      return n;
    };
    project->Nodes = std::make_shared<const std::vector<engine::records::SketchNode>>(
        std::vector{node("a", 0, 0, true), node("b", 0, 4, false), node("c", 6, 4, false), node("d", 6, 0, true)});
    const std::string designs = engine::project::ProjectDocumentOps::MemberDesigns(
        engine::project::DocumentCollections::Projects, *project->Id);
    std::vector<engine::records::SketchMember> members;
    for (const auto& [start, end] :
         std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"b", "c"}, {"c", "d"}}) {
      auto design = std::make_shared<engine::records::DesignInput>(engine::project::testdata::FullDesign());
      design->Id = util::GuidText::NewShortId();
      design->Settings.reset();
      engine::project::DocumentStamping::Refresh(*design);
      engine::project::DesignStore::SaveChecked(designs, *design, key_);
      engine::records::SketchMember member;
      member.Id = design->Id;
      member.Text1 = design->Text1;
      member.StartNodeId = start;
      member.EndNodeId = end;
      members.push_back(member);
    }
    project->Members = std::make_shared<const std::vector<engine::records::SketchMember>>(std::move(members));
    project->Text3 = title;
    project->Text4 = "Portal frame";
    engine::project::DocumentStamping::Refresh(*project, kStampMs);
    (void)engine::project::DocumentStore::Put(engine::project::DocumentCollections::Projects,
                                              std::shared_ptr<const engine::records::ProjectDocument>(project), key_,
                                              true);
    return *project->Id;
  }
};

}  // namespace documentstests
