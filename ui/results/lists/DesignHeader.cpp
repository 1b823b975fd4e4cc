// DesignHeader: building, refreshing, editing and laying out the design's name block.
#include "ui/results/lists/DesignHeader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/DateTimeText.h"
#include "util/core/DateWithOffset.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using framework::LayoutMetrics;

// The first and last change times the date label shows: 1970-01-01 00:00 UTC to the end of 9999.
constexpr std::int64_t kFirstShownMs = 0;
constexpr std::int64_t kLastShownMs = util::DateTimeText::kMaxUnixMs;

// Gives null both when no controller is set and when the page has no design bound, so callers test
// one pointer for both cases. The source is looked up afresh on each call and not kept in a field,
// so a design that was swapped is picked up at the next read.
std::shared_ptr<screens::DesignSource> BoundSource(const navigation::PageController* controller) {
  return controller != nullptr ? controller->Presenter().Source() : nullptr;
}

// Takes font and colour from the two current themes at the moment of building. OnTreeChanged sets
// the colour again, so a later theme still reaches the labels; the font is set only here.
std::shared_ptr<framework::PeerControlC> SmallLabel() {
  auto label = std::make_shared<framework::PeerControlC>();
  label->ForwardObjectB(framework::Theme::Current()->Font12());
  label->ForwardPair(symbols::AppTheme::Current()->DefaultStyle().TextSecondary.Main);
  return label;
}

}  // namespace

// Snapping happens here once, so MeasureHeight and LayoutChildren work with the same rounded value
// and cannot drift apart by fractions of a pixel.
double DesignHeader::Spacing() { return LayoutMetrics::Snap(44.0 / 3.0); }

bool DesignHeader::IsAlternateVariant() const { return controller_ != nullptr && controller_->StyleVariant() != 0; }

std::string DesignHeader::NameText() const {
  const auto source = BoundSource(controller_);
  return source ? source->GetText1().value_or(std::string()) : std::string();
}

std::string DesignHeader::DescriptionText() const {
  const auto source = BoundSource(controller_);
  return source ? source->GetText2().value_or(std::string()) : std::string();
}

// Outside the alternate variant an empty name must keep its place, since the user needs the empty
// box to type into.
bool DesignHeader::IsNameCollapsed() const { return IsAlternateVariant() && NameText().empty(); }

bool DesignHeader::IsDescriptionCollapsed() const { return IsAlternateVariant() && DescriptionText().empty(); }

std::string DesignHeader::DateText(std::int64_t unixMs) {
  // Checked before the conversion, which throws outside its own (wider) range.
  if (unixMs < kFirstShownMs || unixMs > kLastShownMs) return {};
  const util::DateWithOffset local = util::DateWithOffset::Local(util::DateTimeText::FromUnixMs(unixMs));
  // The offset is added before rounding, so the calendar day is the local one. Floor, unlike
  // truncation, keeps the time of day from going negative: 0 ms at an offset of -5 hours is minute
  // -300, which gives day -1 and 19:00.
  const auto reading = std::chrono::floor<std::chrono::minutes>(local.Utc + std::chrono::seconds(local.OffsetSeconds));
  const auto day = std::chrono::floor<std::chrono::days>(reading);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss<std::chrono::minutes> time{reading - day};
  const int year = static_cast<int>(date.year());
  // A local reading past the end of 9999 (east of Greenwich) has no four-digit year.
  if (year > 9999) return {};
  // The checks above keep the year to four digits, so the text is 16 characters plus the
  // terminator and fits the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", year, static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()));
  return text;
}

// Inner white space is kept. For "  Beam 1 " the first kept index is 2 and the last is 7, so 7 - 2
// + 1 = 6 characters remain: "Beam 1".
std::optional<std::string> DesignHeader::Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

// Makes exactly one of nameBox_ and nameLabel_; the other stays null, and the later steps test the
// pointers, not the variant, to learn which one exists. The order of the children does not set
// their positions: LayoutChildren places route and date above the name.
void DesignHeader::BuildContent() {
  Element::BuildContent();
  const auto theme = framework::Theme::Current();
  std::shared_ptr<framework::Element> name;
  if (IsAlternateVariant()) {
    nameLabel_ = std::make_shared<framework::PeerControlC>();
    nameLabel_->ForwardObjectB(theme->Font22());
    name = nameLabel_;
  } else {
    nameBox_ = std::make_shared<framework::PeerControlE>();
    nameBox_->ForwardObject(theme->Font22());
    nameBox_->ForwardObjectB(PanelTextOf(DesignHeaderText::NamePlaceholder));
    name = nameBox_;
  }
  description_ = std::make_shared<framework::PeerControlF>();
  description_->ForwardObjectB(theme->Font14());
  description_->ForwardObjectC(PanelTextOf(DesignHeaderText::DescriptionPlaceholder));
  // Refresh writes this flag again, so the description follows a later change of variant although
  // the type of the name field does not.
  description_->ForwardInt(!IsAlternateVariant());
  routeLabel_ = SmallLabel();
  dateLabel_ = SmallLabel();
  AddChildrenInOrder({name, description_, routeLabel_, dateLabel_});
}

std::string DesignHeader::PanelTextOf(DesignHeaderText key) {
  return util::GetLocalizedText(util::TextRegistry::Default(), key);
}

void DesignHeader::OnTreeChanged() {
  Element::OnTreeChanged();
  // BuildContent makes all the fields together, so this one test also covers the route and date
  // labels used below without a check.
  if (!description_) return;
  const auto theme = symbols::AppTheme::Current();
  const framework::ControlStyle style = theme->DefaultStyle();
  const bool alternate = IsAlternateVariant();
  const geometry::ColorRgba text = alternate ? style.Text.Main : style.Accent.Main;
  const geometry::ColorRgba hint = style.TextTertiary.Main;
  // The content inset with its horizontal part halved to whole points.
  const double side = static_cast<double>(static_cast<int>(symbols::AppTheme::CompactGap()) / 2);
  if (nameBox_) {
    nameBox_->ForwardColor(text);
    nameBox_->ForwardPair(hint);
    nameBox_->ForwardInset(0.0, 0.0, side, side);
    if (!alternate) nameBox_->SetBackgroundColor(theme->FaintOverlay());
  }
  if (nameLabel_) nameLabel_->ForwardPair(text);
  description_->ForwardPair(text);
  description_->ForwardPairB(hint);
  description_->ForwardInset(0.0, 0.0, side, side);
  if (!alternate) description_->SetBackgroundColor(theme->FaintOverlay());
  const geometry::ColorRgba heading = style.TextSecondary.Main;
  routeLabel_->ForwardPair(heading);
  dateLabel_->ForwardPair(heading);
}

// The handlers capture this as a raw pointer, which is why OnDetached has to take every one of
// them back.
void DesignHeader::OnAttached() {
  Element::OnAttached();
  if (nameBox_) {
    nameBox_->SetTextChanged([this](const std::string& text) { StoreName(text); });
    nameBox_->Editing().SetEnded([this](const std::string& text) {
      const auto trimmed = Trimmed(text);
      StoreName(trimmed);
      // Writes the trimmed text back so that the box shows what was stored; input of spaces alone
      // leaves it empty.
      nameBox_->ForwardText(trimmed.value_or(std::string()));
    });
  }
  if (description_) {
    description_->SetTextChanged([this](const std::string& text) { StoreDescription(text); });
    description_->Editing().SetEnded([this](const std::string& text) {
      const auto trimmed = Trimmed(text);
      StoreDescription(trimmed);
      description_->ForwardObject(trimmed.value_or(std::string()));
    });
  }
  if (controller_ != nullptr) {
    controller_->SetCallbackJ(
        [this](const std::shared_ptr<screens::DesignSource>&, const std::shared_ptr<const engine::records::ShapeModel>&) {
          OnSourceChanged();
        });
  }
}

void DesignHeader::OnDetached() {
  if (nameBox_) {
    nameBox_->SetTextChanged({});
    nameBox_->Editing().SetEnded({});
  }
  if (description_) {
    description_->SetTextChanged({});
    description_->Editing().SetEnded({});
  }
  if (controller_ != nullptr) {
    // The slot receives a function that does nothing, not an empty one, so the controller can
    // still call it after the header has gone.
    static const navigation::PageController::SourceCallback kNothing =
        [](const std::shared_ptr<screens::DesignSource>&, const std::shared_ptr<const engine::records::ShapeModel>&) {};
    controller_->SetCallbackJ(kNothing);
  }
  Element::OnDetached();
}

void DesignHeader::StoreName(const std::optional<std::string>& text) { Store(&navigation::ValueBinder::SetText1, text); }

void DesignHeader::StoreDescription(const std::optional<std::string>& text) {
  Store(&navigation::ValueBinder::SetText2, text);
}

void DesignHeader::Store(void (navigation::ValueBinder::*setter)(const std::optional<std::string>&),
                         const std::optional<std::string>& text) {
  // With no design to write to, the edit is dropped without an error.
  if (controller_ == nullptr || !controller_->Presenter().Source()) return;
  // The source callback runs while the setter is still working, and OnSourceChanged reads this
  // flag to ignore it. Without it each keystroke would close the keyboard. The flag is cleared on
  // the exception path too, or every later change of design would go unnoticed.
  storing_ = true;
  try {
    (controller_->Values().*setter)(text);
  } catch (...) {
    storing_ = false;
    throw;
  }
  storing_ = false;
}

// Reached through the callback that OnAttached installs on a controller that is set, hence no null
// test; the controller must stay set while the header is attached.
void DesignHeader::OnSourceChanged() {
  if (storing_) return;
  controller_->Host().ReplaceContent(nullptr);
}

void DesignHeader::Refresh() {
  Element::Refresh();
  if (!description_) return;
  if (nameBox_) {
    // Skipping the write loses nothing, since each keystroke is already stored and the end of
    // editing writes the trimmed text.
    if (!nameBox_->Editing().IsEditing()) nameBox_->ForwardText(NameText());
    nameBox_->SetHidden(IsNameCollapsed());
  }
  if (nameLabel_) {
    nameLabel_->ForwardObject(NameText());
    nameLabel_->SetHidden(IsNameCollapsed());
  }
  if (!description_->Editing().IsEditing()) description_->ForwardObject(DescriptionText());
  const bool descriptionCollapsed = IsDescriptionCollapsed();
  description_->ForwardCollapsed(descriptionCollapsed);
  description_->SetHidden(descriptionCollapsed);
  description_->ForwardInt(!IsAlternateVariant());
  UpdateDateAndRoute();
  // The collapsed states and the route row change the height, so a refresh has to end with a new
  // layout.
  InvalidateLayout();
}

void DesignHeader::UpdateDateAndRoute() {
  if (!dateLabel_) return;
  const auto source = BoundSource(controller_);
  dateLabel_->ForwardObject(DateText(source ? source->ChangedAtMilliseconds() : 0));
  routeLabel_->ForwardObject(routeText_.value_or(std::string()));
  routeLabel_->SetHidden(HasNoRouteText());
}

numeric::DoubleVector DesignHeader::Measure() const {
  return numeric::DoubleVector::CreateXY(0.0, MeasureHeight(0.0));
}

// The width is ignored because the rows have fixed heights. With s = 44/3 and everything shown,
// the sum is 4s + 22 + 22 + 33 + 66, about 201.67; with route, name and description all absent it
// is 3s + 22 = 66.
double DesignHeader::MeasureHeight(double) const {
  const double s = Spacing();
  const double r = HasNoRouteText() ? 0.0 : RowHeight;
  const double n = IsNameCollapsed() ? 0.0 : s + NameHeight;
  const double d = IsDescriptionCollapsed() ? 0.0 : DescriptionHeight;
  return s + r + RowHeight + s + n + d + s;
}

void DesignHeader::LayoutChildren() {
  if (!description_) return;
  const double s = Spacing();
  const geometry::Box2D bounds = Bounds();
  const double x = s;
  // Bounds narrower than the two margins give a width of zero, not a negative one.
  const double width = std::max(0.0, bounds.Width() - 2.0 * s);
  // The top margin is only half the spacing, while MeasureHeight counts a whole one, so more room
  // is left at the bottom. Any change to the steps of y here has to be matched there.
  double y = LayoutMetrics::Snap(s / 2.0);
  if (!HasNoRouteText()) {
    routeLabel_->SetFrame(geometry::Box2D::Init(x, y, width, RowHeight));
    y += RowHeight;
  }
  dateLabel_->SetFrame(geometry::Box2D::Init(x, y, width, RowHeight));
  y += s + RowHeight;
  framework::Element& name = nameBox_ ? static_cast<framework::Element&>(*nameBox_) : *nameLabel_;
  name.SetFrame(geometry::Box2D::Init(x, y, width, NameHeight));
  // A collapsed name still gets a frame but is hidden and does not move y, so the description
  // takes its place.
  if (!IsNameCollapsed()) y += s + NameHeight;
  description_->SetFrame(geometry::Box2D::Init(x, y, width, DescriptionHeight));
}

}  // namespace ui::results
