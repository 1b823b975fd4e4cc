// The design header on a page with a real page controller: typing into the name and description
// (the text as typed while editing, trimmed once editing ends), the date label, the collapsed
// fields of the read-only variant and the header's height.
#include "ui/results/lists/DesignHeader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "tests/ui/results/lists/ListsFixture.h"
#include "ui/framework/theme/LayoutMetrics.h"

namespace ui::results {
namespace {

class DesignHeaderTest : public liststest::ListsFixture {
 protected:
  std::shared_ptr<DesignHeader> OpenHeader(std::uint8_t variant = 0, std::optional<std::string> route = std::nullopt,
                                           double width = 375) {
    controller_.SetStyleVariant(variant);
    auto header = std::make_shared<DesignHeader>();
    header->SetController(&controller_);
    header->SetRouteText(std::move(route));
    OpenPage({header}, width, width >= 768 ? 1024 : 667);
    header->Refresh();
    harness_.RunUntilIdle();
    return header;
  }
  // Taps into the text input and types the text key by key.
  void TypeInto(const framework::Element& input, const std::string& text) {
    Tap(input);
    ASSERT_TRUE(harness_.TypeText(text));
    harness_.RunUntilIdle();
  }
};

TEST_F(DesignHeaderTest, StoresTheNameAsTypedKeyByKeyAndTrimsItWhenEditingEnds) {
  const auto header = OpenHeader();
  ASSERT_TRUE(header->NameBox());
  TypeInto(*header->NameBox(), "Beam 1");
  // The space is kept while typing: trimming on every key would have eaten it.
  EXPECT_EQ(header->NameBox()->GetPeerValue(), "Beam 1");
  EXPECT_EQ(design_->Text3, "Beam 1");
  // A refresh while the user types leaves the field alone.
  header->Refresh();
  harness_.RunUntilIdle();
  EXPECT_EQ(header->NameBox()->GetPeerValue(), "Beam 1");

  // Clear it and type a padded name: stored as typed, then trimmed once when editing ends.
  for (int i = 0; i < 6; ++i) harness_.PressBackspace();
  ASSERT_TRUE(harness_.TypeText("  Girder  "));
  harness_.RunUntilIdle();
  EXPECT_EQ(design_->Text3, "  Girder  ");
  harness_.PressReturn();
  harness_.RunUntilIdle();
  EXPECT_EQ(design_->Text3, "Girder");
  EXPECT_EQ(header->NameBox()->GetPeerValue(), "Girder");
  EXPECT_EQ(header->NameText(), "Girder");

  // Cleared and ended: the design has no name at all (none, not an empty text).
  TypeInto(*header->NameBox(), "");
  for (int i = 0; i < 6; ++i) harness_.PressBackspace();
  harness_.PressReturn();
  harness_.RunUntilIdle();
  EXPECT_EQ(design_->Text3, std::nullopt);
  EXPECT_EQ(header->NameBox()->GetPeerValue(), "");
  // Every store went through the page's binding slot.
  EXPECT_FALSE(documents_->saves.empty());
}

TEST_F(DesignHeaderTest, TheDescriptionIsTrimmedWhenEditingEndsToo) {
  const auto header = OpenHeader();
  TypeInto(*header->DescriptionField(), " Roof beam, grid A ");
  EXPECT_EQ(design_->Text4, " Roof beam, grid A ");
  // Escape ends editing of the multi-line input.
  harness_.PressEscape();
  harness_.RunUntilIdle();
  EXPECT_EQ(design_->Text4, "Roof beam, grid A");
  EXPECT_EQ(header->DescriptionField()->GetPeerValue(), "Roof beam, grid A");
}

TEST_F(DesignHeaderTest, ADesignChangedUnderneathClosesWhatIsPresentedButItsOwnStoresDoNot) {
  const auto header = OpenHeader();
  TypeInto(*header->NameBox(), "B");
  EXPECT_EQ(std::count(host_->log.begin(), host_->log.end(), "close"), 0);
  // Another design bound while the name is edited: the history's or another store's callback.
  controller_.CallbackJ()(design_, nullptr);
  EXPECT_EQ(std::count(host_->log.begin(), host_->log.end(), "close"), 1);
  // Detached, the callback does nothing.
  static_cast<framework::Element&>(*header).OnDetached();
  controller_.CallbackJ()(design_, nullptr);
  EXPECT_EQ(std::count(host_->log.begin(), host_->log.end(), "close"), 1);
}

TEST_F(DesignHeaderTest, ShowsTheChangeDateInLocalTimeAndNothingForADateOutOfRange) {
  // The test programs run with TZ=UTC, so local time is UTC here.
  EXPECT_EQ(DesignHeader::DateText(0), "1970-01-01 00:00");
  // 2024-03-05 14:30:59.999 UTC: minutes, not rounded up.
  EXPECT_EQ(DesignHeader::DateText(1'709'649'059'999), "2024-03-05 14:30");
  EXPECT_EQ(DesignHeader::DateText(253'402'300'799'999), "9999-12-31 23:59");
  for (const std::int64_t outside : {std::int64_t{-1}, std::int64_t{253'402'300'800'000},
                                     static_cast<std::int64_t>(1e18), INT64_MIN, INT64_MAX}) {
    EXPECT_EQ(DesignHeader::DateText(outside), "") << outside;
  }

  // The label, from the bound design; a count beyond any date shows nothing.
  design_->ModifiedAt = 1'709'649'059'999;
  const auto header = OpenHeader(0, std::string("Project A / Level 2"));
  const std::string tree = harness_.DumpTree();
  EXPECT_NE(tree.find("2024-03-05 14:30"), std::string::npos) << tree;
  EXPECT_NE(tree.find("Project A / Level 2"), std::string::npos) << tree;
  // A document's 1e20 ms does not fit the stored 64-bit count; the largest count stands for it.
  design_->ModifiedAt = INT64_MAX;
  header->Refresh();
  harness_.RunUntilIdle();
  EXPECT_EQ(harness_.DumpTree().find("2024-03-05"), std::string::npos);
}

TEST_F(DesignHeaderTest, TrimsWhiteSpaceOnBothEndsAndGivesNoneForNothingLeft) {
  EXPECT_EQ(DesignHeader::Trimmed("  Girder  "), "Girder");
  EXPECT_EQ(DesignHeader::Trimmed("Beam 1"), "Beam 1");
  EXPECT_EQ(DesignHeader::Trimmed("\tA  B\n"), "A  B");
  EXPECT_EQ(DesignHeader::Trimmed(" \t\n "), std::nullopt);
  EXPECT_EQ(DesignHeader::Trimmed(""), std::nullopt);
}

// H = s + r + 22 + s + n + d + s for the route shown or not, and in the read-only variant the
// name and description empty or not.
TEST_F(DesignHeaderTest, MeasuresItsHeightFromTheRowsItShows) {
  const double s = framework::LayoutMetrics::Snap(44.0 / 3.0);
  struct Case {
    std::uint8_t variant;
    bool route;
    bool named;
    bool described;
    double height;
  };
  const Case cases[] = {
      {0, false, false, false, s + 22 + s + (s + 33) + 66 + s},  // editable: both always shown
      {0, true, false, false, s + 22 + 22 + s + (s + 33) + 66 + s},
      {1, false, false, false, s + 22 + s + s},  // read-only and empty: both collapsed
      {1, true, false, false, s + 22 + 22 + s + s},
      {1, false, true, false, s + 22 + s + (s + 33) + s},
      {1, false, false, true, s + 22 + s + 66 + s},
      {1, true, true, true, s + 22 + 22 + s + (s + 33) + 66 + s},
  };
  for (const Case& c : cases) {
    design_->Text3 = c.named ? std::optional<std::string>("Beam 1") : std::nullopt;
    design_->Text4 = c.described ? std::optional<std::string>("Roof") : std::nullopt;
    controller_.SetStyleVariant(c.variant);
    DesignHeader header;
    header.SetController(&controller_);
    header.SetRouteText(c.route ? std::optional<std::string>("Route") : std::nullopt);
    EXPECT_DOUBLE_EQ(header.MeasureHeight(375), c.height)
        << int(c.variant) << c.route << c.named << c.described;
    EXPECT_DOUBLE_EQ(header.Measure().Y(), c.height);
  }
}

TEST_F(DesignHeaderTest, TheReadOnlyVariantShowsTheNameAsALabelAndTakesNoSpaceForEmptyTexts) {
  design_->Text3 = "Girder G1";
  design_->Text4 = std::nullopt;
  const auto header = OpenHeader(1);
  EXPECT_FALSE(header->NameBox());
  ASSERT_TRUE(header->NameLabel());
  EXPECT_EQ(header->NameLabel()->GetPeerValue(), "Girder G1");
  EXPECT_TRUE(header->DescriptionField()->Hidden());
  const double s = DesignHeader::Spacing();
  EXPECT_DOUBLE_EQ(header->Frame().Height(), s + 22 + s + (s + 33) + s);
}

// Light and dark, editable with a route and read-only, on a phone and a pad.
using liststest::ShotParam;
class DesignHeaderScreens : public DesignHeaderTest, public ::testing::WithParamInterface<ShotParam> {};

TEST_P(DesignHeaderScreens, ShowRouteDateNameAndDescription) {
  const auto [width, dark, readOnly] = GetParam();
  SetDark(dark);
  design_->Text3 = "Girder G1";
  design_->Text4 = "Roof beam over grid A, simply supported";
  design_->ModifiedAt = 1'709'649'000'000;
  const auto header = OpenHeader(readOnly ? 1 : 0, std::string("Office block / Level 2"), width);
  const std::string name = "header-" + std::to_string(width) + (dark ? "-dark" : "-light") + (readOnly ? "-readonly" : "");
  const std::string tree = Shoot(name);
  for (const char* text : {"Girder G1", "Roof beam over grid A", "2024-03-05 14:30", "Office block / Level 2"}) {
    EXPECT_NE(tree.find(text), std::string::npos) << text;
  }
  ExpectGolden(name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesignHeaderScreens, liststest::ShotParams(),
                         [](const ::testing::TestParamInfo<liststest::ShotParam>& info) {
                           return liststest::ShotParamName(info.param, "ReadOnly");
                         });

}  // namespace
}  // namespace ui::results
