// Screenshots of a small tree: backgrounds, a rounded corner with a border, a clipped child, a
// half-transparent view and a view that draws shapes and a line of text. The PNG is compared with
// its golden; the SVG must be well-formed and, rasterised by an independent renderer, match the
// PNG. Both land in build/screenshots/platform-views/ to be looked at beside the tree dump.
//
// VIEWS_UPDATE_GOLDENS=1 rewrites the golden (review the picture before committing it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/kit/AttributedText.h"
#include "platform/views/Compositor.h"
#include "platform/views/LabelView.h"
#include "platform/views/SearchField.h"
#include "platform/views/TextArea.h"
#include "platform/views/TextField.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/platform/support/ScreenshotSupport.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::View;

namespace fs = std::filesystem;
using screenshottest::kOutlierShare;
using screenshottest::kTolerance;
using screenshottest::Outliers;
using screenshottest::SourceRoot;
using screenshottest::UseSourceResources;

class Shapes : public View {
 public:
  using View::View;
  void DrawRect(Rect) override {
    auto g = platform::GraphicsContextStack::Current();
    g->SetFillColor({0.95, 0.6, 0.1, 1});
    g->FillRect({8, 8, 30, 30});
    g->SetStrokeColor({0.1, 0.1, 0.1, 1});
    g->SetLineWidth(3);
    g->BeginPath();
    g->AddEllipseInRect({48, 8, 30, 30});
    g->StrokePath();
    platform::TextAttributes attributes;
    attributes.font = platform::FontDescriptor{"DejaVu Sans", 14};
    g->SetFillColor({0, 0, 0, 1});
    platform::TextDrawing::DrawAt(platform::AttributedText("Beam 1", attributes), *g, {86, 14});
  }
  [[nodiscard]] std::optional<std::string> DumpText() const override { return "Beam 1"; }
};

std::shared_ptr<View> SampleTree() {
  UseSourceResources();
  auto sample = std::make_shared<View>(Rect{0, 0, 200, 160});
  sample->SetBackgroundColor(Color{0.92, 0.92, 0.92, 1});
  auto card = std::make_shared<View>(Rect{10, 10, 120, 80});
  card->SetClassName("Card");
  card->SetBackgroundColor(Color{0.2, 0.4, 0.9, 1});
  card->GetLayer().SetCornerRadius(16);
  card->SetClipsToBounds(true);
  card->GetLayer().SetBorderColor(Color{0, 0, 0.3, 1});
  card->GetLayer().SetBorderWidth(2);
  auto clipped = std::make_shared<View>(Rect{80, 40, 80, 80});
  clipped->SetBackgroundColor(Color{0.9, 0.1, 0.1, 1});
  card->AddSubview(clipped);
  auto veil = std::make_shared<View>(Rect{140, 20, 55, 80});
  veil->SetBackgroundColor(Color{0.1, 0.7, 0.2, 1});
  veil->SetAlpha(0.5);
  auto shapes = std::make_shared<Shapes>(Rect{10, 108, 180, 46});
  shapes->SetClassName("Shapes");
  shapes->SetBackgroundColor(Color{1, 1, 1, 1});
  shapes->SetNeedsDisplay();
  sample->AddSubview(card);
  sample->AddSubview(veil);
  sample->AddSubview(shapes);
  return sample;
}

TEST(Screenshots, SampleTreeAsPngAndSvg) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto sample = SampleTree();
  root->AddSubview(sample);
  harness.ShowWindow(root);

  const fs::path out = SourceRoot() / "build/screenshots/platform-views";
  harness.ScreenshotPng(out / "sample.png", sample.get());
  harness.ScreenshotSvg(out / "sample.svg", sample.get());
  // The whole window too, without a view.
  harness.ScreenshotPng(out / "window.png");

  // The tree dump beside the pictures, to be read with them.
  const std::string dump = harness.DumpTree(sample.get());
  std::ofstream(out / "sample.txt") << dump;
  EXPECT_EQ(dump,
            "View (0, 0, 200, 160)\n"
            "  Card (10, 10, 120, 80)\n"
            "    View (80, 40, 80, 80)\n"
            "  View (140, 20, 55, 80) alpha=0.5\n"
            "  Shapes (10, 108, 180, 46) \"Beam 1\"\n");

  const fs::path golden = SourceRoot() / "tests/platform/views/goldens/sample.png";
  if (std::getenv("VIEWS_UPDATE_GOLDENS") != nullptr) fs::copy_file(out / "sample.png", golden, fs::copy_options::overwrite_existing);
  const auto png = platform::Bitmap::FromPngFile(out / "sample.png");
  EXPECT_EQ(png->Width(), 600);  // 200 points at the phone's scale 3
  EXPECT_LE(Outliers(*png, *platform::Bitmap::FromPngFile(golden), kTolerance), kOutlierShare);

  // Spot checks of what the picture must show, in points × 3.
  const auto at = [&](double x, double y) { return png->PixelAt(static_cast<int>(x * 3), static_cast<int>(y * 3)); };
  EXPECT_EQ(at(11, 11), (platform::Rgba8{235, 235, 235, 255}));  // outside the card's rounded corner
  EXPECT_EQ(at(30, 30), (platform::Rgba8{51, 102, 230, 255}));   // the card
  EXPECT_EQ(at(100, 70).red, 230);                                   // the clipped child inside the card
  EXPECT_EQ(at(135, 60), (platform::Rgba8{235, 235, 235, 255}));  // the child beyond the card is clipped
  const auto veiled = at(170, 60);                                   // the veil over the background: half and half
  EXPECT_NEAR(veiled.green, (0.7 * 255 + 235) / 2, 2);

  ASSERT_EQ(std::system(("xmllint --noout '" + (out / "sample.svg").string() + "'").c_str()), 0);
  const fs::path raster = out / "sample-svg.png";
  ASSERT_EQ(std::system(("rsvg-convert -w 600 -h 480 -o '" + raster.string() + "' '" + (out / "sample.svg").string() + "'").c_str()), 0);
  EXPECT_LE(Outliers(*png, *platform::Bitmap::FromPngFile(raster), kTolerance), kOutlierShare);
}

// A view's drawn contents are kept in its layer and come out where it drew them, y downwards.
TEST(Screenshots, DrawnContentsAppearWhereTheViewDrewThem) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  UseSourceResources();
  auto shapes = std::make_shared<Shapes>(Rect{10, 20, 180, 46});
  shapes->SetNeedsDisplay();  // marked before it is in a window
  root->AddSubview(shapes);
  harness.ShowWindow(root);
  ASSERT_NE(shapes->GetLayer().Drawing(), nullptr);
  const auto image = platform::Compositor::Render(*shapes, 3);
  EXPECT_EQ(image->PixelAt(15 * 3, 15 * 3), (platform::Rgba8{243, 153, 25, 255}));  // inside the square (0.95, 0.6, 0.1)
  EXPECT_EQ(image->PixelAt(15 * 3, 42 * 3).alpha, 0);                               // below it: nothing
}

// Drawn contents are kept as recorded drawing, so a render at twice the screen's scale is as sharp
// as drawing at that scale: a half-point bar covers exactly three pixels at scale 6, where an
// image drawn at scale 3 and enlarged would smear its edge over the neighbours.
TEST(Screenshots, DrawnContentsStaySharpAtAnotherScale) {
  class Bar : public View {
   public:
    using View::View;
    void DrawRect(Rect) override {
      auto g = platform::GraphicsContextStack::Current();
      g->SetFillColor({0, 0, 0, 1});
      g->FillRect({10, 0, 0.5, 10});
    }
  };
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto bar = std::make_shared<Bar>(Rect{0, 0, 20, 10});
  bar->SetNeedsDisplay();
  root->AddSubview(bar);
  harness.ShowWindow(root);
  const auto image = platform::Compositor::Render(*bar, 6);
  for (const int x : {60, 61, 62}) EXPECT_EQ(image->PixelAt(x, 30).alpha, 255) << "pixel " << x;
  EXPECT_EQ(image->PixelAt(59, 30).alpha, 0);
  EXPECT_EQ(image->PixelAt(63, 30).alpha, 0);
}

// A translucent view is drawn as one group with its alpha; the group must reach its subviews
// that stick out of it (a view that does not clip does not cut its subviews).
TEST(Screenshots, TranslucentViewKeepsSubviewsOutsideItsBounds) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
  auto parent = std::make_shared<View>(Rect{20, 20, 20, 20});
  parent->SetAlpha(0.5);
  parent->SetBackgroundColor(Color{0, 0, 1, 1});
  auto aboveLeft = std::make_shared<View>(Rect{-10, -10, 5, 5});
  auto right = std::make_shared<View>(Rect{25, 5, 10, 10});
  auto farRight = std::make_shared<View>(Rect{5, 5, 10, 10});  // inside `right`: 50..60 in the root
  for (auto& v : {aboveLeft, right, farRight}) v->SetBackgroundColor(Color{1, 0, 0, 1});
  root->AddSubview(parent);
  parent->AddSubview(aboveLeft);
  parent->AddSubview(right);
  right->AddSubview(farRight);
  const auto image = platform::Compositor::Render(*root, 1);
  struct Case {
    int x, y;
    int alpha;
  };
  for (const Case c : {Case{30, 30, 128}, Case{12, 12, 128}, Case{47, 27, 128}, Case{55, 35, 128}, Case{65, 45, 0}}) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << ", " << c.y);
    EXPECT_NEAR(image->PixelAt(c.x, c.y).alpha, c.alpha, 1);
  }
}

// A translucent view in an SVG keeps its full size.
TEST(Screenshots, TranslucentViewKeepsItsSizeInTheSvg) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto sample = std::make_shared<View>(Rect{0, 0, 100, 100});
  auto veil = std::make_shared<View>(Rect{10, 10, 50, 80});
  veil->SetBackgroundColor(Color{0, 1, 0, 1});
  veil->SetAlpha(0.5);
  sample->AddSubview(veil);
  root->AddSubview(sample);
  harness.ShowWindow(root);
  const fs::path out = SourceRoot() / "build/screenshots/platform-views";
  harness.ScreenshotSvg(out / "veil.svg", sample.get());
  const fs::path raster = out / "veil-svg.png";
  ASSERT_EQ(std::system(("rsvg-convert -w 100 -h 100 -o '" + raster.string() + "' '" + (out / "veil.svg").string() + "'").c_str()), 0);
  const auto png = platform::Bitmap::FromPngFile(raster);
  EXPECT_GT(png->PixelAt(30, 85).alpha, 100);  // near the veil's foot
  EXPECT_EQ(png->PixelAt(30, 95).alpha, 0);    // below it
}

TEST(Screenshots, RegisteredLookIsPaintedForItsClass) {
  platform::ViewHarness harness;
  platform::Compositor::RegisterLook("Swatch", [](const View&, platform::GraphicsContext& g) {
    g.SetFillColor({0, 1, 0, 1});
    g.FillRect({0, 0, 5, 5});
  });
  auto swatch = std::make_shared<View>(Rect{0, 0, 10, 10});
  swatch->SetClassName("Swatch");
  const auto image = platform::Compositor::Render(*swatch, 2);
  platform::Compositor::UnregisterLook("Swatch");
  EXPECT_EQ(image->PixelAt(2, 2), (platform::Rgba8{0, 255, 0, 255}));  // the look's top-left square
  EXPECT_EQ(image->PixelAt(15, 15).alpha, 0);
  EXPECT_EQ(platform::Compositor::Render(*swatch, 2)->PixelAt(2, 2).alpha, 0);  // gone once unregistered
}

}  // namespace

namespace {

// The left and right ends (in pixels) of the ink of one colour in a bitmap; (-1, -1) for none.
std::pair<int, int> InkSpan(const platform::Bitmap& image, platform::Rgba8 colour) {
  int left = -1;
  int right = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (!(image.PixelAt(x, y) == colour)) continue;
      if (left < 0 || x < left) left = x;
      right = std::max(right, x);
    }
  }
  return {left, right};
}

// The rows (in pixels) that hold ink of one colour.
std::vector<int> InkRows(const platform::Bitmap& image, platform::Rgba8 colour) {
  std::vector<int> rows;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.PixelAt(x, y) == colour) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// A text area paints its lines one line height apart, from its text-container inset.
TEST(Screenshots, TextAreaLookPaintsItsLinesFromTheInset) {
  platform::ViewHarness harness;
  UseSourceResources();
  auto area = std::make_shared<platform::TextArea>(Rect{0, 0, 200, 120});
  area->SetTextColor(platform::Color{1, 0, 0, 1});
  area->SetTextContainerInset({30, 40, 0, 0});
  area->SetText("HH\n\nHH");
  const auto image = platform::Compositor::Render(*area, 1);
  const auto rows = InkRows(*image, platform::Rgba8{255, 0, 0, 255});
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), 30);  // nothing above the inset
  // Two blocks of ink (the empty middle line leaves a gap of one line height).
  int blocks = 1;
  for (std::size_t i = 1; i < rows.size(); ++i) blocks += rows[i] - rows[i - 1] > 10 ? 1 : 0;
  EXPECT_EQ(blocks, 2);
  EXPECT_GT(rows.back() - rows.front(), 40);  // the third line is two line heights down
  EXPECT_GE(InkSpan(*image, platform::Rgba8{255, 0, 0, 255}).first, 40);  // from the left inset
}

// A minimal search bar paints only its rounded box and, while shown, the cancel title at the right.
TEST(Screenshots, SearchFieldLookPaintsARoundedBoxAndTheCancelTitle) {
  platform::ViewHarness harness;
  UseSourceResources();
  auto root = std::make_shared<View>();
  auto bar = std::make_shared<platform::SearchField>(Rect{0, 0, 390, 56});
  bar->SetBarStyle(platform::SearchBarStyle::Minimal);
  root->AddSubview(bar);
  harness.ShowWindow(root);
  EXPECT_EQ(bar->SearchTextField()->Frame(), (Rect{16, 8, 366, 40}));  // 8 points of padding in the box
  const Rect box{8, 8, 374, 40};
  const auto plain = platform::Compositor::Render(*bar, 1);
  const platform::Rgba8 boxColour = plain->PixelAt(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + 20));
  EXPECT_EQ(boxColour.alpha, 255);
  EXPECT_EQ(plain->PixelAt(static_cast<int>(box.x + 3), static_cast<int>(box.y + 20)), boxColour);  // left edge, mid-height
  EXPECT_EQ(plain->PixelAt(static_cast<int>(box.x), static_cast<int>(box.y)).alpha, 0);            // rounded corner
  // The arcs turn the short way: points a little inside each straight edge are filled.
  for (const auto& p : {platform::Point{box.x + box.width / 2, box.y + 1}, platform::Point{box.x + 12, box.y + 3},
                        platform::Point{box.x + box.width - 12, box.y + box.height - 3}}) {
    EXPECT_EQ(plain->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)), boxColour) << p.x << ", " << p.y;
  }
  EXPECT_EQ(plain->PixelAt(2, 2).alpha, 0);                                                       // no bar background
  EXPECT_EQ(InkSpan(*plain, platform::Rgba8{0, 115, 230, 255}).first, -1);

  bar->SetShowsCancelButton(true, true);
  harness.RunUntilIdle();
  EXPECT_EQ(bar->SearchTextField()->Frame().width, 304);  // the field makes room for the button
  auto [l, r] = InkSpan(*platform::Compositor::Render(*bar, 1), platform::Rgba8{0, 115, 230, 255});
  EXPECT_GE(l, 320);
  EXPECT_LE(r, 390);
}

// A label that does not fit is cut at its right edge, unless it shrinks its font to the width:
// then its letters are smaller by about width / needed width (120 / ~160 here).
TEST(Screenshots, LabelLookShrinksItsTextToTheWidthWhenAsked) {
  platform::ViewHarness harness;
  UseSourceResources();
  auto label = std::make_shared<platform::LabelView>(Rect{0, 0, 120, 30});
  label->SetTextColor(platform::Color{1, 0, 0, 1});
  label->SetText("HHHHHHHHHHHHH");  // about 160 points at the body font's 17
  const platform::Rgba8 red{255, 0, 0, 255};
  const auto height = [&] {
    const auto rows = InkRows(*platform::Compositor::Render(*label, 1), red);
    return rows.empty() ? 0 : rows.back() - rows.front() + 1;
  };
  const int cut = height();
  label->SetAdjustsFontSizeToFitWidth(true);
  const int shrunk = height();
  EXPECT_GT(cut, 10);
  EXPECT_LT(shrunk, cut * 0.85);
  EXPECT_GT(shrunk, cut * 0.6);
  EXPECT_EQ(harness.DumpTree(label.get()), "LabelView (0, 0, 120, 30) \"HHHHHHHHHHHHH\"\n");
}

// A text field paints its text by its alignment, and its placeholder in the placeholder's colour
// while its text is empty.
TEST(Screenshots, TextFieldLookPlacesTextByAlignmentAndShowsThePlaceholderWhenEmpty) {
  platform::ViewHarness harness;
  UseSourceResources();
  auto field = std::make_shared<platform::TextField>(Rect{0, 0, 300, 40});
  platform::TextAttributes grey;
  grey.foreground = platform::Color{0, 0, 1, 1};
  field->SetAttributedPlaceholder(platform::AttributedText("Name", grey));
  field->SetTextColor(platform::Color{1, 0, 0, 1});
  const platform::Rgba8 red{255, 0, 0, 255};
  const platform::Rgba8 blue{0, 0, 255, 255};

  auto [pl, pr] = InkSpan(*platform::Compositor::Render(*field, 1), blue);
  EXPECT_GE(pl, 0);
  EXPECT_LT(pl, 10);  // the placeholder starts at the left edge
  field->SetText("Beam");
  const auto image = platform::Compositor::Render(*field, 1);
  EXPECT_EQ(InkSpan(*image, blue).first, -1);  // no placeholder once there is text
  struct Case {
    const char* source;
    platform::TextAlignment alignment;
    int minLeft;
    int maxRight;
    int minRight;
  };
  const Case cases[] = {
      {"left", platform::TextAlignment::Left, 0, 120, 0},
      {"centre", platform::TextAlignment::Center, 100, 200, 150},
      {"right", platform::TextAlignment::Right, 180, 300, 290},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    field->SetAlignment(c.alignment);
    auto [l, r] = InkSpan(*platform::Compositor::Render(*field, 1), red);
    EXPECT_GE(l, c.minLeft);
    EXPECT_LE(r, c.maxRight);
    EXPECT_GE(r, c.minRight);
  }
}

// The text inset narrows the box the text is placed in: left-aligned text starts after the left
// inset, right-aligned text ends before the right one.
TEST(Screenshots, TextFieldLookPlacesItsTextInsideTheTextInset) {
  platform::ViewHarness harness;
  UseSourceResources();
  auto field = std::make_shared<platform::TextField>(Rect{0, 0, 300, 40});
  field->SetTextColor(platform::Color{1, 0, 0, 1});
  field->SetText("Beam");
  field->SetTextInset(platform::Insets{0, 40, 0, 60});
  const platform::Rgba8 red{255, 0, 0, 255};
  EXPECT_EQ(field->TextInset(), (platform::Insets{0, 40, 0, 60}));
  auto [left, leftEnd] = InkSpan(*platform::Compositor::Render(*field, 1), red);
  EXPECT_GE(left, 40);
  EXPECT_LT(left, 50);
  field->SetAlignment(platform::TextAlignment::Right);
  auto [rightStart, right] = InkSpan(*platform::Compositor::Render(*field, 1), red);
  EXPECT_LE(right, 240);
  EXPECT_GT(right, 230);
  (void)leftEnd;
  (void)rightStart;
}

}  // namespace
