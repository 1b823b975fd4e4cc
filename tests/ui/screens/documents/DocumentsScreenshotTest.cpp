// The tiles and header bars as people see them, light and dark: a design tile with its symbol
// drawing and a project tile with its frame sketch on a phone, both header bars, and a chosen
// design tile on a pad, where the list stands beside the document and the choice shows. The PNG
// and SVG screenshots and the view trees are written to build/screenshots/ui-screens-documents/
// and compared with the reviewed goldens in tests/ui/screens/documents/goldens/
// (scripts/update-documents-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "engine/records/DocumentKinds.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/documents/DocumentsFixture.h"
#include "ui/screens/documents/DocumentHeaders.h"
#include "ui/screens/documents/DocumentTile.h"
#include "ui/screens/documents/TemplateStrip.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;
using engine::records::DocumentKinds;

constexpr const char* kScript = "scripts/update-documents-goldens.sh";

// Output goes under the source tree, not the working directory, so a run started from any folder
// writes to the same place.
fs::path ShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-documents"; }
fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "documents" / "goldens"; }

// (pad, dark)
class DocumentShots : public documentstests::DocumentsTest,
                      public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  // The base fixture has to know pad or phone when it is constructed, so the flag is read from
  // GetParam() in the initialiser list. "UTC0" is a POSIX zone string with offset zero, which
  // keeps local times the same on every machine.
  DocumentShots() : DocumentsTest(std::get<0>(GetParam())), zone_("UTC0") {
    const bool dark = std::get<1>(GetParam());
    // The style is set on both the harness and the platform metrics, before any test builds a
    // view.
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    stack_->SetBarHidden(true, false);
  }
  // TZ belongs to the whole process, so it is put back for the tests that run after this one. A
  // variable that was unset before is removed again, not left empty, and tzset() makes the C
  // library reread it.
  ~DocumentShots() override {
    if (previousZone_) {
      ::setenv("TZ", previousZone_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

  // The golden's file stem: "document-tile-design" with (false, true) becomes
  // "document-tile-design-phone-dark". Changing a suffix here means renaming the goldens too.
  [[nodiscard]] std::string Name(const std::string& stem) const {
    return stem + (std::get<0>(GetParam()) ? "-pad-" : "-phone-") + (std::get<1>(GetParam()) ? "dark" : "light");
  }
  // Writes all three forms of one view under the same name, then compares. The shots must be on
  // disk first, because the comparison is given folders and a name, not the data.
  void ShootAndCompare(const std::string& name, const platform::View* view) {
    fs::create_directories(ShotFolder());
    harness_.ScreenshotPng(ShotFolder() / (name + ".png"), view);
    harness_.ScreenshotSvg(ShotFolder() / (name + ".svg"), view);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the comparison runs.
    std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree(view);
    testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name, kScript);
  }
  std::shared_ptr<platform::View> ShowTile(const std::string& kind, const std::string& id, double top,
                                           bool selected = false) {
    auto tile = std::make_shared<DocumentTile>();
    tile->SetRoute(key_);
    tile->SetSelected(selected);
    auto view = Show<platform::View>(tile, {0, top, window_->Bounds().width, DocumentTile::kHeight});
    // The tile draws no background of its own: the list's, as on the documents screen.
    tile->SetBackgroundColor(DocumentTile::Style().Background);
    // EXPECT, not ASSERT: a fatal assertion needs a void function, and this one returns the view.
    // A failure is recorded and the shot is still taken.
    EXPECT_TRUE(tile->Show(kind, id));
    tile->Refresh();
    harness_.RunUntilIdle();
    // The caller gets only the view, so the fixture holds the tile until the test ends.
    tiles_.push_back(tile);
    return view;
  }

 private:
  struct Zone {
    explicit Zone(const char* zone) {
      ::setenv("TZ", zone, 1);
      ::tzset();
    }
  };
  // Must stay declared before zone_: members are initialised in declaration order, and zone_
  // overwrites TZ. The value is copied into a string because a later setenv may invalidate
  // getenv's pointer.
  std::optional<std::string> previousZone_ =
      std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
  Zone zone_;
  std::vector<std::shared_ptr<DocumentTile>> tiles_;
};

TEST_P(DocumentShots, DesignTile) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the design tile is shot on the phone";
  // The title carries umlauts and an en dash, so the shot also covers text outside ASCII.
  const std::string id = StoreTitledDesign("Tr\u00e4ger \u00dcbersicht \u2013 Stahlbau 2024", "Roof purlin, grid A");
  const auto view = ShowTile(std::string(DocumentKinds::Design), id, 100);
  ShootAndCompare(Name("document-tile-design"), view.get());
}

TEST_P(DocumentShots, ProjectTile) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the project tile is shot on the phone";
  const std::string id = StorePortalProject("Workshop frame");
  const auto view = ShowTile(std::string(DocumentKinds::Project), id, 100);
  ShootAndCompare(Name("document-tile-project"), view.get());
}

TEST_P(DocumentShots, SelectedDesignTile) {
  if (!std::get<0>(GetParam())) GTEST_SKIP() << "the choice shows on the pad only";
  const std::string id = StoreTitledDesign("Mezzanine beam", "Level 1, line C");
  const auto view = ShowTile(std::string(DocumentKinds::Design), id, 100, true);
  ShootAndCompare(Name("document-tile-selected"), view.get());
}

TEST_P(DocumentShots, Headers) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the header bars are shot on the phone";
  auto list = std::make_shared<DocumentListHeader>();
  const double width = window_->Bounds().width;
  // The bar gets the window's full width and the height it measures for itself, so a change in its
  // measured height shows in the shot.
  const auto listView = Show<platform::View>(list, {0, 0, width, list->Measure().Y()});
  ShootAndCompare(Name("document-list-header"), listView.get());
  auto detail = std::make_shared<DocumentDetailHeader>();
  const auto detailView = Show<platform::View>(detail, {0, 200, width, detail->Measure().Y()});
  ShootAndCompare(Name("document-detail-header"), detailView.get());
}

TEST_P(DocumentShots, TemplateStrip) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the template strip is shot on the phone";
  auto row = std::make_shared<TemplateStripRow>();
  row->SetRoute(key_);
  const auto view = Show<platform::View>(row, {0, 100, window_->Bounds().width, TemplateStripRow::RowHeight});
  row->SetBackgroundColor(DocumentTile::Style().Background);
  row->RefreshWithChildren();
  harness_.RunUntilIdle();
  ShootAndCompare(Name("template-strip"), view.get());
}

INSTANTIATE_TEST_SUITE_P(Screens, DocumentShots, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           // The suffix must be unique for each parameter set and use only
                           // characters allowed in test names; (true, false) gives "PadLight".
                           return std::string(std::get<0>(info.param) ? "Pad" : "Phone") +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace ui::screens
