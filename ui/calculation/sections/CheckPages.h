// The five check pages: each shows one check of the result in value cells above its diagram (the
// check's first value, its demand and its ratio, and the limit states of the check where the
// result carries them) and the formula rows of its quantity below it.
//
// The pages differ only in what they read and how they label it; each is one row of the table
// CheckPageKind describes, and CheckPage does the rest. Limit-state cells are hidden without an
// item; whenever a ShowResult changes any cell's hidden flag the page asks for one new layout, so
// the cells below a cell that appears or disappears move with it.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/CheckResults.h"
#include "numeric/BoundedDouble.h"
#include "ui/calculation/sections/FormulaRows.h"
#include "ui/calculation/sections/PageSection.h"
#include "ui/calculation/sections/SectionTexts.h"
#include "ui/calculation/sections/ValueCells.h"
#include "ui/framework/theme/ControlStyle.h"

namespace geometry {
class ILabelContent;
}

namespace ui::results {
class ResultValueRow;
}

namespace ui::calculation {

// Where a check page's first cell takes its value from.
enum class FirstCellSource : std::int32_t {
  CheckLimit,           // the check's own capacity
  ShearStrength,        // the shear outcome's design strength
  TensionStrength,      // the tension outcome's design strength (a plain double)
  CompressionStrength,  // the compression outcome's design strength
};

// One check page, as data.
struct CheckPageKind {
  using SymbolFactory = std::shared_ptr<geometry::ILabelContent> (*)();
  using CaptionText = std::string (*)();
  using LimitItems = std::vector<engine::records::SharedCheckResult>;

  PageTitleKey Title;
  // The check-block member the page shows: 1 deflection, 2 flexure, 3 shear, 4 tension,
  // 5 compression.
  std::int32_t BlockMember;
  FirstCellSource First;
  std::string_view KindTag;
  SymbolFactory FirstSymbol;  // null: none
  SymbolFactory ValueSymbol;
  // The symbol of each limit-state cell; null: none.
  SymbolFactory LimitSymbol[2];
  CaptionText FirstCaption;
  CaptionText ValueCaption;
  std::vector<CaptionText> LimitCaptions;
  // The limit states come right after the first cell (before the value and ratio) in build order.
  bool LimitsBeforeValue;
  // The page's limit-state items in cell order; none when the result has no such record.
  std::optional<LimitItems> (*Items)(const results::ResultEntry& entry);
  const FormulaRowKind& (*Rows)();
  // Lays the page out again after every result, not only when a hidden flag changed.
  bool AlwaysLayout;

  [[nodiscard]] static const CheckPageKind& Deflection();
  [[nodiscard]] static const CheckPageKind& Flexure();
  [[nodiscard]] static const CheckPageKind& Shear();
  [[nodiscard]] static const CheckPageKind& Tension();
  [[nodiscard]] static const CheckPageKind& Compression();
};

class CheckPage : public ListPageSection {
 public:
  [[nodiscard]] std::string Title() const override;
  [[nodiscard]] const CheckPageKind& Kind() const { return kind_; }

  // Null before the build.
  [[nodiscard]] const std::shared_ptr<ValueCell>& FirstCell() const { return first_; }
  [[nodiscard]] const std::shared_ptr<ValueCell>& ValueCellOf() const { return value_; }
  [[nodiscard]] const std::shared_ptr<ValueCell>& RatioCell() const { return ratio_; }
  [[nodiscard]] const std::vector<std::shared_ptr<ValueCell>>& LimitCells() const { return limits_; }
  // The cells in the order the build made them.
  [[nodiscard]] const std::vector<std::shared_ptr<ValueCell>>& BuiltCells() const { return built_; }

  // The base's result, then the cells from the check block and value block (absent parts give the
  // formatter's empty text), then one layout request when a hidden flag changed.
  void ShowResult(const results::ResultEntry& entry) override;

  [[nodiscard]] std::optional<PageRow> CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                                 engine::analysis::FormulaPositions positions,
                                                 const numeric::UnitPreferences& units,
                                                 const services::TextRecord& format, std::string_view variable,
                                                 const PiecesValue& options) const override;

  // The value in the page's units for its kind tag, or the fallback (the formatter's empty text
  // without one) when there is none.
  [[nodiscard]] std::string FormatValue(const std::optional<numeric::BoundedDouble>& value,
                                        std::optional<std::string_view> fallback = std::nullopt) const;
  // A limit state in its cell: "does not apply" for an item evaluated as not applying, else its
  // value with "not available" as fallback; hidden without an item; drawn in the style's
  // secondary colour. True when the cell's hidden flag changed.
  bool ShowLimitState(ValueCell& cell, const engine::records::SharedCheckResult& item,
                      const framework::ControlStyle& style) const;

 protected:
  CheckPage(const CheckPageKind& kind, std::shared_ptr<results::SectionContent> content);

  // The body and list, then the cells.
  void BuildContent() override;

 private:
  const CheckPageKind& kind_;
  std::shared_ptr<ValueCell> first_;
  std::shared_ptr<ValueCell> value_;
  std::shared_ptr<ValueCell> ratio_;
  std::vector<std::shared_ptr<ValueCell>> limits_;
  std::vector<std::shared_ptr<ValueCell>> built_;
};

class DeflectionPage final : public CheckPage {
 public:
  DeflectionPage();
};

class FlexurePage final : public CheckPage {
 public:
  FlexurePage();
};

class ShearPage final : public CheckPage {
 public:
  ShearPage();
};

class TensionPage final : public CheckPage {
 public:
  TensionPage();
};

class CompressionPage final : public CheckPage {
 public:
  CompressionPage();
};

}  // namespace ui::calculation
