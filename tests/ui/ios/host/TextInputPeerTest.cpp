// The text box and the text view: the user's text reported to the element, return and Escape,
// the focus closing the host's content, the input border and the placeholder.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/views/Keyboard.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/NativeIosTextBox.h"
#include "ui/ios/host/NativeIosTextView.h"

namespace hosttests {
namespace {

using Texts = std::vector<std::string>;
using ui::framework::PeerControlE;
using ui::framework::PeerControlF;

// Alpha comes first, so this is opaque pure red. The tests use it as the placeholder colour so
// that RedIn can find the placeholder's glyphs.
const geometry::ColorRgba kRed(255, 255, 0, 0);

// The pixels of the view's own drawing (what its DrawRect drew) that are nearly pure red, with the
// topmost and bottommost of their rows, in points.
struct RedPixels {
  // The extremes start inverted so that the first red pixel sets both. If none is found they keep
  // these values, so count has to be checked before top or bottom means anything.
  int count = 0;
  double top = 1e9;
  double bottom = -1e9;
};

RedPixels RedIn(const platform::View& view) {
  RedPixels red;
  const auto& drawing = view.GetLayer().Drawing();
  // A view that has drawn nothing gives the same answer as one without red: a count of 0.
  if (!drawing) return red;
  const auto bitmap = drawing->Rasterize();
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) {
      const auto p = bitmap->PixelAt(x, y);
      // The bounds accept nearly full red and leave out glyph edges that are blended too far with
      // what lies around them.
      if (p.red > 200 && p.green < 60 && p.blue < 60 && p.alpha > 200) {
        ++red.count;
        // Rows are turned from pixels into points. At scale 2, row 17 has its top edge at 17 / 2 =
        // 8.5 and its bottom edge at 18 / 2 = 9, which is why the bottom uses y + 1.
        red.top = std::min(red.top, y / drawing->Scale());
        red.bottom = std::max(red.bottom, (y + 1) / drawing->Scale());
      }
    }
  }
  return red;
}

// Content the host shows over the page.
class Overlay : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

class TextInputPeerTest : public PeerFixture {
 protected:
  TextInputPeerTest() {
    // Each element has a log of its own, so a text reported to the wrong element would show up in
    // the other log.
    box_->SetTextChanged([this](const std::string& text) { boxTexts_.push_back(text); });
    area_->SetTextChanged([this](const std::string& text) { areaTexts_.push_back(text); });
  }

  std::shared_ptr<ui::ios::NativeIosTextBox> ShowBox() {
    return Show<ui::ios::NativeIosTextBox>(box_, {20, 100, 300, 36});
  }
  std::shared_ptr<ui::ios::NativeIosTextView> ShowArea() {
    return Show<ui::ios::NativeIosTextView>(area_, {20, 160, 300, 120});
  }
  // Content over the page, shown through the host.
  std::shared_ptr<platform::View> ShowOverlay() {
    const auto overlay = std::make_shared<Overlay>();
    ui::framework::NodeTree::AttachChild(overlay, std::any(std::string("overlay")));
    // The overlay joins the element tree before the host shows it, and its native view is read
    // after that. The result is null if the peer is not a platform view.
    Host().ShowContent(overlay);
    // The fixture holds on to the overlay; otherwise the test's own last reference would be gone
    // as soon as this method returns.
    overlays_.push_back(overlay);
    return std::dynamic_pointer_cast<platform::View>(overlay->NativePeer());
  }

  std::shared_ptr<PeerControlE> box_ = std::make_shared<PeerControlE>();
  std::shared_ptr<PeerControlF> area_ = std::make_shared<PeerControlF>();
  Texts boxTexts_;
  Texts areaTexts_;
  std::vector<std::shared_ptr<Overlay>> overlays_;
};

TEST_F(TextInputPeerTest, TheTextBoxCarriesItsValuesAndReportsEachWholeTextTheUserTypes) {
  // All of these values are set while no view exists yet, so the checks below show that attaching
  // carries them over.
  box_->ForwardText("");
  box_->ForwardObjectB("Length in m");
  box_->ForwardPair(kRed);
  box_->ForwardInset(4, 6, 10, 12);
  const auto view = ShowBox();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PlaceholderText(), "Length in m");
  // The placeholder is there twice, as plain text and as attributed text. The colour is read from
  // the attributed one, so both must be kept in step.
  ASSERT_TRUE(view->AttributedPlaceholder());
  EXPECT_EQ(view->AttributedPlaceholder()->Text(), "Length in m");
  EXPECT_EQ(view->AttributedPlaceholder()->Attributes().foreground, ui::ios::ToUiColor(kRed));
  // Top, bottom, left, right become the platform's top, left, bottom, right.
  EXPECT_EQ(view->TextInset(), (platform::Insets{4, 10, 6, 12}));

  harness_.Tap(At(*view, 100, 18));
  ASSERT_TRUE(view->IsFirstResponder());
  harness_.TypeText("ab");
  EXPECT_EQ(boxTexts_, (Texts{"a", "ab"}));
  EXPECT_EQ(box_->GetPeerValue(), "ab");

  harness_.PressReturn();
  // Return ends the editing and adds nothing to the text, so the number of reports stays at two.
  EXPECT_EQ(view->Text(), "ab");
  EXPECT_FALSE(view->IsFirstResponder());
  EXPECT_FALSE(platform::Keyboard::IsShown());
  EXPECT_EQ(boxTexts_.size(), 2U);
}

TEST_F(TextInputPeerTest, EscapeAmongThePressesEndsEditingAndNoneOfThemIsTyped) {
  const auto box = ShowBox();
  const auto area = ShowArea();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(area, nullptr);
  struct Case {
    const char* name;
    platform::View* view;
    std::function<std::string()> text;
  };
  // The two views are handled through their common base, so the text is read through a lambda on
  // the concrete type. The lambdas capture by reference, which holds because box and area outlive
  // the loop.
  for (const auto& c : {Case{"text box", box.get(), [&] { return box->Text(); }},
                        Case{"text view", area.get(), [&] { return area->Text(); }}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.view->BecomeFirstResponder());
    // The middle key, 41 with no characters, is the Escape. The "a" comes before it and still must
    // not be typed, so the whole set has to be searched for Escape before any key is passed on.
    harness_.PressKeys({platform::KeyInfo{4, 0, "a"}, platform::KeyInfo{41, 0, ""}, platform::KeyInfo{5, 0, "b"}});
    EXPECT_FALSE(c.view->IsFirstResponder());
    EXPECT_EQ(c.text(), "");

    // Escape took the focus away, so it is taken again. The same letters without Escape are typed,
    // which shows that the empty text above was due to the Escape.
    ASSERT_TRUE(c.view->BecomeFirstResponder());
    harness_.PressKeys({platform::KeyInfo{4, 0, "a"}, platform::KeyInfo{5, 0, "b"}});
    EXPECT_TRUE(c.view->IsFirstResponder());
    EXPECT_EQ(c.text(), "ab");
    // The focus is given up so that the other view starts its round without a rival.
    c.view->ResignFirstResponder();
  }
  // Both logs hold just the reports of the second set of keys. A letter that slipped through
  // beside Escape would add an entry.
  EXPECT_EQ(boxTexts_, (Texts{"a", "ab"}));
  EXPECT_EQ(areaTexts_, (Texts{"a", "ab"}));
}

TEST_F(TextInputPeerTest, TakingTheFocusClosesTheHostsContentAndARefusedFocusLeavesIt) {
  const auto box = ShowBox();
  const auto area = ShowArea();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(area, nullptr);

  auto overlay = ShowOverlay();
  ASSERT_NE(overlay->Superview(), nullptr);
  // This makes the text view read-only before it is asked to take the focus.
  area_->ForwardInt(false);
  area->SetFirstResponder(true);  // a read-only view refuses the focus
  // The overlay must close on a focus really gained, not on the mere request. Closing it before
  // the attempt would fail here.
  EXPECT_NE(overlay->Superview(), nullptr);
  box->SetFirstResponder(true);
  EXPECT_TRUE(box->IsFirstResponder());
  EXPECT_EQ(overlay->Superview(), nullptr);
  box->SetFirstResponder(false);
  EXPECT_FALSE(box->IsFirstResponder());

  // The first overlay is gone, so the text view needs a new one to close once it is editable
  // again.
  overlay = ShowOverlay();
  area_->ForwardInt(true);
  area->SetFirstResponder(true);
  EXPECT_TRUE(area->IsFirstResponder());
  EXPECT_EQ(overlay->Superview(), nullptr);
}

TEST_F(TextInputPeerTest, TheTextViewCarriesItsValues) {
  area_->ForwardObject("Checked to the 2016 rules");
  area_->ForwardObjectC("Notes");
  area_->ForwardPairB(kRed);
  area_->ForwardInset(4, 6, 10, 12);
  const auto view = ShowArea();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Text(), "Checked to the 2016 rules");
  EXPECT_EQ(area_->GetPeerValue(), "Checked to the 2016 rules");
  EXPECT_EQ(view->PlaceholderText(), "Notes");
  EXPECT_EQ(view->PlaceholderColor(), kRed);
  EXPECT_EQ(view->TextContainerInset(), (platform::Insets{4, 10, 6, 12}));
  // No background was set on the element, so the view has to take the theme's colour for input
  // fields by itself.
  EXPECT_EQ(view->BackgroundColor(), ui::framework::Theme::Current()->InputFieldColor());

  area_->ForwardCollapsed(true);
  EXPECT_TRUE(view->IsCollapsed());
  // Collapsing hides the text by making its colour fully transparent; the text itself stays. The
  // qualified call reads the colour the platform holds, not one the view may keep aside.
  EXPECT_EQ(view->platform::TextInput::TextColor(), (platform::Color{0, 0, 0, 0}));
  EXPECT_EQ(view->Text(), "Checked to the 2016 rules");
  // This colour arrives while the view is collapsed. It must be remembered and come back on
  // expanding, instead of the colour from before the collapse.
  area_->ForwardPair(geometry::ColorRgba(255, 0, 0, 255));
  area_->ForwardCollapsed(false);
  EXPECT_EQ(view->platform::TextInput::TextColor(), ui::ios::ToUiColor(geometry::ColorRgba(255, 0, 0, 255)));
}

TEST_F(TextInputPeerTest, TheBorderFollowsEditabilityAndThePlaceholderIsDrawnOnlyWhileEditableAndEmpty) {
  area_->ForwardObjectC("Notes");
  area_->ForwardPairB(kRed);
  const auto view = ShowArea();
  ASSERT_NE(view, nullptr);
  const auto& layer = view->GetLayer();
  const auto border = ui::ios::ToCgColor(ui::framework::Theme::Current()->InputFieldColor());
  EXPECT_EQ(layer.BorderColor(), border);
  // The colour and the rounded corners are set, yet the width is 0 even while the view is
  // editable.
  EXPECT_EQ(layer.BorderWidth(), 0);
  EXPECT_EQ(layer.CornerRadius(), 5);

  // Drawn at the container's left inset (0), one line height below its top inset (8): the glyphs
  // lie between 8 points and 8 + one line height.
  const auto editable = RedIn(*view);
  // The count comes first, because with no red pixel top would be 1e9 and the next check would
  // pass for nothing.
  EXPECT_GT(editable.count, 0);
  EXPECT_GE(editable.top, 8);

  area_->ForwardInt(false);
  // The layer keeps its last drawing until the view draws again, so a redraw is asked for and the
  // loop is run before the pixels are counted.
  view->SetNeedsDisplay();
  harness_.RunUntilIdle();
  EXPECT_EQ(RedIn(*view).count, 0);

  // A read-only view only gets border width 0; the colour and corners stay as they were.
  ui::ios::NativeIosTextView readOnly;
  // A radius of 2 and no colour differ from the 5 and the theme colour of an editable view, so the
  // checks below can tell "left alone" from "set again".
  readOnly.GetLayer().SetCornerRadius(2);
  readOnly.GetLayer().SetBorderColor(std::nullopt);
  readOnly.SetEditable(false);
  EXPECT_EQ(readOnly.GetLayer().BorderColor(), std::nullopt);
  EXPECT_EQ(readOnly.GetLayer().CornerRadius(), 2);
  EXPECT_EQ(readOnly.GetLayer().BorderWidth(), 0);
  // Turning editable applies the colour and the radius of 5 over whatever was there before.
  readOnly.SetEditable(true);
  EXPECT_EQ(readOnly.GetLayer().BorderColor(), border);
  EXPECT_EQ(readOnly.GetLayer().CornerRadius(), 5);

  // The view is editable again but no longer empty, so the other half of the condition is what
  // hides the placeholder now. No redraw is asked for by hand: the change from empty to "x" does
  // that.
  area_->ForwardInt(true);
  area_->ForwardObject("x");
  harness_.RunUntilIdle();
  EXPECT_EQ(RedIn(*view).count, 0);
}

TEST_F(TextInputPeerTest, TheTextViewAsksForARedrawOnlyWhenItsTextTurnsEmptyOrNonEmpty) {
  ui::ios::NativeIosTextView view;
  struct Case {
    const char* name;
    std::optional<std::string> text;
    bool redraw;
  };
  // The order matters, since each case starts from the text the one before it left. No text counts
  // as empty, so going from "" to none needs no redraw, while none to "c" does.
  for (const auto& c : {Case{"empty to one letter", "a", true}, Case{"one text to another", "ab", false},
                        Case{"to empty", "", true}, Case{"empty to none", std::nullopt, false},
                        Case{"none to text", "c", true}}) {
    SCOPED_TRACE(c.name);
    // A new view or the previous case may have left the mark set, so it is cleared to make the
    // check speak for this change alone.
    view.ClearNeedsDisplay();
    view.SetShownText(c.text);
    EXPECT_EQ(view.NeedsDisplay(), c.redraw);
    // No text and empty text are alike for the redraw but are still told apart when read back.
    EXPECT_EQ(view.ShownText(), c.text);
  }
  view.SetText("typed");
  EXPECT_EQ(view.ShownText(), "typed");
}

TEST_F(TextInputPeerTest, TheTextViewReportsOnlyWhileAttachedAndOnceAfterAttachingAgain) {
  const auto view = ShowArea();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->BecomeFirstResponder());
  harness_.TypeText("a");
  ui::framework::NodeTree::VisitAndNotifyB(*area_);
  // Typed while detached, "b" is not reported but stays in the text, so the next report after
  // attaching reads "abc".
  harness_.TypeText("b");
  ui::framework::NodeTree::VisitAndNotifyA(*area_);
  // Attaching twice in a row must not register twice, or "abc" would be logged two times.
  ui::framework::NodeTree::VisitAndNotifyA(*area_);
  harness_.TypeText("c");
  EXPECT_EQ(areaTexts_, (Texts{"a", "abc"}));
  EXPECT_EQ(view->ShownText(), "abc");
}

TEST_F(TextInputPeerTest, APlaceholderIsFullyTransparentUntilItsColourIsSet) {
  const ui::ios::NativeIosTextBox box;
  const ui::ios::NativeIosTextView area;
  EXPECT_EQ(box.PlaceholderColor(), geometry::ColorRgba(0, 0, 0, 0));
  EXPECT_EQ(area.PlaceholderColor(), geometry::ColorRgba(0, 0, 0, 0));
  // The text box has an attributed placeholder from the start, before any text or colour is given,
  // and it carries the transparent colour.
  ASSERT_TRUE(box.AttributedPlaceholder());
  EXPECT_EQ(box.AttributedPlaceholder()->Attributes().foreground, (platform::Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace hosttests
