// Test doubles of the controls: a control peer that records what it is told, a drawing target
// that records its calls in order (and can answer a fixed text size), a styled control that
// counts refresh requests, and the fixture that installs them over the element fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/NativeImage.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "tests/ui/framework/elements/ElementFakes.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/elements/ControlPeers.h"

namespace controltests {

using elementtests::At;
using elementtests::CallLog;
using elementtests::FakeView;
using geometry::ColorRgba;

// Numbers as the logs write them: shortest form, no trailing zeros.
inline std::string Num(double value) {
  // The stream's default of six significant digits applies: 66.0 gives "66", 0.1 + 0.2 gives "0.3"
  // and 1234567 gives "1.23457e+06". Differences beyond the sixth digit therefore do not show in
  // an expected line.
  std::ostringstream out;
  out << value;
  return out.str();
}

// Alpha comes first, as in the constructor: ColorRgba(255, 10, 20, 30) gives "255/10/20/30".
inline std::string ColorText(const ColorRgba& c) {
  return std::to_string(c.A) + "/" + std::to_string(c.R) + "/" + std::to_string(c.G) + "/" + std::to_string(c.B);
}

// One native object for every control peer: it logs each call of the controls' peer members as
// "<call> <values>" into its own list and keeps what a real peer would show.
class FakeControlPeer : public FakeView,
                        public ui::framework::ICellPeer,
                        public ui::framework::IScrollPeer,
                        public ui::framework::IScreenScrollPeer,
                        public ui::framework::ILabelPeer,
                        public ui::framework::ISearchPeer,
                        public ui::framework::ITextBoxPeer,
                        public ui::framework::ITextViewPeer,
                        public ui::framework::IPagedPeer,
                        public ui::framework::IPageIndicatorPeer {
 public:
  explicit FakeControlPeer(std::shared_ptr<CallLog> log) : FakeView(std::move(log)) {}

  // Cell: the title colour paints both lines, the detail colour the detail line only.
  void SetTitle(const std::string& text) override { Add("title " + text); }
  void SetDetail(const std::string& text) override { Add("detail " + text); }
  // Overwrites a detail colour set earlier, so the order of calls matters: a control that wants
  // two colours must send the title's first. Tests read the outcome from titleColor and
  // detailColor.
  void SetTitleColor(const ColorRgba& color) override {
    Add("title color " + ColorText(color));
    titleColor = color;
    detailColor = color;
  }
  void SetDetailColor(const ColorRgba& color) override {
    Add("detail color " + ColorText(color));
    detailColor = color;
  }
  void SetTitleFont(const geometry::FontSpec& font) override { Add("title font " + Num(font.Size())); }
  void SetDetailFont(const geometry::FontSpec& font) override { Add("detail font " + Num(font.Size())); }
  void SetCellFlag(bool value) override { Add(std::string("cell flag ") + (value ? "1" : "0")); }

  // Scroll views.
  void SetContentSize(const numeric::DoubleVector& size) override {
    Add("content size " + Num(size[0]) + " " + Num(size[1]));
    contentSize = size.Clone();
  }
  void SetAdjustsForKeyboard(bool value) override { Add(std::string("adjusts for keyboard ") + (value ? "1" : "0")); }
  [[nodiscard]] numeric::DoubleVector ContentSize() const override { return contentSize.Clone(); }
  [[nodiscard]] numeric::DoubleVector ContentOffset() const override { return contentOffset.Clone(); }
  // Kept as given (a real view limits it to the content).
  void SetContentOffset(const numeric::DoubleVector& target, bool animated, bool report) override {
    // The flags are written only when true: a move to (10, 0) with both set logs "offset 10 0
    // animated report", with neither "offset 10 0".
    Add("offset " + Num(target[0]) + " " + Num(target[1]) + (animated ? " animated" : "") + (report ? " report" : ""));
    contentOffset = target.Clone();
  }
  void SetShowsHorizontalIndicator(bool shows) override { Add(std::string("horizontal bar ") + (shows ? "1" : "0")); }
  void SetShowsVerticalIndicator(bool shows) override { Add(std::string("vertical bar ") + (shows ? "1" : "0")); }
  void SetPagingEnabled(bool paging) override { Add(std::string("paging ") + (paging ? "1" : "0")); }

  // Label, text box and text view.
  [[nodiscard]] std::string Text() const override { return text; }
  // Text() reads back what was stored here; a test can also write the text field directly, which
  // leaves no line in the log.
  void SetText(const std::string& value) override {
    Add("text " + value);
    text = value;
  }
  void SetTextColor(const ColorRgba& color) override { Add("text color " + ColorText(color)); }
  void SetFont(const geometry::FontSpec& font) override { Add("font " + Num(font.Size())); }
  void SetTextAlignment(std::int32_t alignment) override { Add("alignment " + std::to_string(alignment)); }
  void SetFitFlag(bool value) override { Add(std::string("fit flag ") + (value ? "1" : "0")); }
  void SetHint(const std::string& value) override { Add("hint " + value); }
  void SetHintColor(const ColorRgba& color) override { Add("hint color " + ColorText(color)); }
  // The order is top, bottom, left, right, the same as that of Margins, and the log line keeps it.
  void SetInset(double top, double bottom, double left, double right) override {
    Add("inset " + Num(top) + " " + Num(bottom) + " " + Num(left) + " " + Num(right));
  }
  void SetEditable(bool value) override { Add(std::string("editable ") + (value ? "1" : "0")); }
  void SetCollapsed(bool value) override { Add(std::string("collapsed ") + (value ? "1" : "0")); }

  // Search field.
  void SetColorA(const ColorRgba& color) override { Add("color a " + ColorText(color)); }
  void SetColorB(const ColorRgba& color) override { Add("color b " + ColorText(color)); }
  void SetTextA(const std::string& value) override { Add("text a " + value); }
  void SetTextB(const std::string& value) override { Add("text b " + value); }

  // Paged container.
  void RebuildPages(const ui::framework::PageList& value) override {
    // Only the number of pages is logged; the list itself is kept for Pages(), where a test can
    // look at its entries.
    Add("rebuild " + std::to_string(value.size()));
    pages = value;
  }
  [[nodiscard]] ui::framework::PageList Pages() const override { return pages; }
  // Logs the request and nothing more: neither currentPage nor pages changes, and no callback
  // runs.
  void SelectPage(std::int32_t index, bool animated) override {
    Add("select " + std::to_string(index) + (animated ? " animated" : ""));
  }

  // Page dots: the size they want is fixed here; the count and current page are kept.
  [[nodiscard]] numeric::DoubleVector PreferredSize() const override { return preferredSize.Clone(); }
  // Does not touch currentPage, so a page beyond the new count stays until SetCurrentPage is
  // called.
  void SetPageCount(std::int32_t count) override {
    Add("page count " + std::to_string(count));
    pageCount = count;
  }
  [[nodiscard]] std::int32_t CurrentPage() const override { return currentPage; }
  // Stores the page without calling valueChanged. A test that plays the user's choice has to
  // invoke that callback itself.
  void SetCurrentPage(std::int32_t page) override {
    Add("current page " + std::to_string(page));
    currentPage = page;
  }
  void SetValueChanged(PageChosenCallback callback) override {
    // Tested before the move in the next statement, since a moved-from callback no longer tells
    // reliably whether one was given.
    Add(callback ? "value changed set" : "value changed cleared");
    valueChanged = std::move(callback);
  }
  void SetDotColor(const ColorRgba& color) override { Add("dot color " + ColorText(color)); }
  void SetCurrentDotColor(const ColorRgba& color) override { Add("current dot color " + ColorText(color)); }

  // Oldest first and not cleared by the peer, so it holds the calls since the peer was made. Tests
  // that compare it whole also prove that nothing else was sent.
  std::vector<std::string> calls;
  std::string text;
  numeric::DoubleVector contentSize = numeric::DoubleVector::CreateXY(0.0, 0.0);
  numeric::DoubleVector contentOffset = numeric::DoubleVector::CreateXY(0.0, 0.0);
  // Set by a test before the control asks, to choose the size the dots want; it is (0, 0)
  // otherwise.
  numeric::DoubleVector preferredSize = numeric::DoubleVector::CreateXY(0.0, 0.0);
  std::int32_t pageCount = 0;
  std::int32_t currentPage = 0;
  // Public so that a test can call it in place of a real page change; empty once a control has
  // cleared it.
  PageChosenCallback valueChanged;
  // Empty until a colour is sent, which tells "never coloured" apart from any real colour.
  std::optional<ColorRgba> titleColor;
  std::optional<ColorRgba> detailColor;
  ui::framework::PageList pages;

 private:
  void Add(std::string line) { calls.push_back(std::move(line)); }
};

// A recorder that also logs, in order, the calls the controls make, with their numbers; with
// FixedTextSize set, MeasureText answers it.
class CallTarget : public geometry::DrawingRecorder {
 public:
  // The recorder's sheet is 400 by 200.
  CallTarget() : DrawingRecorder(400.0, 200.0) {}

  // One answer for every text and font while set, which lets a test work out caption positions by
  // hand without font widths.
  std::optional<numeric::DoubleVector> FixedTextSize;
  std::vector<std::string> calls;

  [[nodiscard]] numeric::DoubleVector MeasureText(std::string_view text, const geometry::FontSpec& font) override {
    // A clone, so that a caller that changes its result cannot alter the next answer.
    if (FixedTextSize) return FixedTextSize->Clone();
    return DrawingRecorder::MeasureText(text, font);
  }
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override {
    // An "OK" of size 14 in opaque black at (10, 24) logs "text 'OK' 10 24 size 14 color
    // 255/0/0/0". Of the font only the size is written. The call then goes on to the recorder,
    // which keeps its own record as well.
    calls.push_back("text '" + std::string(text) + "' " + Num(x) + " " + Num(y) + " size " + Num(font.Size()) +
                    " color " + BrushColor(brush));
    DrawingRecorder::DrawText(text, font, brush, x, y);
  }
  void FillRectangle(const geometry::Brush* brush, double x, double y, double w, double h) override {
    calls.push_back("fill rect " + Box(x, y, w, h) + " color " + BrushColor(brush));
    DrawingRecorder::FillRectangle(brush, x, y, w, h);
  }
  void FillRoundedRectangle(const geometry::Brush* brush, double x, double y, double w, double h,
                            double radius) override {
    calls.push_back("fill rounded " + Box(x, y, w, h) + " r " + Num(radius) + " color " + BrushColor(brush));
    DrawingRecorder::FillRoundedRectangle(brush, x, y, w, h, radius);
  }
  void DrawRoundedRectangle(const geometry::Pen* pen, double x, double y, double w, double h,
                            double radius) override {
    // Writes neither the pen's colour nor its width, so a test on this line proves the shape only.
    calls.push_back("stroke rounded " + Box(x, y, w, h) + " r " + Num(radius));
    DrawingRecorder::DrawRoundedRectangle(pen, x, y, w, h, radius);
  }
  void FillEllipse(const geometry::Brush* brush, double x, double y, double w, double h) override {
    calls.push_back("fill ellipse " + Box(x, y, w, h) + " color " + BrushColor(brush));
    DrawingRecorder::FillEllipse(brush, x, y, w, h);
  }
  void DrawEllipse(const geometry::Pen* pen, double x, double y, double w, double h) override {
    // Reads the pen's width for the log, so the pen must not be null.
    calls.push_back("stroke ellipse " + Box(x, y, w, h) + " width " + Num(pen->Width()));
    DrawingRecorder::DrawEllipse(pen, x, y, w, h);
  }
  void DrawImage(const geometry::NativeImage& image, const geometry::Box2D& box) override {
    // Gives the image's size in pixels, then the box it is drawn into: a 200 by 100 pixel image in
    // a box of 120 by 80 at the origin logs "image 200x100 0 0 120 80". The recorder is not
    // called.
    calls.push_back("image " + std::to_string(image.PixelWidth()) + "x" + std::to_string(image.PixelHeight()) + " " +
                    Box(box.X(), box.Y(), box.Width(), box.Height()));
  }
  void BeginShadow(const numeric::DoubleVector& offset, const ColorRgba& color, double blur) override {
    // Logged without being passed to the recorder, like its end. The shapes between the two lines
    // in the list are the ones drawn with the shadow.
    calls.push_back("shadow " + Num(offset[0]) + " " + Num(offset[1]) + " " + ColorText(color) + " blur " + Num(blur));
  }
  void EndShadow() override { calls.push_back("end shadow"); }

 private:
  static std::string Box(double x, double y, double w, double h) {
    return Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h);
  }
  static std::string BrushColor(const geometry::Brush* brush) {
    // The cast gives null both for a null brush and for a brush that is not solid, so either is
    // logged as "-".
    const auto* solid = dynamic_cast<const geometry::SolidBrush*>(brush);
    return solid ? ColorText(solid->Color()) : "-";
  }
};

// Counts the refresh requests (the element's own Refresh does nothing before the first drawing).
template <class Base>
class Counting : public Base {
 public:
  using Base::Base;
  void Refresh() override {
    // Counted before the base runs, so a request is seen even when the base has nothing to do.
    ++refreshes;
    Base::Refresh();
  }
  // Setting up a control may already request refreshes, so tests note the count first and compare
  // the difference.
  int refreshes = 0;
};

// A bare styled control (the base class's constructor is protected).
class PlainStyled : public ui::framework::StyledControl {
 public:
  PlainStyled() = default;
};

// The element fixture, with text measuring through the document graphics and every peer a
// FakeControlPeer.
class ControlTest : public elementtests::ElementTest {
 protected:
  ControlTest() {
    geometry::CharacterWidthTable::InstallBuiltInTables();
    // Must be read before SetCurrent, or the destructor would put this fixture's own graphics back
    // instead of the earlier ones. The width tables installed above are not undone.
    previousGraphics_ = geometry::GraphicsPlatform::Current();
    geometry::GraphicsPlatform::SetCurrent(std::make_shared<geometry::DocumentGraphics>());
    // Any request is answered with a new FakeControlPeer, whatever kind of peer was asked for. The
    // lambda holds its own copy of the log pointer and not the fixture, so it does not depend on
    // the fixture's lifetime.
    host_->MakeView = [log = log_](const ui::framework::PeerRequest&) {
      return std::make_shared<FakeControlPeer>(log);
    };
  }
  // Runs before the element fixture's own teardown and lets later tests start with the platform
  // that was current before.
  ~ControlTest() override { geometry::GraphicsPlatform::SetCurrent(previousGraphics_); }

  // Null when the element has no peer or one of another type. Tests use the result directly, so
  // the element has to be attached first, for example through Placed.
  static std::shared_ptr<FakeControlPeer> PeerOf(const ui::framework::Element& element) {
    return std::dynamic_pointer_cast<FakeControlPeer>(element.NativePeer());
  }
  // Attached with the frame given.
  template <class T>
  static std::shared_ptr<T> Placed(std::shared_ptr<T> element, double width, double height) {
    // The frame starts at (0, 0), so the numbers in the logs are relative to the element itself.
    // The same pointer is returned, which lets a test wrap the call that makes the control.
    Attach(element);
    SetBox(*element, 0.0, 0.0, width, height);
    return element;
  }

 private:
  // Shared ownership keeps the earlier platform alive while the fixture's own one is current.
  std::shared_ptr<geometry::GraphicsPlatform> previousGraphics_;
};

}  // namespace controltests
