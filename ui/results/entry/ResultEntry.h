// ResultEntry: the value that carries one presented result from the page controller to the
// screens: the quantity it presents, the page's number format and display units, the sign flag
// of its figure, the selection on the page's diagrams and the result block.
//
// A plain value, copied whole on every hand-over (the main calculation screen hands one entry to
// all of its result sections). Copying never copies sample arrays: the series vectors of the
// block are handles on shared, never-written arrays. An entry has no equality, hash or text form;
// nothing compares or prints entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/results/entry/DiagramSelection.h"
#include "ui/results/entry/ResultBlock.h"

namespace ui::results {

class ResultEntry {
 public:
  // The quantity the entry presents.
  [[nodiscard]] const numeric::Quantity& Value() const { return value_; }
  void SetValue(numeric::Quantity value) { value_ = std::move(value); }

  // The page's number format, read and written as one value: its notation text and its count of
  // significant digits.
  [[nodiscard]] const services::TextRecord& NumberFormat() const { return format_; }
  void SetNumberFormat(services::TextRecord format) { format_ = std::move(format); }
  [[nodiscard]] const std::string& FormatText() const { return format_.Text(); }
  [[nodiscard]] std::int32_t SignificantDigits() const { return format_.Digits(); }

  // The page's display units.
  [[nodiscard]] const numeric::UnitPreferences& Units() const { return units_; }
  void SetUnits(numeric::UnitPreferences units) { units_ = std::move(units); }

  // The sign flag that the entry's figure data takes over.
  [[nodiscard]] bool InvertFlag() const { return invertFlag_; }
  void SetInvertFlag(bool value) { invertFlag_ = value; }

  // The point and items selected on the page.
  [[nodiscard]] const std::optional<DiagramSelection>& Selection() const { return selection_; }
  void SetSelection(std::optional<DiagramSelection> selection) { selection_ = std::move(selection); }

  [[nodiscard]] const ResultBlock& Block() const { return block_; }
  void SetBlock(ResultBlock block) { block_ = std::move(block); }

 private:
  numeric::Quantity value_;
  services::TextRecord format_;
  numeric::UnitPreferences units_;
  bool invertFlag_ = false;
  std::optional<DiagramSelection> selection_;
  ResultBlock block_;
};

}  // namespace ui::results
