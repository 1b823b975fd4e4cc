#include "ui/results/panels/CatalogueItemPanel.h"

#include <utility>

#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"

namespace ui::results {

ItemHeaderControl::ItemHeaderControl() { SetMaxValueWidth(kMaximumBadgeWidth); }

numeric::DoubleVector ItemHeaderControl::Measure() const { return numeric::DoubleVector::CreateXY(0.0, kFitHeight); }

void CatalogueItemPanel::Refresh(const std::shared_ptr<screens::DesignSource>& source) {
  if (Controller()) {
    const auto& own = Controller()->Presenter().Source();
    if (own) {
      RefreshFrom(*own);
      return;
    }
  }
  InputPanel::Refresh(source);
}

void CatalogueItemPanel::BuildHeader() {
  header_ = std::make_shared<ItemHeaderControl>();
  headerButton_ = std::make_shared<framework::LabeledControl>();
  headerButton_->SetText(kHeaderButtonCaption);
  headerButton_->SetRequestedSize(numeric::DoubleVector::CreateXY(framework::Theme::RowHeight, framework::Theme::RowHeight));
  headerButton_->Refresh();
}

void CatalogueItemPanel::SetHeaderTexts(std::optional<std::string> name, std::optional<std::string> caption,
                                        std::optional<std::string> detail, const geometry::ColorRgba& accent) {
  if (!header_) return;
  header_->SetCaption(std::move(name));
  header_->SetSubtitle(std::move(caption));
  header_->SetValueText(std::move(detail));
  header_->SetBadgeColor(accent);
  // The badge is measured here and again in every layout pass: a refresh changes its text
  // without a new layout of the header's size.
  header_->LayoutBadge(*geometry::GraphicsPlatform::RequireCurrent()->MeasuringTarget());
  header_->Refresh();
}

InputPanel::Value CatalogueItemPanel::InPageUnit(const Value& value, std::string_view tag) const {
  if (!value || !Controller()) return value;
  return value->WithPreferredDisplayUnit(tag, Controller()->PageUnits());
}

std::shared_ptr<geometry::LabelLayout> CatalogueItemPanel::SymbolLabel(const char* text, const char* subscript) {
  auto symbol = geometry::LabelLayout::InitWithContent(text);
  if (subscript) symbol->SetSubscript(subscript);
  return symbol;
}

double CatalogueItemPanel::MeasureHeight(double width) const {
  return MeasureHeaderAndColumns(Columns(), width);
}

void CatalogueItemPanel::LayoutChildren() {
  const HeaderColumns columns = Columns();
  if (!columns.Header) return;
  ArrangeHeaderAndColumns(columns);
  if (header_) header_->LayoutBadge(*geometry::GraphicsPlatform::RequireCurrent()->MeasuringTarget());
}

void CatalogueItemPanel::OnAttached() {
  ScreenSection::OnAttached();
  BindHeaderButton(headerButton_.get());
}

void CatalogueItemPanel::OnDetached() {
  UnbindHeaderButton(headerButton_.get());
  ScreenSection::OnDetached();
}

void CatalogueItemPanel::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  ApplyTheme();
  // The header took its text colours when it was made; after a switch between the light and the
  // dark style it takes them again, or its name and subtitle stay in the other style's ink.
  if (header_) {
    header_->TakeThemeColors();
    header_->Refresh();
  }
  if (headerButton_) headerButton_->ApplyThemeStyles(GetDefaultStyle(), std::nullopt);
}

}  // namespace ui::results
