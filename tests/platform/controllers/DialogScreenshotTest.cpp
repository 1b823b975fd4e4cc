// Screenshots of the navigation bar and the five dialogs, each as the user sees it: a pushed page
// under its bar, a choice sheet on the phone and the same choices in a popover on the pad, an
// alert box (also in the dark style), an activity sheet, a document picker and an export menu. Each PNG is compared with
// its golden within a tolerance and written with its tree dump to
// build/screenshots/platform-views/dialogs/, to be looked at.
//
// CONTROLLERS_UPDATE_GOLDENS=1 rewrites the goldens (look at the pictures before committing them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/ActivitySheet.h"
#include "platform/controllers/AlertBox.h"
#include "platform/controllers/BarButton.h"
#include "platform/controllers/ChoiceSheet.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/DocumentPicker.h"
#include "platform/controllers/ExportMenu.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/Popover.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/Screen.h"
#include "platform/views/View.h"
#include "tests/platform/controllers/DialogSupport.h"
#include "tests/platform/support/ScreenshotSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::ControllerHarness;
using platform::Rect;
using screenshottest::Outliers;
using screenshottest::ReadText;

// Anti-aliased edges and glyphs may move a little between builds of the rasteriser.
constexpr int kTolerance = 24;
// Builds the same two-page stack for each picture, opens at most one dialog over it and hands the
// harness to Shoot, which writes the picture and the tree dump and checks both. The dump must
// match to the letter, while the picture may have up to 0.005 of outliers, 5 in 1000, so a moved
// view fails as text even where few pixels change. Each block of the test has its own harness, so
// no dialog or style carries over to the next picture.
constexpr double kOutlierShare = 0.005;

// Writes the key window's PNG and tree dump and compares both with the goldens.
void Shoot(ControllerHarness& harness, const std::string& name) {
  // Lets pending work finish, so that the picture and the dump show the same settled state.
  harness.RunUntilIdle();
  const fs::path out = dialogtest::SourceRoot() / "build/screenshots/platform-views/dialogs";
  const fs::path goldens = dialogtest::SourceRoot() / "tests/platform/controllers/goldens";
  harness.ScreenshotPng(out / (name + ".png"));
  const std::string dump = harness.DumpTree();
  // The temporary stream is closed at the end of this statement, so the text is on disk before it
  // is copied to the goldens below.
  std::ofstream(out / (name + ".txt")) << dump;
  // Only the variable's presence counts, so even an empty value switches this on. The checks below
  // still run, but then compare the output with its own copy.
  if (std::getenv("CONTROLLERS_UPDATE_GOLDENS") != nullptr) {
    fs::create_directories(goldens);
    fs::copy_file(out / (name + ".png"), goldens / (name + ".png"), fs::copy_options::overwrite_existing);
    fs::copy_file(out / (name + ".txt"), goldens / (name + ".txt"), fs::copy_options::overwrite_existing);
  }
  EXPECT_EQ(dump, ReadText(goldens / (name + ".txt"))) << name;
  // An ASSERT because the next statement dereferences the loaded golden. It leaves only Shoot, so
  // the test goes on to its next picture.
  ASSERT_TRUE(fs::exists(goldens / (name + ".png"))) << name;
  EXPECT_LE(Outliers(*platform::Bitmap::FromPngFile(out / (name + ".png")), *platform::Bitmap::FromPngFile(goldens / (name + ".png")),
                     kTolerance),
            kOutlierShare)
      << name;
}

// The control the dialogs are asked from, with its caption.
class SectionControl : public platform::View {
 public:
  explicit SectionControl(Rect frame) : View(frame) {
    SetClassName("SectionControl");
    SetBackgroundColor(platform::Color{0.85, 0.9, 1, 1});
    GetLayer().SetCornerRadius(8);
    // Asks for a drawing pass: the background and corners are properties of the view, but the
    // caption exists only through DrawRect.
    SetNeedsDisplay();
  }
  void DrawRect(Rect) override {
    platform::TextAttributes attributes;
    attributes.font = platform::FontDescriptor{"DejaVu Sans", 15};
    attributes.foreground = platform::Color{0.1, 0.2, 0.5, 1};
    // The context is dereferenced unchecked, so this may run only during a drawing pass, when one
    // is current.
    platform::TextDrawing::DrawAt(platform::AttributedText("Section: IPE 200", attributes),
                                  *platform::GraphicsContextStack::Current(), {12, 12});
  }
  // Puts the hand-drawn caption into the tree dump. The string is written out again here, so a
  // change to the caption in DrawRect must be made in both places.
  [[nodiscard]] std::optional<std::string> DumpText() const override { return "Section: IPE 200"; }
};

// Holds the controllers the window shows, so a block keeps it in a local until its last picture is
// taken.
struct ShownPages {
  std::shared_ptr<platform::NavigationStack> stack;
  std::shared_ptr<platform::ViewController> list;
  std::shared_ptr<platform::ViewController> page;
  std::shared_ptr<platform::View> anchor;
};

// A stack of two pages; the upper one has a back button and a control to anchor dialogs to.
ShownPages ShowPages(ControllerHarness& harness) {
  dialogtest::UseSourceResources();
  ShownPages p;
  p.stack = std::make_shared<platform::NavigationStack>();
  p.list = std::make_shared<platform::ViewController>();
  p.list->SetTitle("Members");
  p.page = std::make_shared<platform::ViewController>();
  p.page->SetTitle("Beam B1");
  p.page->GetView()->SetBackgroundColor(platform::Color{1, 1, 1, 1});
  auto back = std::make_shared<platform::BarButton>("Members", platform::BarButtonStyle::Bordered, nullptr);
  back->SetTitleTextAttributes({platform::Color{0.75, 0.1, 0.1, 1}, platform::Font::Named("DejaVu Sans", 17)},
                               platform::ControlState::Normal);
  p.page->GetNavigationItem().SetLeftBarButton(back);
  p.anchor = std::make_shared<SectionControl>(Rect{24, 40, 160, 44});
  p.page->GetView()->AddSubview(p.anchor);
  p.stack->Push(p.list, false);
  harness.ShowRootController(p.stack);
  // The lower page went in before the window existed, without animation. This one is pushed with
  // animation onto a stack already on screen, so it arrives through the real transition.
  p.stack->Push(p.page, true);
  // Carries the push to its end; otherwise the first picture could show the page part-way in, and
  // a dialog could be presented from a page still arriving.
  harness.Advance(std::chrono::milliseconds(platform::NavigationStack::kTransition));
  return p;
}

// Makes a new sheet on each call, so the phone and pad pictures share their content but not an
// object with its popover source. The handlers are null because nothing is tapped.
std::shared_ptr<platform::ChoiceSheet> SectionChoices() {
  auto sheet = std::make_shared<platform::ChoiceSheet>("Section", "Choose the section of the member");
  // Added first, although the sheet lists the cancel action last; the picture therefore shows the
  // sheet's own ordering and not the order of these calls.
  sheet->AddAction(std::make_shared<platform::SheetAction>("Cancel", platform::SheetActionStyle::Cancel, nullptr));
  for (const char* title : {"IPE 200", "HEA 200", "Circular hollow 168.3 x 6.3"})
    sheet->AddAction(std::make_shared<platform::SheetAction>(title, platform::SheetActionStyle::Default, nullptr));
  return sheet;
}

// Answers every activity with the same link, whatever type is asked for. The title in the metadata
// is what heads the sheet.
class LinkSource : public platform::ActivityItemSource {
 public:
  std::optional<platform::ActivityItem> ItemFor(const std::string&) override { return PlaceholderItem(); }
  std::optional<platform::ActivityItem> PlaceholderItem() override {
    return platform::ActivityItem{*platform::Url::Parse("https://example.org/b1")};
  }
  std::string SubjectFor(const std::string&) override { return "Beam B1: design check"; }
  std::optional<platform::LinkMetadata> GetLinkMetadata() override { return platform::LinkMetadata{"Beam B1: design check", std::nullopt}; }
};

class BrowserActivity : public platform::Activity {
 public:
  std::string Title() const override { return "Open in browser"; }
  std::string Type() const override { return "browser"; }
  std::shared_ptr<const platform::Bitmap> Image() const override {
    // A globe: a blue disc with a white ring, drawn at twice its 30-point size.
    auto context = platform::BitmapContext::CreateForView(60, 60, 2);
    context->SetFillColor({0.1, 0.45, 0.85, 1});
    context->FillRect({0, 0, 30, 30});
    context->SetStrokeColor({1, 1, 1, 1});
    context->SetLineWidth(2);
    context->BeginPath();
    // Centred in the 30-point square: 6 + 18 + 6 = 30. With a line width of 2 the ring runs from
    // radius 8 to radius 10.
    context->AddEllipseInRect({6, 6, 18, 18});
    context->StrokePath();
    return context->CreateImage();
  }
};

// Overrides no Image(), so the sheet's picture has an activity without its own drawing next to one
// with it.
class CopyActivity : public platform::Activity {
 public:
  std::string Title() const override { return "Copy link"; }
  std::string Type() const override { return "copy"; }
};

TEST(DialogScreenshots, NavigationBarAndEachDialog) {
  {
    ControllerHarness harness;
    ShownPages p = ShowPages(harness);
    Shoot(harness, "pushed-page");
    p.page->Present(SectionChoices(), true);
    Shoot(harness, "choice-sheet-phone");
  }
  {
    ControllerHarness harness(platform::Harness::Options{platform::ScreenProfile::Pad()});
    ShownPages p = ShowPages(harness);
    auto sheet = SectionChoices();
    // Must be set before Present, which refuses a popover sheet without a source view on the pad.
    // On the phone GetPopover() gives null, so these two lines belong in this block only.
    sheet->GetPopover()->SetSourceView(p.anchor);
    // Bounds, not Frame: the rectangle is measured in the source view's own coordinates.
    sheet->GetPopover()->SetSourceRect(p.anchor->Bounds());
    p.page->Present(sheet, true);
    Shoot(harness, "choice-popover-pad");
  }
  {
    ControllerHarness harness;
    ShownPages p = ShowPages(harness);
    auto box = std::make_shared<platform::AlertBox>("Delete member?", "Beam B1 cannot be restored.", "Cancel",
                                                    std::vector<std::string>{"Delete"});
    box->Show();
    Shoot(harness, "alert-box");
    const fs::path svg = dialogtest::SourceRoot() / "build/screenshots/platform-views/dialogs/alert-box.svg";
    harness.ScreenshotSvg(svg);
    // xmllint only parses the file, so this checks that the SVG is well-formed and not how it
    // looks. Any exit code but 0 fails, also the one the shell gives when the tool is not
    // installed.
    EXPECT_EQ(std::system(("xmllint --noout '" + svg.string() + "'").c_str()), 0);
  }
  {
    // The same box in the dark style: light text on dark panels, the bar dark too.
    ControllerHarness harness;
    ShownPages p = ShowPages(harness);
    harness.SetInterfaceStyle(platform::InterfaceStyle::Dark);
    // The page's white was set as a fixed colour in ShowPages and does not follow the style, so
    // black is set by hand.
    p.page->GetView()->SetBackgroundColor(platform::Color{0, 0, 0, 1});
    auto box = std::make_shared<platform::AlertBox>("Delete member?", "Beam B1 cannot be restored.", "Cancel",
                                                    std::vector<std::string>{"Delete"});
    box->Show();
    Shoot(harness, "alert-box-dark");
  }
  {
    ControllerHarness harness;
    ShownPages p = ShowPages(harness);
    p.page->Present(std::make_shared<platform::ActivitySheet>(
                        std::vector<platform::ActivitySheetItem>{std::make_shared<LinkSource>()},
                        std::vector<std::shared_ptr<platform::Activity>>{std::make_shared<BrowserActivity>(),
                                                                         std::make_shared<CopyActivity>()}),
                    true);
    Shoot(harness, "activity-sheet");
  }
  {
    ControllerHarness harness;
    ShownPages p = ShowPages(harness);
    // The nullopt entry puts a type without a name among the named ones, which the picker has to
    // accept.
    p.page->Present(std::make_shared<platform::DocumentPicker>(
                        std::vector<std::optional<std::string>>{"public.json", "org.example.frame", std::nullopt},
                        platform::DocumentPickerMode::Import),
                    true);
    Shoot(harness, "document-picker");
  }
  {
    ControllerHarness harness;
    ShownPages p = ShowPages(harness);
    auto menu = std::make_shared<platform::ExportMenu>(platform::Url::FromFilePath("/exports/Beam B1.json"));
    // The rectangle belongs to the view passed with it. The anchor is a subview of the page's
    // view, so its Frame is right here, where the popover above, sourced from the anchor itself,
    // takes Bounds.
    menu->PresentOptionsMenu(p.anchor->Frame(), p.page->GetView(), true);
    Shoot(harness, "export-menu");
  }
}

}  // namespace
