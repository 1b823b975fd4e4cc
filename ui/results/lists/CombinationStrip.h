// CombinationCell and CombinationStrip: the load combinations of the current design as a
// horizontally scrolling band of cards on the main calculation screen. Each card draws the member
// with the loads of its combination, every load scaled by the factor the combination gives it
// (PartialFactor::EffectiveFactor; a load the combination has no term for is left out), with the
// combination's caption in the top-left corner. The card of the page's current combination is
// filled with the theme's selected fill; tapping a card makes its combination the page's current
// one, tapping it again clears the choice (PageController::SelectCombination).
//
// Identity: a combination is identified by its text (LoadCombination::Describe), as everywhere in
// the system. The strip matches its cells by (text, occurrence of that text), so two equal
// combinations get two cards, and a cell is reused (scene, tap handler and place in the tree kept)
// for as long as its combination stays in the design.
//
// Layout: a card is at most 264 points wide (the strip's width when narrower); a gap of the small
// spacing goes before a card whose combination differs in name or category from the previous
// one's; a row narrower than the strip is centred, a wider one starts at the small spacing and
// scrolls. The strip asks the screen for 176 points of height. A card is drawn centred in its
// cell, 4 points narrower than it.
//
// The screen builds the subject from its page controller's state and posts the update
// (CombinationStrip::Post) after building and after every refresh; the update runs on the main
// thread once the current work is done, with the subject of the moment of posting. Main thread
// only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/InputValues.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/symbols/editor/SymbolEditing.h"

namespace ui::navigation {
class PageController;
}
namespace ui::symbols {
class SymbolScene;
}

namespace ui::results {

// What a card draws besides the scaled loads: further symbols (supports), drawn only.
struct CombinationSource {
  symbols::InputList Elements;
  symbols::InputList Extra;
};

// The strip's subject, taken from the page's state: the calculation request, the page's loads and
// the design's combinations in order, each with what its card draws besides the loads.
struct CombinationSubject {
  engine::records::CalculationRequest Request;
  std::vector<std::shared_ptr<const engine::records::InputValue>> PointLoads;
  std::vector<std::shared_ptr<const engine::records::RangeInputValue>> DistributedLoads;
  std::vector<std::pair<std::shared_ptr<const engine::codes::LoadCombination>, CombinationSource>> Combinations;
};

// One combination's loads as its card draws them.
struct CombinationRow {
  numeric::Quantity MemberLength;
  std::optional<numeric::Quantity> Inclination;
  std::shared_ptr<const engine::records::MemberSummary> Summary;
  std::shared_ptr<const engine::records::MemberModel> Model;
  // The combination has a term for its leading load, and the SI start value of the first scaled
  // distributed load of that key (absent when there is none).
  bool HasLeadingFactor = false;
  std::optional<double> LeadingLoadValue;
  // Copies of the loads that have a term, their values multiplied by the term's factor (both ends
  // of a distributed load).
  std::vector<engine::records::InputValue> PointLoads;
  std::vector<engine::records::RangeInputValue> DistributedLoads;
};

class CombinationCell : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  // The caption's four category prefixes and the separator before the name.
  static constexpr std::string_view kCategoryPrefixes[4] = {"Allowable", "Strength", "Ultimate", "Service"};
  static constexpr std::string_view kSeparator = " \u00b7 ";
  static constexpr double kCornerRadius = 5.0;

  // Makes the card's own scene (inset fixed at 72.6, small symbols and the compact style set once
  // themed). services::NullReferenceError without a current application theme.
  CombinationCell();
  ~CombinationCell() override;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] bool AlternateBackground() const { return alternateBackground_; }
  void SetAlternateBackground(bool value) { alternateBackground_ = value; }
  [[nodiscard]] const std::shared_ptr<const engine::codes::LoadCombination>& Combination() const {
    return combination_;
  }
  [[nodiscard]] const std::shared_ptr<symbols::SymbolScene>& Scene() const;

  // "prefix · name" by the combination's kind; a kind outside the four known ones gives the bare
  // name (and one log line), never a failure inside drawing.
  [[nodiscard]] static std::string CaptionText(const engine::codes::LoadCombination& combination);
  // Whether the combination is the page's current one (same text).
  [[nodiscard]] bool IsCurrent() const;

  // Shows the combination with its row's scaled loads and the source's further symbols.
  void Bind(std::shared_ptr<const engine::codes::LoadCombination> combination, const CombinationRow& row,
            const CombinationSource& source, const navigation::PageController& page);

  void DrawContent(geometry::IDrawingTarget& target) override;

 protected:
  // Cards made by a strip update are attached after the page appeared: the build step connects
  // their tap as well.
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;

 private:
  void AttachTap();

  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<const engine::codes::LoadCombination> combination_;
  std::unique_ptr<symbols::SymbolEditing> editing_;
  bool alternateBackground_ = false;
};

class CombinationStrip : public framework::PeerControlB {
 public:
  static constexpr double Height = 176.0;
  static constexpr double MaxCellWidth = 264.0;

  CombinationStrip() = default;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] bool AlternateBackground() const { return alternateBackground_; }
  void SetAlternateBackground(bool value) { alternateBackground_ = value; }
  // Set by the screen's layout on every pass: the page's result holds no combination entry.
  [[nodiscard]] bool HasNoCombinationEntries() const { return hasNoCombinationEntries_; }
  void SetHasNoCombinationEntries(bool value) { hasNoCombinationEntries_ = value; }
  // The cards in display order.
  [[nodiscard]] const std::vector<std::shared_ptr<CombinationCell>>& Cells() const { return cells_; }

  // Runs Update with the subject on the main thread once the current work is done (through the
  // platform host's dispatcher, which must exist). The strip is held weakly.
  static void Post(const std::shared_ptr<CombinationStrip>& strip, CombinationSubject subject);
  // One card per combination, in order: the cells of combinations still there are kept (matched
  // by text and occurrence), new ones made, the others leave; every card is bound again; a new
  // layout is asked for when the cards changed.
  void Update(const CombinationSubject& subject);
  // The scaled loads of one combination.
  [[nodiscard]] static CombinationRow BuildRow(const CombinationSubject& subject,
                                               const engine::codes::LoadCombination& combination);

  // (0, 176).
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;
  // The scroll view's layout pass: the cards are arranged there.
  void OnLayout() override { LayoutChildren(); }

 private:
  navigation::PageController* controller_ = nullptr;
  std::vector<std::shared_ptr<CombinationCell>> cells_;
  bool alternateBackground_ = false;
  bool hasNoCombinationEntries_ = false;
};

}  // namespace ui::results
