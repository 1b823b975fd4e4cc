// The three stress pages: for each of their stress checks three value cells above the diagram
// (the check's limit, its value and its ratio), and below it a quarter-turned result figure.
// They list no formula rows. StressPageA shows the first two checks of the result's stress
// block, StressPageB the next two, StressPageC the last.
//
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/calculation/sections/PageSection.h"
#include "ui/calculation/sections/SectionTexts.h"

namespace ui::results {
class ResultValueRow;
}

namespace ui::calculation {

class StressPage : public PageSection {
 public:
  // Which checks of the stress block a page shows, 1 to 5 in field order.
  [[nodiscard]] const std::vector<int>& Checks() const { return checks_; }
  // The cells in build order: limit, value, ratio for each check shown. Empty before the build.
  [[nodiscard]] const std::vector<std::shared_ptr<results::ResultValueRow>>& Cells() const { return cells_; }

  // The base's result, then each check's limit, value and ratio (absent parts give the
  // formatter's empty text).
  void ShowResult(const results::ResultEntry& entry) override;
  // The body, then the figure: a touch on either clears the other's pressed state.
  void ClearTouchUnless(const framework::Element* sender) override;

 protected:
  StressPage(std::vector<int> checks, std::shared_ptr<results::SectionContent> content);

  // The body, the figure below it, then the cells.
  void BuildContent() override;

  // The symbol text and the captions of limit and value of the page's n-th check.
  [[nodiscard]] virtual std::string SymbolText() const = 0;
  [[nodiscard]] virtual std::string LimitCaption(std::size_t check) const = 0;
  [[nodiscard]] virtual std::string ValueCaption(std::size_t check) const = 0;

 private:
  std::vector<int> checks_;
  std::vector<std::shared_ptr<results::ResultValueRow>> cells_;
};

// Normal stresses, the first pair of checks.
class StressPageA : public StressPage {
 public:
  StressPageA();
  [[nodiscard]] std::string Title() const override;

 protected:
  StressPageA(std::vector<int> checks, std::shared_ptr<results::SectionContent> content);
  [[nodiscard]] std::string SymbolText() const override;
  [[nodiscard]] std::string LimitCaption(std::size_t check) const override;
  [[nodiscard]] std::string ValueCaption(std::size_t check) const override;
};

// Normal stresses, the second pair: built as StressPageA.
class StressPageB final : public StressPageA {
 public:
  StressPageB();
  [[nodiscard]] std::string Title() const override;
};

// The shear stress.
class StressPageC final : public StressPage {
 public:
  StressPageC();
  [[nodiscard]] std::string Title() const override;

 protected:
  [[nodiscard]] std::string SymbolText() const override;
  [[nodiscard]] std::string LimitCaption(std::size_t check) const override;
  [[nodiscard]] std::string ValueCaption(std::size_t check) const override;
};

}  // namespace ui::calculation
