// The property list: its rows built from the section's catalogue row, their styles and check
// marks, their layout below the figure area and the group brackets behind them.
#include "ui/screens/sections/PropertyListPanel.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/DimensionDescriptor.h"
#include "engine/codes/sections/DimensionTables.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/project/catalogue/SectionPropertyDefinitions.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/Rotation.h"
#include "services/app/ApplicationContext.h"
#include "services/core/ErrorSink.h"
#include "services/core/NumberText.h"
#include "services/core/SafeInvoke.h"
#include "services/core/TextRecord.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/results/panels/ShapeLabel.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/screens/settings/ApplicationSettings.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/LocalizedText.h"
#include "util/styles/VisualStyle.h"

namespace ui::screens {
namespace {

using engine::codes::PropertyCode;

// A linear search is enough here, because the arrays passed in are the short fixed code groups of
// the header. The template parameter lets one function take groups of six, five and three codes.
template <std::size_t N>
bool InGroup(const std::array<std::int32_t, N>& group, std::int32_t code) {
  return std::find(group.begin(), group.end(), code) != group.end();
}

bool IsChoiceCode(const std::set<std::int32_t>& codes, std::int32_t code) { return codes.contains(code); }

// The codes the figure can highlight (the shape's dimensions) and those that set the orientation.
std::set<std::int32_t> ChoiceCodes(const engine::codes::PropertySet& subject) {
  // The orientation codes go in before the lookup that may throw, so a kind without a dimension
  // table still returns them and its orientation rows stay tappable.
  std::set<std::int32_t> codes(PropertyListPanel::kOrientationCodes.begin(),
                               PropertyListPanel::kOrientationCodes.end());
  try {
    for (const auto& descriptor : engine::codes::ShapeDescriptors::BuildSmallTable(subject.KindName)->Descriptors()) {
      codes.insert(descriptor->PropertyCodes().begin(), descriptor->PropertyCodes().end());
    }
  } catch (const std::invalid_argument&) {
    // A kind without a dimension table has nothing to highlight; the orientation codes stay.
  }
  return codes;
}

// The symbol as a label of the row's own: the registry's definitions are shared and a row measures
// its label in place.
std::shared_ptr<geometry::LabelLayout> OwnLabel(const std::shared_ptr<const geometry::ILabelContent>& symbol) {
  // Three cases: a missing symbol becomes an empty label, so the row still has a label object; a
  // LabelLayout is copied with its layout; other content is reduced to its plain text.
  if (!symbol) return geometry::LabelLayout::InitWithContent(std::string());
  if (const auto layout = std::dynamic_pointer_cast<const geometry::LabelLayout>(symbol)) {
    return std::make_shared<geometry::LabelLayout>(*layout);
  }
  return geometry::LabelLayout::InitWithContent(symbol->ToString());
}

// The tag tells the number formatter which kind of quantity it has. A value whose unit has no kind
// gets no tag, and a length is tagged as a section length instead of with the tag TagOf would
// return for it.
std::optional<std::string_view> KindTag(const numeric::Quantity& value) {
  const auto kind = value.Unit().Kind();
  if (!kind) return std::nullopt;
  if (*kind == numeric::QuantityKind::Length) return numeric::QuantityKindTags::SectionLength;
  return numeric::QuantityKindTags::TagOf(*kind);
}

std::optional<geometry::ColorRgba> ColourOption(const framework::StylePart& part) { return part.Main; }

}  // namespace

// The panel owns this background and the background points back weakly, so the two do not keep
// each other alive. If the panel is already gone, nothing is drawn.
void PropertyListBackground::DrawContent(geometry::IDrawingTarget& target) {
  const auto panel = panel_.lock();
  if (!panel) return;
  const geometry::Box2D box = Bounds();
  panel->DrawBackdrop(target, box.Width(), box.Height());
}

PropertyListPanel::PropertyListPanel() = default;

framework::ControlStyle PropertyListPanel::DefaultStyle() { return CurrentDefaultStyle("PropertyListPanel"); }

// BuildRows and Bind rely on this test before they dereference the section, so it covers a null
// section, a section without a property set and a set without cells.
bool PropertyListPanel::IsEmpty(const SectionItem& subject) {
  return !subject || !subject->Properties || subject->Properties->Cells().empty();
}

// Each group takes two neighbouring slots, first row then last: group 1 reads slots 2 and 3. A
// group above 2 makes at() throw std::out_of_range.
std::pair<PropertyListPanel::Row, PropertyListPanel::Row> PropertyListPanel::GroupBounds(std::size_t group) const {
  return {groupBounds_.at(2 * group), groupBounds_.at(2 * group + 1)};
}

double PropertyListPanel::ScrollOffset() const {
  const auto peer = std::dynamic_pointer_cast<framework::IScrollPeer>(NativePeer());
  // Before a native scroll view exists there is no offset to read, and an offset with fewer than
  // two components has no vertical part. Both cases count as unscrolled.
  if (!peer) return 0.0;
  const auto offset = peer->ContentOffset();
  return offset.Count() > 1 ? offset[1] : 0.0;
}

// Without a native scroll view the call has no effect and is not remembered for later.
void PropertyListPanel::ScrollToTop(bool animated) {
  if (const auto peer = std::dynamic_pointer_cast<framework::IScrollPeer>(NativePeer())) {
    peer->SetContentOffset(numeric::DoubleVector::CreateXY(0.0, 0.0), animated, true);
  }
}

void PropertyListPanel::BuildContent() {
  // shared_from_this needs the panel to be held by a shared_ptr already, so this cannot run from
  // the constructor. The background stores the pointer weakly.
  background_ = std::make_shared<PropertyListBackground>(
      std::static_pointer_cast<const PropertyListPanel>(shared_from_this()));
  AddChildren({background_});
}

void PropertyListPanel::OnAttached() {
  PeerControlG::OnAttached();
  // The background exists only after BuildContent, and AttachHandlers dereferences it. Rows that
  // are built later, while the panel is attached, get their handlers from Rebuild.
  if (background_) AttachHandlers();
}

void PropertyListPanel::OnDetached() {
  // The tap actions are removed before the base class detaches, the reverse of the order in
  // OnAttached.
  if (background_) DetachHandlers();
  PeerControlG::OnDetached();
}

void PropertyListPanel::OnTreeChanged() {
  PeerControlG::OnTreeChanged();
  ApplyRowStyles();
}

void PropertyListPanel::AttachHandlers() {
  // The row stores this closure, so a strong pointer to the row inside it would form a cycle and
  // keep the row alive. Both pointers are therefore weak and are locked when the tap arrives; if
  // either object is gone the tap is dropped.
  const std::weak_ptr<Element> weak = weak_from_this();
  for (const auto& row : rows_) {
    const std::weak_ptr<TallLabeledControl> weakRow = row;
    row->SetTapAction([weak, weakRow](framework::Element&) {
      const auto self = std::static_pointer_cast<PropertyListPanel>(weak.lock());
      const auto tapped = weakRow.lock();
      if (self && tapped) self->OnRowTapped(tapped);
    });
  }
  // A tap beside the rows closes what is presented over the window.
  background_->SetTapAction([](framework::Element&) {
    const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
    if (host) host->ReplaceContent(nullptr);
  });
}

void PropertyListPanel::DetachHandlers() {
  // This has to run while rows_ still holds the rows that were given handlers, which is why
  // Rebuild calls it before it replaces the list.
  for (const auto& row : rows_) row->SetTapAction(nullptr);
  background_->SetTapAction(nullptr);
}

void PropertyListPanel::Bind(const SectionItem& subject, std::int32_t angle, const std::optional<UnitContext>& units) {
  // An empty subject leaves the previous one in place, so the list keeps showing the last section.
  // The units are replaced even by an empty optional, and the next rebuild then yields no rows.
  if (!IsEmpty(subject)) subject_ = subject;
  units_ = units;
  if (IsEmpty(subject_)) return;
  const auto host = framework::DispatcherAccess::Current();
  const std::weak_ptr<Element> weak = weak_from_this();
  // The angle is captured by value, but subject and units are read from the members when the step
  // runs. If Bind is called twice before the main loop gets to the steps, both rebuild from the
  // newer subject, and the later step sets the final check marks.
  auto step = [weak, angle] {
    if (const auto self = std::static_pointer_cast<PropertyListPanel>(weak.lock())) {
      // The rows must be rebuilt first, because SetCheckedByAngle works on the orientation rows
      // that Rebuild finds.
      self->Rebuild();
      self->SetCheckedByAngle(angle);
    }
  };
  if (host) {
    host->RunOnMainThread(std::move(step));
  } else {
    // With no dispatcher there is no loop to post to, so the rebuild runs at once on the calling
    // thread.
    step();
  }
}

void PropertyListPanel::Rebuild() {
  // The state is read once, so that handlers are attached again at the end exactly when they were
  // detached at the start. A panel that is not attached leaves this to OnAttached.
  const bool attached = IsAttached() && background_;
  if (attached) DetachHandlers();
  for (const auto& row : rows_) RemoveChild(row);
  // The selection is remembered by its code: the old row goes with the others.
  const bool hadSelection = selected_ != nullptr;
  const std::int32_t selectedCode = hadSelection ? selected_->OptionValue : 0;
  selected_.reset();
  // The bounds must be cleared before BuildRows, which fills a group's first slot only when it is
  // null. Left as they were, they would keep pointing at removed rows and the brackets would be
  // drawn from those frames.
  groupBounds_ = {};
  firstOrientation_.reset();
  secondOrientation_.reset();
  rows_ = BuildRows();
  for (const auto& row : rows_) {
    if (!firstOrientation_ && (row->OptionValue == 41 || row->OptionValue == 42)) firstOrientation_ = row;
    if (!secondOrientation_ && (row->OptionValue == 42 || row->OptionValue == 47)) secondOrientation_ = row;
    // Only a checkable row can be selected again. A selection on another row, or one whose code
    // has no row for the new subject, is lost, and selected_ stays null.
    if (hadSelection && !selected_ && row->Checkable && row->OptionValue == selectedCode) selected_ = row;
  }
  AddChildrenOrdered(std::vector<std::shared_ptr<framework::Element>>(rows_.begin(), rows_.end()), true);
  if (attached) AttachHandlers();
  // The new rows have no colours for their choice state yet, and the selected one is known only
  // after the loop above, so the styles are applied here and the layout is requested last.
  ApplyRowStyles();
  InvalidateLayout();
}

// Subject and units are dereferenced without a test; BuildRows calls this only after it has
// checked both.
PropertyListPanel::Row PropertyListPanel::BuildSummaryRow(const framework::ControlStyle& style) const {
  auto row = std::make_shared<TallValueControl>();
  const auto [title, subtitle] = results::ShapeLabel::BuildDimensions(*subject_, units_->Preferences.IsOtherLengthMetric());
  row->SetCaption(title);
  row->SetSubtitle(subtitle);
  row->SetLeadingLabel(geometry::LabelLayout::InitWithContent(std::string()));
  row->SetContentHeight(kRowContentHeight);
  row->SetBackgroundColor(framework::Theme::Transparent());
  row->SetNormalStyle(util::VisualStyle::FromColor(style.Text, ColourOption(style.TextSecondary)));
  row->BoldCaption = true;
  // The badge names the series (W, HEA, ...), with the standard's short text when there is one.
  std::string badge;
  // Missing and empty parts are skipped, and the separator is added only when something precedes
  // it. With "HEA" and "EN" the badge reads "HEA · EN"; with the second alone it is just "EN",
  // with no leading separator.
  for (const auto& part : {subject_->GetText(PropertyCode::Designation), subject_->GetText(PropertyCode::Standard)}) {
    if (part && !part->empty()) badge += (badge.empty() ? "" : std::string(kBadgeSeparator)) + *part;
  }
  if (!badge.empty()) row->SetValueText(badge);
  row->SetBadgeColor(geometry::figures::ThemePalette::ForName(subject_->GetMaterialCategory()).Base);
  row->SetMaxValueWidth(std::nullopt);
  row->SetPadding(framework::Margins(0.0, 0.0, kLeadingPadding, 0.0));
  return row;
}

void PropertyListPanel::ReportUnresolved(std::int32_t code, const std::string& key) {
  // The insert result doubles as the "already reported" test, so a code is logged once for the
  // life of the panel, however often the rows are rebuilt.
  if (!unresolved_.insert(code).second) return;
  services::SafeInvoke::Report(
      services::ErrorSink::Default(), "section property list", key,
      std::make_exception_ptr(std::invalid_argument("the section property " + key + " does not resolve")));
}

std::vector<PropertyListPanel::Row> PropertyListPanel::BuildRows() {
  std::vector<Row> rows;
  // A subject without units yields no rows at all, not even the summary, since both the summary
  // and the number formatting read the unit preferences.
  if (IsEmpty(subject_) || !units_) return rows;
  const framework::ControlStyle style = DefaultStyle();
  rows.push_back(BuildSummaryRow(style));

  // These are fetched once for the whole list, before the loop that needs them for each property.
  const std::set<std::int32_t> choices = ChoiceCodes(*subject_);
  const auto& registry = engine::project::SectionPropertyRegistry::Instance();
  const services::TextRecord format(units_->Text.value_or(std::string()), units_->Code);
  const std::string standard = subject_->Regions && !subject_->Regions->empty() ? subject_->Regions->front() : "";
  // An empty set means that no filter applies. It stays empty when there are no current settings
  // as well as when the settings name no group.
  std::set<engine::project::PropertyGroup> shown;
  if (const auto record = services::ApplicationContext::CurrentSettings()) shown = ApplicationSettings::ShownGroupsOf(*record);

  std::vector<Row> properties;
  std::set<std::int32_t> taken;
  for (const auto& [key, value] : subject_->ListQuantities()) {
    const auto code = engine::codes::PropertyCodes::FromKey(key);
    // The caption needs both a known code and a registry entry for this kind and standard. If
    // either is missing, the property is reported and skipped while the loop goes on with the next
    // one.
    const auto caption = code ? registry.Describe(key, subject_->KindName, standard, util::LanguageChoice{}) : std::nullopt;
    if (!caption) {
      // Keys that map to no code share the number -1 in the reported set, so the first of them is
      // logged and stands for the rest.
      ReportUnresolved(code ? static_cast<std::int32_t>(*code) : -1, key);
      continue;
    }
    // The first column of a code shows it; a later column for the same code adds no second row.
    if (!taken.insert(caption->Code).second) continue;
    // A property without a group passes the filter, whatever groups the settings show.
    if (!shown.empty() && caption->Group && !shown.contains(*caption->Group)) continue;
    std::string text;
    // A ratio has no unit to show.
    const auto kind = value.Unit().Kind();
    const bool showUnit = kind && *kind != numeric::QuantityKind::Dimensionless;
    // A value that cannot be formatted costs its own row only: the exception is turned into a
    // report and the remaining properties are still listed.
    try {
      text = services::NumberText::FormatQuantity(value, KindTag(value), &units_->Preferences, format,
                                                  /*separator=*/true, /*twoDigits=*/false, showUnit,
                                                  /*useOwnDisplayUnit=*/false, /*raisedExponent=*/false);
    } catch (const std::exception&) {
      ReportUnresolved(caption->Code, key);
      continue;
    }
    auto row = std::make_shared<TallLabeledControl>();
    row->SetLeadingLabel(OwnLabel(caption->Symbol));
    row->SetCaption(text);
    row->SetSubtitle(caption->Name);
    row->SetContentHeight(kRowContentHeight);
    row->SetBackgroundColor(framework::Theme::Transparent());
    // Checkable decides here whether the row is styled as a choice, can report its code on a tap
    // and can be selected again after a rebuild.
    row->Checkable = IsChoiceCode(choices, caption->Code);
    row->OptionValue = caption->Code;
    row->BoldCaption = true;
    properties.push_back(std::move(row));
  }
  // Sorting comes before the group search below, which takes the first and last match in list
  // order as the ends of a bracket. The summary row is already in rows and stays out of the sort,
  // so it remains on top.
  std::stable_sort(properties.begin(), properties.end(),
                   [](const Row& a, const Row& b) { return a->OptionValue < b->OptionValue; });
  rows.insert(rows.end(), properties.begin(), properties.end());

  for (const auto& row : properties) {
    const std::int32_t code = row->OptionValue;
    const std::array<bool, 3> member = {InGroup(kGroupA, code), InGroup(kGroupB, code), InGroup(kGroupC, code)};
    for (std::size_t g = 0; g < member.size(); ++g) {
      if (!member[g]) continue;
      // The first match fills the first slot once, while each match overwrites the last slot. For
      // the codes 15, 24, 41 and 47, group A gets rows 15 and 24, and groups B and C each get one
      // row as both first and last.
      if (!groupBounds_[2 * g]) groupBounds_[2 * g] = row;
      groupBounds_[2 * g + 1] = row;
    }
  }
  return rows;
}

void PropertyListPanel::SetCheckedByAngle(std::int32_t angle) {
  if (!firstOrientation_) return;
  const std::int32_t a = numeric::Rotation::NormalizeDegrees(angle);
  // Any normalised angle other than 0 and 180 counts as turned, so 45 is handled like 90.
  const bool upright = a == 0 || a == 180;
  if (secondOrientation_) {
    firstOrientation_->Checked = upright;
    secondOrientation_->Checked = !upright;
  } else {
    firstOrientation_->Checked = true;
  }
  firstOrientation_->RequestRedraw();
  if (secondOrientation_) secondOrientation_->RequestRedraw();
}

bool PropertyListPanel::OnRowTapped(const Row& row) {
  selected_ = row;
  ApplyRowStyles();
  // A summary row is never a choice, even if it were marked checkable. Tapping a row that is no
  // choice still makes it the selected row, and the callback gets an empty optional, which tells
  // the receiver that no property is chosen.
  const bool choice = row && row->Checkable && dynamic_cast<const TallValueControl*>(row.get()) == nullptr;
  if (selection_) selection_(choice ? std::optional<std::int32_t>(row->OptionValue) : std::nullopt);
  return choice;
}

void PropertyListPanel::ApplyRowStyles() {
  if (rows_.empty()) return;
  const framework::ControlStyle style = DefaultStyle();
  for (const auto& row : rows_) {
    if (row->Checkable) {
      // Rows are compared by pointer, so selected_ must refer to a row of the current list. A
      // selected row that is not checkable takes the plain style in the other branch.
      if (row == selected_) {
        auto normal = util::VisualStyle::FromColor(style.Selected, ColourOption(style.SelectedFaint));
        if (normal.FillColor) {
          // The fill keeps eight tenths of its opacity, cut to a whole number: an alpha of 255
          // becomes 204, and 100 becomes 80.
          normal.FillColor =
              normal.FillColor->WithAlpha(static_cast<std::uint8_t>(static_cast<double>(normal.FillColor->A) * 0.8));
        }
        row->SetNormalStyle(std::move(normal));
        row->SetAlternateStyle(util::VisualStyle::FromColor(style.SelectedStrong, std::nullopt));
      } else {
        row->SetNormalStyle(util::VisualStyle::FromColor(style.Muted, ColourOption(style.TextSecondary)));
        row->SetAlternateStyle(util::VisualStyle::FromColor(style.Accent, std::nullopt));
      }
    } else {
      row->SetNormalStyle(util::VisualStyle::FromColor(style.Text, ColourOption(style.TextSecondary)));
    }
    row->RefreshIfStyleChanged();
  }
  // The brackets are drawn by the background with theme colours, so it has to be redrawn along
  // with the rows.
  if (background_) background_->RequestRedraw();
}

void PropertyListPanel::OnLayout() {
  // Placing the rows and passing on the content size can lead back into a layout pass. The flag
  // makes such a nested call return at once instead of recursing.
  if (layingOut_) return;
  layingOut_ = true;
  LayoutChildren();
  layingOut_ = false;
}

void PropertyListPanel::LayoutChildren() {
  const double width = Bounds().Width();
  double y = listTop_;
  const auto graphics = geometry::GraphicsPlatform::RequireCurrent();
  for (const auto& row : rows_) {
    // Only the summary row has a badge, and it is laid out with the measuring target before the
    // row is asked for its height.
    if (auto* value = dynamic_cast<TallValueControl*>(row.get())) value->LayoutBadge(*graphics->MeasuringTarget());
    const double h = row->Measure()[1];
    row->SetFrame(geometry::Box2D::Init(0.0, y, width, h));
    // The rows are stacked without gaps from listTop_ down. With listTop_ 200 and heights of 60,
    // 50 and 50 they start at 200, 260 and 310, and y ends at 360; with a bottom inset of 34 the
    // content height becomes 360 + 81 + 34 = 475.
    y += h;
  }
  double inset = 0.0;
  if (includeBottomInset_) {
    const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
    if (host) inset = host->SafeAreaInsets().Bottom;
  }
  contentHeight_ = y + kBottomGap + inset;
  ForwardObject(numeric::DoubleVector::CreateXY(width, contentHeight_));
  if (background_) {
    // The background starts at the origin, so row frames can be used unchanged as drawing
    // coordinates for the brackets. It is at least as tall as the visible area, so that a short
    // list still has a full backdrop and takes taps below its last row.
    background_->SetFrame(geometry::Box2D::Init(0.0, 0.0, width, std::max(contentHeight_, Bounds().Height())));
    background_->RequestRedraw();
  }
}

void PropertyListPanel::DrawBackdrop(geometry::IDrawingTarget& target, double width, double height) const {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) return;
  const auto fill = geometry::SolidBrush::Create(theme->SecondaryBackground());
  // The area above listTop_ is left unpainted for the figure. The clamp keeps the height from
  // going negative when the box ends above listTop_.
  target.FillRectangle(fill.get(), 0.0, listTop_, width, std::max(0.0, height - listTop_));
  const auto pen = theme->CreateGroupFill();
  if (pen) target.DrawLine(pen.get(), 0.0, listTop_, width, listTop_);
  for (std::size_t g = 0; g < kGroupLabels.size(); ++g) {
    const auto& [first, last] = GroupBounds(g);
    // A group without rows has two null bounds and gets no bracket.
    if (first && last) DrawGroupBracket(target, *first, *last, kGroupLabels[g]);
  }
}

void PropertyListPanel::DrawGroupBracket(geometry::IDrawingTarget& target, const TallLabeledControl& first,
                                         const TallLabeledControl& last, std::string_view label) const {
  const auto theme = framework::Theme::Current();
  if (!theme) return;
  const geometry::Box2D top = first.Frame();
  const geometry::Box2D bottom = last.Frame();
  const double f = top.Y() + first.Padding().Top;
  const double e = bottom.Bottom() - last.Padding().Bottom;
  // The bracket stays 2 units inside the padded rows at each end, hence the 4. If the first row's
  // padded top is 205 and the last row's padded bottom is 395, g is 186 and the bracket runs from
  // 207 to 393.
  const double g = e - f - 4.0;
  // Written as a negation, the test also stops on a NaN, which a plain g <= 0.0 would let through.
  if (!(g > 0.0)) return;
  geometry::TextLabelStyle style;
  style.Font = theme->Font12();
  const numeric::DoubleVector size = target.MeasureText(label, style.Font);
  const double lw = size[0];
  const double L = size[1];
  // The label is centred along the bracket: a text 60 wide in a span of 186 starts 63 from the
  // end.
  style.InsetX = (g - lw) / 2.0;
  style.InsetY = 1.0;
  style.CornerRadius = 0.0;
  style.Border = nullptr;
  style.HorizontalAlign = 0;
  style.VerticalAlign = 0;
  // The direction points towards smaller y, so the text reads upwards; for that reason it is
  // anchored at the lower end of the bracket when it is drawn below.
  style.Direction = numeric::DoubleVector::CreateXY(0.0, -4.0);
  const geometry::ColorRgba bar = theme->BackgroundShades().Shade(-0.1);
  const auto brush = geometry::SolidBrush::Create(bar);
  style.Background = brush;
  style.TextColor = DefaultStyle().TextSecondary.Main;
  target.FillRectangle(brush.get(), 0.0, f + 2.0, 2.0 * L, L / 4.0);
  // The end bars scale with the text height L. With L = 16 each is 32 wide and 4 thick, and L / 4
  // is subtracted here so that the lower bar ends on the bracket's end instead of passing it.
  target.FillRectangle(brush.get(), 0.0, f + 2.0 + g - L / 4.0, 2.0 * L, L / 4.0);
  geometry::TextLabel::Draw(target, std::string(label), numeric::DoubleVector::CreateXY(15.0, f + 2.0 + g), style,
                            numeric::DoubleVector::CreateXY(g, L));
}

}  // namespace ui::screens
