/*
 * Shows one catalogue section as a row with an outline, a title, a subtitle, a property value, two
 * tags and a utilisation strip. Fill sets the texts and colours at once but leaves the figure
 * empty; SetUtilisation later supplies both the strip and the outline. Each Fill or Clear advances
 * the bind token, by which a late answer for an earlier binding is recognised. The labels and the
 * figure are child elements, while DrawContent paints the strip and tags itself, at positions that
 * LayoutChildren stored.
 */
#include "ui/screens/catalogue/SectionRow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/DisplayTexts.h"
#include "geometry/figures/SectionFigureData.h"
#include "geometry/figures/ThemePalette.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/QuantityKindTags.h"
#include "services/core/NumberText.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/catalogue/SectionFigureElement.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace ui::screens {

namespace {

// The neutral colour of the tag texts, readable on every palette's accent colour.
constexpr geometry::ColorRgba kTagText{255, 40, 40, 40};

// The member name goes into the exception text, so the message shows which call ran without a
// theme.
std::shared_ptr<framework::Theme> RequireTheme(const char* member) {
  auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError(std::string(member) + ": no current theme");
  return theme;
}

// Drops absent and empty texts alike, so the first element of a list built with it is a usable
// title.
void PushIfAny(std::vector<std::string>& list, std::optional<std::string> text) {
  if (text && !text->empty()) list.push_back(std::move(*text));
}

// A colour part's fill, or none when the part has no fill or a transparent one.
std::optional<geometry::ColorRgba> FillOf(const framework::StylePart& part) {
  if (!part.Second || part.Second->A == 0) return std::nullopt;
  return part.Second;
}

// The figure of the section's outline, fitted by its family's size range so that the sections of
// one family keep their relative sizes.
std::shared_ptr<const geometry::figures::SectionFigureData> OutlineFigure(const engine::codes::PropertySet& section,
                                                                          const geometry::ColorRgba& colour) {
  // Runs when the utilisation is applied, not when the row is filled, so a row rebound before its
  // answer arrives skips building this outline.
  const auto shape = engine::codes::ShapeFactory::Create(section);
  auto data = std::make_shared<geometry::figures::SectionFigureData>();
  data->Outline = engine::codes::ShapeOutlines::CreateRotatedMarked(*shape, 0, std::nullopt,
                                                                     SectionRow::kOutlineResolution);
  data->Theme = symbols::CurrentFigureTheme();
  data->DimensionLabelStyle = SectionFigureElement::DefaultLabelStyle();
  engine::project::FigureStyle::CreateDirections(data->Scheme);
  // One pen is shared by the outline and face roles, so all those lines have the same colour and
  // width.
  const auto pen = std::make_shared<geometry::Pen>(colour, 1.0);
  data->Scheme.MainPen = pen;
  data->Scheme.CapOutlinePen = pen;
  data->Scheme.FacePen = pen;
  // An alpha of 48 out of 255 is about 19 percent, which keeps the fills light behind the
  // full-strength lines.
  data->Scheme.CapColor = colour.WithAlpha(48);
  data->Scheme.ColorA = colour.WithAlpha(48);
  data->Scheme.ColorB = colour.WithAlpha(48);
  // The family's ranges are in base units (metres), the outline in its own units: scale them by
  // the section's own width in both.
  const auto ranges = DesignServices::GetShapeBox(section.KindName);
  const auto width = section.TryGetQuantity(engine::codes::PropertyCode::Width);
  const auto polygons = geometry::SectionOutline::ToPolygons(data->Outline->Outline);
  // When a range, a positive width or a polygon is missing, SizeExtents is left unset and the
  // figure carries no family size range.
  if (ranges && width && width->BaseValue() > 0.0 && !polygons.empty()) {
    const geometry::Box2D box = geometry::Box2D::BoundsOf(polygons.front());
    const double f = box.Width() / width->BaseValue();
    // An outline of zero width gives a factor of 0 and is rejected here, as are ranges whose lower
    // end exceeds the upper.
    if (std::isfinite(f) && f > 0.0 && ranges->A.first <= ranges->A.second && ranges->B.first <= ranges->B.second) {
      // Each range is stored as its start and its length, not as two ends. For a section 0.2 m
      // wide whose outline is 200 units wide, f is 1000, and a range A of 0.1 to 0.4 m becomes
      // start 100 and length 300.
      data->SizeExtents = geometry::QuadValue{ranges->A.first * f, (ranges->A.second - ranges->A.first) * f,
                                              ranges->B.first * f, (ranges->B.second - ranges->B.first) * f};
    }
  }
  return data;
}

}  // namespace

// Empty parts add no separator, so "", "A", "", "B" joined with a space gives "A B" without
// leading or doubled spaces.
std::string SectionRow::Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// Falls back to the raw owner text when no display text resolves or the resolved one is empty, so
// a non-empty owner always yields a visible text.
std::string SectionRow::OwnerText(const std::string& owner) {
  auto text = geometry::figures::DisplayTexts::Resolve(std::optional<std::string_view>(owner));
  return text && !text->empty() ? *text : owner;
}

SectionRow::SectionRow()
    : figure_(std::make_shared<SectionFigureElement>()),
      titleLabel_(std::make_shared<framework::PeerControlC>()),
      subtitleLabel_(std::make_shared<framework::PeerControlC>()),
      valueLabel_(std::make_shared<framework::PeerControlC>()) {
  // The figure takes its box from its own frame on each draw, so setting the frame in
  // LayoutChildren is enough to resize it.
  figure_->SetFitToContent(true);
}

SectionRow::~SectionRow() = default;

framework::ControlStyle SectionRow::DefaultStyle() { return RequireTheme("SectionRow::DefaultStyle")->DefaultStyle(); }
geometry::FontSpec SectionRow::TitleFont() { return RequireTheme("SectionRow::TitleFont")->Font14(); }
geometry::FontSpec SectionRow::DetailFont() { return RequireTheme("SectionRow::DetailFont")->Font12(); }

SectionRowLayout SectionRow::LayoutOf(double width, double height) {
  SectionRowLayout layout;
  // The figure is a square as high as the row less a margin above and below; in a row lower than
  // the two margins its side is 0, not negative.
  const double side = std::max(0.0, height - 2.0 * kHalfUnit);
  layout.Figure = geometry::Box2D::Init(kUnit + 8.0, kHalfUnit, side, side);
  const double right = width - kUnit;
  // The width shared by the title and value columns: from one unit after the figure to one unit
  // before the row's right edge.
  const double available = std::max(0.0, right - layout.Figure.Right() - kUnit);
  // The title column takes 60 percent and the value gets the rest less one unit of gap: of 200
  // available, the title has 120 and the value 80 - kUnit.
  const double titleWidth = 0.6 * available;
  const double titleX = layout.Figure.Right() + kUnit;
  // Title and subtitle are centred as one block, so the space above the title equals the space
  // below the subtitle.
  const double titleY = (height - kTitleHeight - kSubtitleHeight) * 0.5;
  layout.Title = geometry::Box2D::Init(titleX, titleY, titleWidth, kTitleHeight);
  layout.Subtitle = geometry::Box2D::Init(titleX, layout.Title.Bottom(), titleWidth, kSubtitleHeight);
  // A narrow row leaves no room for the value: its column is empty rather than of negative width.
  const double valueWidth = std::max(0.0, available - titleWidth - kUnit);
  // The bottom of the title less the title height is the title's own top, so the value stands on
  // the same line as the title, against the right margin.
  layout.Value = geometry::Box2D::Init(right - valueWidth, layout.Title.Bottom() - kTitleHeight, valueWidth, kTitleHeight);
  layout.TagRight = right;
  // The tags start at the height of the subtitle, which is why DrawContent has to check them
  // against its right edge.
  layout.TagTop = layout.Title.Bottom();
  return layout;
}

// Atomic because the worker loads the token cell while the main thread may be advancing it; the
// release here pairs with the worker's acquire load.
void SectionRow::NewBindToken() { token_->fetch_add(1, std::memory_order_acq_rel); }

void SectionRow::Fill(const SectionItem& section, std::int32_t index, PropertyKey chosenProperty,
                      const numeric::UnitPreferences& units, const services::TextRecord& numberFormat) {
  // Advanced before anything else changes, so an answer still under way for the previous section
  // no longer matches this row.
  NewBindToken();
  section_ = section;
  titleText_.clear();
  subtitleText_.clear();
  valueText_.clear();
  ownerTag_.clear();
  entriesTag_.clear();
  ownerColour_.reset();
  utilisation_ = {};
  // The old outline is removed at once; the row shows none until SetUtilisation brings the new
  // one.
  figure_->SetFigure(nullptr);
  const auto theme = RequireTheme("SectionRow::Fill");
  if (section) {
    std::vector<std::string> metric;
    PushIfAny(metric, section->SecondName());
    PushIfAny(metric, section->SecondAlternativeName());
    std::vector<std::string> us;
    PushIfAny(us, section->Name());
    PushIfAny(us, section->AlternativeName());
    // After the swap, the list called metric holds the names the user prefers: the US ones when
    // lengths are not metric.
    if (!units.IsOtherLengthMetric()) std::swap(metric, us);
    std::vector<std::string> all = std::move(metric);
    all.insert(all.end(), us.begin(), us.end());
    // The first available name becomes the title and the rest follow the region texts in the
    // subtitle. With metric lengths, a second name "M" and a name "U" give the title "M" and a
    // subtitle that ends in "U".
    if (!all.empty()) titleText_ = all.front();
    std::vector<std::string> others = section->RegionTexts();
    if (!all.empty()) others.insert(others.end(), all.begin() + 1, all.end());
    subtitleText_ = Joined(others, kSeparator);

    if (chosenProperty) {
      const auto quantity =
          DesignServices::GetDerivedQuantity(*section, static_cast<engine::codes::PropertyCode>(*chosenProperty));
      if (quantity) {
        const auto kind = quantity->Unit().Kind();
        // A unit without a quantity kind is formatted without a tag.
        const std::optional<std::string_view> tag =
            kind ? std::optional<std::string_view>(numeric::QuantityKindTags::TagOf(*kind)) : std::nullopt;
        valueText_ = services::NumberText::FormatQuantity(*quantity, tag, &units, numberFormat, /*separator=*/true,
                                                          /*twoDigits=*/false, /*showUnit=*/true,
                                                          /*useOwnDisplayUnit=*/false, /*raisedExponent=*/false);
      }
    }
    entriesTag_ = section->GetText(engine::codes::PropertyCode::Designation).value_or(std::string());
    const std::string owner = section->GetMaterialCategory();
    ownerTag_ = OwnerText(owner);
    // The palette is looked up by the raw owner text, not by the display text shown in the tag, so
    // the colour does not depend on how that text is resolved.
    ownerColour_ = geometry::figures::ThemePalette::ForName(owner).Base;
  }
  const framework::ControlStyle style = theme->DefaultStyle();
  // Odd rows get the text colour at a low alpha, which tints the list background showing through;
  // even rows take the style's background, or transparent when that has no alpha.
  if (index % 2 != 0) {
    zebraBackground_ = style.Text.Main.WithAlpha(theme->PlatformStyleOption() ? kZebraAlphaPlatform : kZebraAlphaPlain);
  } else {
    zebraBackground_ = style.Background.A != 0 ? style.Background : framework::Theme::Transparent();
  }
  ShowTexts();
  ApplyColours();
  Redraw();
}

void SectionRow::SetUtilisation(const SectionItem& section, const SectionUtilisation& utilisation) {
  utilisation_ = utilisation;
  // The outline is set even when the utilisation is not computed, so rows without a provider still
  // get their figure. With a null section the figure stays as it is.
  if (section) {
    // The owner colour was set by Fill; the theme's text colour stands in when there is none.
    const geometry::ColorRgba colour = ownerColour_.value_or(RequireTheme("SectionRow::SetUtilisation")->DefaultStyle().Text.Main);
    figure_->SetFigure(OutlineFigure(*section, colour));
  }
  Redraw();
  // The figure is a child that draws itself, so it is refreshed in addition to the redraw of the
  // row's own strip and tags.
  figure_->Refresh();
}

void SectionRow::Clear() {
  // A cleared row must also refuse answers still under way, or a late one would put an outline and
  // a strip back into an empty row.
  NewBindToken();
  selected_ = false;
  pressed_ = false;
  section_.reset();
  figure_->SetFigure(nullptr);
  titleText_.clear();
  subtitleText_.clear();
  valueText_.clear();
  ownerTag_.clear();
  entriesTag_.clear();
  zebraBackground_ = framework::Theme::Transparent();
  ownerColour_.reset();
  utilisation_ = {};
  ShowTexts();
}

void SectionRow::Redraw() {
  // The cell's own drawing (strip and tags) is asked for on every change, also before the cell
  // was first drawn: the platform draws a cell only when asked.
  RunOnPeer([this] {
    if (const auto peer = NativePeer()) peer->Redraw();
  });
}

void SectionRow::ShowTexts() {
  titleLabel_->ForwardObject(titleText_);
  subtitleLabel_->ForwardObject(subtitleText_);
  valueLabel_->ForwardObject(valueText_);
}

void SectionRow::ApplyColours() {
  const auto theme = RequireTheme("SectionRow::ApplyColours");
  const framework::ControlStyle style = theme->DefaultStyle();
  // Pressed wins over selected, and selected over the zebra colour, so releasing a selected row
  // brings back its selection colour.
  if (pressed_) {
    // A style part without a visible fill gives a transparent background here, not the zebra
    // colour.
    appliedBackground_ = FillOf(style.Accent).value_or(framework::Theme::Transparent());
  } else if (selected_) {
    appliedBackground_ = FillOf(style.Selected).value_or(framework::Theme::Transparent());
  } else {
    appliedBackground_ = zebraBackground_;
  }
  SetBackgroundColor(appliedBackground_);
  for (const auto* label : {&titleLabel_, &subtitleLabel_, &valueLabel_}) (*label)->ForwardPair(style.Text.Main);
}

void SectionRow::Restyle() {
  ApplyColours();
  figure_->Refresh();
}

// Gives a reused cell the same full reset as Clear, including a new token, before it is bound
// again.
void SectionRow::ResetForBinding() { Clear(); }

// The flag is kept here as well because ApplyColours chooses the background from it whenever the
// row is recoloured, not only when the selection changes.
void SectionRow::SetSelected(bool selected) {
  PeerControlA::SetSelected(selected);
  selected_ = selected;
  Restyle();
}

void SectionRow::OnPressChanged(bool pressed) {
  PeerControlA::OnPressChanged(pressed);
  pressed_ = pressed;
  Restyle();
}

void SectionRow::OnTreeChanged() {
  PeerControlA::OnTreeChanged();
  ApplyColours();
}

void SectionRow::BuildContent() {
  PeerControlA::BuildContent();
  ResetDefaults();
  titleLabel_->ForwardObjectB(TitleFont());
  titleLabel_->ForwardInt(0);
  subtitleLabel_->ForwardObjectB(DetailFont());
  subtitleLabel_->ForwardInt(0);
  valueLabel_->ForwardObjectB(DetailFont());
  valueLabel_->ForwardInt(2);
  for (const auto* label : {&titleLabel_, &subtitleLabel_, &valueLabel_}) (*label)->ForwardFlag(true);
  AddChildrenInOrder({figure_, titleLabel_, subtitleLabel_, valueLabel_});
  // Fill may have run before the content was built, so the stored texts and colours are passed to
  // the labels again.
  ShowTexts();
  ApplyColours();
}

void SectionRow::LayoutChildren() {
  const geometry::Box2D bounds = Bounds();
  const SectionRowLayout layout = LayoutOf(bounds.Width(), bounds.Height());
  figure_->SetFrame(layout.Figure);
  titleLabel_->SetFrame(layout.Title);
  subtitleLabel_->SetFrame(layout.Subtitle);
  valueLabel_->SetFrame(layout.Value);
  // Kept for DrawContent, which paints the tags itself and so has no child frame to read these
  // positions from.
  tagRight_ = layout.TagRight;
  tagTop_ = layout.TagTop;
  subtitleRight_ = layout.Subtitle.Right();
}

// Draws a tag that ends kTagGap before right and returns its left edge, so the next tag can be
// placed by passing that result as its right. With right at 300 and a text 40 wide, the background
// runs from 260 - kTagGap - 2 * kTagPaddingX to 300 - kTagGap.
double SectionRow::DrawTag(geometry::IDrawingTarget& target, const std::string& text, double right, double top,
                           const geometry::ColorRgba& colour) {
  // An empty tag takes no space, not even the gap, so the next tag moves up to the same right
  // edge.
  if (text.empty()) return right;
  const geometry::FontSpec font = DetailFont();
  const numeric::DoubleVector size = target.MeasureText(text, font);
  const double textX = right - kTagGap - size.X() - kTagPaddingX;
  const geometry::SolidBrush fill(colour);
  target.FillRoundedRectangle(&fill, textX - kTagPaddingX, top - kTagPaddingY, size.X() + 2.0 * kTagPaddingX,
                              size.Y() + 2.0 * kTagPaddingY, kTagCornerRadius);
  const geometry::SolidBrush ink(kTagText);
  // Text is anchored at the bottom of its box.
  target.DrawTextInBox(text, font, &ink, textX, top + size.Y(), size.X(), size.Y());
  return textX - kTagPaddingX;
}

void SectionRow::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D bounds = Bounds();
  SectionQueries::DrawUtilisationMarker(target, bounds.Height(), utilisation_);
  const geometry::ColorRgba colour =
      ownerColour_.value_or(RequireTheme("SectionRow::DrawContent")->DefaultStyle().Text.Main);
  // The entries tag is drawn first, at the right edge, and without a check against the subtitle;
  // its left edge then limits the owner's tag.
  const double left = DrawTag(target, entriesTag_, tagRight_, tagTop_, colour);
  // The owner's tag only where it stays clear of the subtitle: a long owner text is left out
  // rather than drawn over the catalogue names.
  const double ownerWidth = target.MeasureText(ownerTag_, DetailFont()).X() + 2.0 * kTagPaddingX + kTagGap;
  // The width above adds up the same text, padding and gap that DrawTag uses, so the left side is
  // exactly where the owner's tag would begin. If that were 150 with the subtitle ending at 160,
  // the tag would be left out.
  if (left - ownerWidth >= subtitleRight_) DrawTag(target, ownerTag_, left, tagTop_, colour);
}

}  // namespace ui::screens
