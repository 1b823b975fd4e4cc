// The value cells of the check and stress pages: a symbol, a caption over the value text, a tall
// row high; and the symbols they carry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace geometry {
class ILabelContent;
class LabelLayout;
}  // namespace geometry

namespace ui::results {
class ResultValueRow;
}

namespace ui::calculation {

using ValueCell = results::ResultValueRow;

// A new cell with the symbol (none when null) and the caption, 66 points high.
[[nodiscard]] std::shared_ptr<ValueCell> MakeValueCell(std::shared_ptr<geometry::ILabelContent> symbol,
                                                       const std::string& caption);
// A symbol with its mark below: "σ" with "n".
[[nodiscard]] std::shared_ptr<geometry::LabelLayout> CellSymbol(std::string_view text, std::string_view mark);

}  // namespace ui::calculation
