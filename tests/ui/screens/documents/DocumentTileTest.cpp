// The document tile: its shortened texts (by characters, never bytes), the keys it refuses, its
// local date in a pinned time zone, loading a stored design and project, the action button's box
// and tap, and the selection that shows only on a wide layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/DocumentKinds.h"
#include "services/core/Log.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/screens/documents/DocumentsFixture.h"
#include "ui/screens/documents/DocumentTile.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;
using engine::records::DocumentKinds;

// Sets TZ for as long as it lives, and puts the old value back.
class PinnedZone {
 public:
  explicit PinnedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  PinnedZone(const PinnedZone&) = delete;
  PinnedZone& operator=(const PinnedZone&) = delete;
  ~PinnedZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// Expected texts counted by hand in characters.
TEST(DocumentTileTruncate, CutsAtCharactersTrimsAndEndsInTheEllipsis) {
  struct Case {
    const char* text;
    std::size_t n;
    const char* expected;
  };
  const Case cases[] = {
      // 30 letters: the first 22 and the ellipsis.
      {"abcdefghijklmnopqrstuvwxyzABCD", 22, "abcdefghijklmnopqrstuv\u2026"},
      // Exactly 22: whole, no ellipsis.
      {"abcdefghijklmnopqrstuv", 22, "abcdefghijklmnopqrstuv"},
      // Short with blanks round it: trimmed, no ellipsis.
      {"   Pfette   ", 28, "Pfette"},
      // 32 characters (46 bytes, the umlauts and the dash are several bytes each): 22 characters
      // are "Träger Übersicht – Sta".
      {"Tr\u00e4ger \u00dcbersicht \u2013 Stahlbau 2024", 22, "Tr\u00e4ger \u00dcbersicht \u2013 Sta\u2026"},
      // 24 CJK characters of three bytes each: 22 of them, never a split one.
      {"\u92fc\u69cb\u9020\u8a2d\u8a08\u66f8\u7b2c\u4e00\u5dfb\u6881\u3068\u67f1\u306e\u65ad\u9762\u691c\u5b9a"
       "\u8a08\u7b97\u66f8\u4e00\u89a7\u8868",
       22,
       "\u92fc\u69cb\u9020\u8a2d\u8a08\u66f8\u7b2c\u4e00\u5dfb\u6881\u3068\u67f1\u306e\u65ad\u9762\u691c\u5b9a"
       "\u8a08\u7b97\u66f8\u4e00\u89a7\u2026"},
      // The cut falls just after a blank: trimmed before the ellipsis.
      {"Beam along grid line A  to B", 22, "Beam along grid line A\u2026"},
      {"Beam along grid line  A to B", 22, "Beam along grid line\u2026"},
      {"", 22, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DocumentTile::Truncate(c.text, c.n), c.expected);
  }
}

TEST(DocumentTileKeys, AcceptsOnlyShortIdsOfTheStoresAlphabet) {
  const std::string id = util::GuidText::NewShortId();
  EXPECT_TRUE(DocumentTile::IsAcceptedKey(id));
  for (const std::string& refused : {std::string(), id.substr(1), id + "A", std::string("../../../etc/passwd"),
                                     std::string("abc/def/ghijklmnopqrstu"), std::string("abc.def.ghijklmnopqrstu"),
                                     std::string("abcdefghijklmnopqrstu\n")}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(DocumentTile::IsAcceptedKey(refused));
  }
}

// 2024-03-05 14:30 UTC is 20:00 in India (UTC+5:30, no summer time) and 09:30 in New York (UTC-5
// in March before the change on the 10th).
TEST(DocumentTileDate, ShowsTheStampInTheLocalZone) {
  struct Case {
    const char* zone;
    const char* expected;
  };
  for (const Case& c : {Case{"UTC0", "2024-03-05 14:30"}, Case{"Asia/Kolkata", "2024-03-05 20:00"},
                        Case{"America/New_York", "2024-03-05 09:30"}}) {
    SCOPED_TRACE(c.zone);
    const PinnedZone zone(c.zone);
    EXPECT_EQ(DocumentTile::LocalDateText(documentstests::kStampMs), c.expected);
  }
}

class TileTest : public documentstests::DocumentsTest {
 protected:
  explicit TileTest(bool pad = false) : DocumentsTest(pad) {}

  std::shared_ptr<DocumentTile> MakeTile(double width = 320) {
    auto tile = std::make_shared<DocumentTile>();
    tile->SetRoute(key_);
    (void)Show<platform::View>(tile, {0, 0, width, DocumentTile::kHeight});
    return tile;
  }
};

TEST_F(TileTest, ShowsAStoredDesignWithItsTextsDateAndSymbols) {
  const PinnedZone zone("UTC0");
  const std::string id = StoreTitledDesign("Roof purlin", "Grid A, bays 1 to 4");
  const auto tile = MakeTile();
  ASSERT_TRUE(tile->Show(std::string(DocumentKinds::Design), id));
  EXPECT_EQ(tile->ShownKind(), DocumentKinds::Design);
  EXPECT_EQ(tile->Title(), "Roof purlin");
  EXPECT_EQ(tile->Subtitle(), "Grid A, bays 1 to 4");
  EXPECT_EQ(tile->DateText(), "2024-03-05 14:30");
  EXPECT_FALSE(tile->Scene()->Elements().empty());
}

TEST_F(TileTest, ShowsAStoredProjectWithItsSketch) {
  const std::string id = StorePortalProject("Workshop frame");
  const auto tile = MakeTile();
  ASSERT_TRUE(tile->Show(std::string(DocumentKinds::Project), id));
  EXPECT_EQ(tile->ShownKind(), DocumentKinds::Project);
  EXPECT_EQ(tile->Title(), "Workshop frame");
  ASSERT_NE(tile->ProjectView(), nullptr);
  EXPECT_EQ(tile->ProjectView()->Project->Members->size(), 3U);
}

// Whatever fails, the tile answers false and shows nothing of an earlier document.
TEST_F(TileTest, AnUnknownKindAMissingDocumentOrARefusedKeyShowsNothing) {
  const std::string id = StoreTitledDesign("Roof purlin", "Grid A");
  const auto tile = MakeTile();
  struct Case {
    std::string kind;
    std::string key;
  };
  const Case cases[] = {{"Shape", id},
                        {"design", id},
                        {std::string(DocumentKinds::Design), util::GuidText::NewShortId()},
                        {std::string(DocumentKinds::Design), "../" + id},
                        {std::string(DocumentKinds::Project), "../../designs/" + id}};
  const auto previous = services::Log::Subscriber();
  std::vector<std::string> refusals;
  services::Log::SetOutput([&](std::string_view line) {
    if (line.find(DocumentTile::kRefusedKey) != std::string_view::npos) refusals.emplace_back(line);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind + " " + c.key);
    ASSERT_TRUE(tile->Show(std::string(DocumentKinds::Design), id));
    const std::size_t refusedBefore = refusals.size();
    EXPECT_FALSE(tile->Show(c.kind, c.key));
    // A key that is no short id is refused with a message; the others simply find nothing.
    EXPECT_EQ(refusals.size() - refusedBefore, DocumentTile::IsAcceptedKey(c.key) ? 0U : 1U);
    EXPECT_FALSE(tile->ShownKind());
    EXPECT_FALSE(tile->Title());
    EXPECT_FALSE(tile->Subtitle());
    EXPECT_FALSE(tile->DateText());
  }
  services::Log::SetOutput(previous);
}

TEST_F(TileTest, TheActionButtonSitsInTheTopRightCornerAndHandsBackTheEntry) {
  const std::string id = StoreTitledDesign("Roof purlin", "Grid A");
  const auto tile = MakeTile(320);
  std::vector<std::string> handed;
  tile->SetActionCallback(
      [&](const std::shared_ptr<framework::INativeView>& anchor, const std::string& kind, const std::string& key,
          const std::string&) {
        EXPECT_NE(anchor, nullptr);
        handed.push_back(kind + ":" + key);
      });
  ASSERT_TRUE(tile->Show(std::string(DocumentKinds::Design), id));
  EXPECT_DOUBLE_EQ(tile->Measure().Y(), 264.0);
  EXPECT_EQ(tile->ActionButton()->Frame(), geometry::Box2D::Init(271, 5, 44, 44));
  Tap(*tile->ActionButton());
  EXPECT_EQ(handed, std::vector<std::string>{"Design:" + id});
}

// The pixels of the tile bound to the design, selected or not, as the harness draws them.
class SelectionTest : public TileTest, public ::testing::WithParamInterface<bool> {
 protected:
  SelectionTest() : TileTest(GetParam()) {}

  testsupport::PngPixels Shot(const std::string& id, bool selected, const std::string& name) {
    const auto tile = MakeTile(320);
    tile->SetSelected(selected);
    EXPECT_TRUE(tile->Show(std::string(DocumentKinds::Design), id));
    tile->Refresh();
    harness_.RunUntilIdle();
    const auto path = fs::path(folder_) / (name + ".png");
    harness_.ScreenshotPng(path, std::dynamic_pointer_cast<platform::View>(tile->NativePeer()).get());
    std::string error;
    auto pixels = testsupport::ReadPng(path.string(), error);
    EXPECT_TRUE(pixels) << error;
    return pixels.value_or(testsupport::PngPixels{});
  }
};

// The pad shows the list beside the chosen document, so the choice is marked there; the phone
// shows one or the other, and a chosen tile looks like any other.
TEST_P(SelectionTest, TheChoiceIsDrawnOnlyOnAWideLayout) {
  const bool wide = GetParam();
  ASSERT_EQ(symbols::AppTheme::Current()->IsWideLayout(), wide);
  const std::string id = StoreTitledDesign("Roof purlin", "Grid A");
  const auto plain = Shot(id, false, "plain");
  const auto chosen = Shot(id, true, "chosen");
  const std::size_t off = testsupport::PixelsOff(plain, chosen, 0);
  if (wide) {
    EXPECT_GT(off, 0U);
  } else {
    EXPECT_EQ(off, 0U);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SelectionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
}  // namespace ui::screens
