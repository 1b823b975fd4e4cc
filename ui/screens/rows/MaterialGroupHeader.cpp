// The material group header: its two texts and their frames.
#include "ui/screens/rows/MaterialGroupHeader.h"

#include <algorithm>
#include <cctype>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"

namespace ui::screens {

namespace {

// The lines are 0.4 and 0.3 of the 44-point row.
constexpr double kFirstLineHeight = 17.6;
constexpr double kSecondLineHeight = 13.2;

// The parameter is unsigned char because std::toupper is undefined for a negative value, which a
// plain char can hold for bytes above 127.
std::string UpperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Half of what the two lines leave free: in a 44-point header (44 - 30.8) / 2 = 6.6, so the lines
// span 6.6 to 24.2 and 24.2 to 37.4. Below 30.8 points the result is negative and the block
// overhangs both edges equally.
double BlockTop(double height) { return (height - kFirstLineHeight - kSecondLineHeight) * 0.5; }

}  // namespace

MaterialGroupHeader::MaterialGroupHeader()
    : firstLine_(std::make_shared<framework::PeerControlC>()),
      secondLine_(std::make_shared<framework::PeerControlC>()) {}

// The view points at a string literal, so callers may keep it for the life of the program.
std::string_view MaterialGroupHeader::TitleSeparator() { return " \u00b7 "; }

std::string MaterialGroupHeader::FirstLineText() const {
  std::string line;
  // The separator goes in only once the line has text, so a missing first part leaves no leading
  // dot: "en", no source kind and "Steel" give "EN · Steel". A part that is present but empty
  // after other text still adds its separator.
  const auto append = [&line](const std::optional<std::string>& part) {
    if (!part) return;
    if (!line.empty()) line += TitleSeparator();
    line += *part;
  };
  append(standard_ ? std::optional<std::string>(UpperCased(*standard_)) : std::nullopt);
  append(sourceKind_);
  append(groupText_);
  return line;
}

std::string MaterialGroupHeader::SecondLineText() const { return subgroupText_.value_or(std::string()); }

geometry::Box2D MaterialGroupHeader::FirstLineBox(double width, double height) {
  const double margin = framework::Theme::RowThird();
  return geometry::Box2D::Init(margin, BlockTop(height), width - 2.0 * margin, kFirstLineHeight);
}

// Starts exactly where the first box ends, so both must be given the same height to stay one
// block.
geometry::Box2D MaterialGroupHeader::SecondLineBox(double width, double height) {
  const double margin = framework::Theme::RowThird();
  return geometry::Box2D::Init(margin, BlockTop(height) + kFirstLineHeight, width - 2.0 * margin,
                               kSecondLineHeight);
}

void MaterialGroupHeader::BuildContent() {
  const auto theme = framework::Theme::Current();
  if (theme == nullptr) throw services::NullReferenceError("the group header needs the current theme");
  for (const auto& line : {firstLine_, secondLine_}) {
    line->ForwardFlag(true);
    line->ForwardObjectB(theme->Font12());
  }
  // ApplyStyle comes last because it also hands the lines their texts; until then they have only
  // flag and font.
  AddChildrenInOrder({firstLine_, secondLine_});
  ApplyStyle();
}

// The setters only store their text, so this has to run again after any of them before the lines
// show the change.
void MaterialGroupHeader::ApplyStyle() {
  const auto theme = framework::Theme::Current();
  if (theme == nullptr) throw services::NullReferenceError("the group header needs the current theme");
  const geometry::ColorRgba ink = theme->DefaultStyle().Text.Main;
  firstLine_->ForwardPair(ink);
  secondLine_->ForwardPair(ink);
  firstLine_->ForwardObject(FirstLineText());
  secondLine_->ForwardObject(SecondLineText());
}

// Only the size of the bounds is used; the frames are relative to the header's own corner.
void MaterialGroupHeader::LayoutChildren() {
  const geometry::Box2D box = Bounds();
  firstLine_->SetFrame(FirstLineBox(box.Width(), box.Height()));
  secondLine_->SetFrame(SecondLineBox(box.Width(), box.Height()));
}

}  // namespace ui::screens
