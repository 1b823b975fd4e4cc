// PageSectionController: the view that shows one of the ten page sections at a
// time, below a header bar that carries the current section's title and a 44 ×
// 44 corner button at its right end. It owns the ten sections from its build
// on, all hidden but the current one.
//
// It also keeps the latest value of each of the six kinds of result the page
// controller publishes, forwards each arrival to the section shown and replays
// all of them into a section when it becomes current, so that a section shows
// the latest result the moment it opens. The stored values outlive selections;
// nothing clears them.
//
// Two owners: the screen that shows the sections on their own (not embedded:
// the corner button shows and the content keeps clear of the display's side
// insets) and the calculation page (embedded: no corner button, no insets, the
// header's caption).
//
// Life cycle: construction; the creator sets the page controller (and
// IsEmbedded) before the build; BuildContent, OnTreeChanged (theme), OnAttached
// (binds the six channels, the page controller's default action, the header's
// and the corner button's handlers), layout passes, OnDetached (unbinds every
// one of them). The channel handlers hold the controller weakly, so a
// controller that is gone is never reached through a channel. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/BoundedDouble.h"
#include "ui/calculation/screen/PageSectionKeys.h"
#include "ui/calculation/sections/PageSection.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/DiagramSelection.h"
#include "ui/results/entry/ResultEntry.h"

namespace ui::screens {
class TitledScreen;
}

namespace ui::calculation {

// How the controller reads the channel payloads as the values its sections
// take. The page controller's channels carry records of the navigation layer; a
// reader turns one into the section's kind, or into none when the payload holds
// nothing of that kind (then nothing is stored or forwarded). The result,
// packed-record and values readers have defaults; the pieces, source and figure
// readers are the creator's, because only the creator knows what its section
// builder puts into the payloads.
struct PageSectionReaders {
  struct Result {
    results::ResultEntry Entry;
    std::optional<results::DiagramSelection> Packed;
  };

  std::function<std::optional<Result>(const navigation::ChannelValue&)> ReadResult;
  std::function<std::optional<std::optional<results::DiagramSelection>>(
      const std::optional<navigation::SectionSelection>&, const navigation::PageController&)>
      ReadPackedResult;
  std::function<std::optional<PiecesValue>(const navigation::PositionSpan&, const navigation::PageController&)>
      ReadPieces;
  std::function<std::optional<PageSectionAxis>(const navigation::PackedResult&)> ReadSource;
  std::function<std::optional<PageSectionResult>(const navigation::ChannelValue&)> ReadFigure;
  std::function<std::optional<std::optional<numeric::BoundedDouble>>(const navigation::ChannelValue&)> ReadValues;

  // The entry with its own diagram selection as the packed record; the
  // selection of the page's presentation for a section chosen on the page; the
  // section record's companion quantity as the value. The others read nothing.
  [[nodiscard]] static PageSectionReaders Defaults();
};

class PageSectionController : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;
  using KeyAction = std::function<void(const std::optional<std::string>&)>;

  static constexpr std::size_t kSectionCount = 10;
  // The header's left caption when embedded, and the corner button's caption.
  static constexpr std::string_view kHeaderCaption = "Close";
  static constexpr std::string_view kCornerCaption = "...";
  static constexpr double kCornerSide = 44.0;
  static constexpr double kCornerMargin = 5.0;
  // The header row's height before the display's metrics.
  static constexpr double kHeaderRow = 52.8;

  PageSectionController() = default;
  ~PageSectionController() override;

  // --- Set by the creator ---
  [[nodiscard]] navigation::PageController* PageController() const { return pageController_; }
  void SetPageController(navigation::PageController* controller) { pageController_ = controller; }
  // Handed to every section while attached; run by RunSectionAction.
  [[nodiscard]] const Action& SectionAction() const { return sectionAction_; }
  void SetSectionAction(Action action) { sectionAction_ = std::move(action); }
  // Run after CloseSection.
  [[nodiscard]] const Action& Closed() const { return closed_; }
  void SetClosed(Action action) { closed_ = std::move(action); }
  // Told the current key by ReportKey.
  [[nodiscard]] const KeyAction& KeyChosen() const { return keyChosen_; }
  void SetKeyChosen(KeyAction action) { keyChosen_ = std::move(action); }
  // Before the build: the header's caption, no corner button, no side insets.
  [[nodiscard]] bool IsEmbedded() const { return isEmbedded_; }
  void SetIsEmbedded(bool embedded) { isEmbedded_ = embedded; }
  // The pages the sections' diagrams and figures read their positions from;
  // handed to the sections at the build.
  void SetDiagramPages(std::shared_ptr<ui::sketch::IDiagramPage> diagram,
                       std::shared_ptr<ui::sketch::IDiagramPage> figure) {
    diagramPage_ = std::move(diagram);
    figurePage_ = std::move(figure);
  }
  [[nodiscard]] const PageSectionReaders& Readers() const { return readers_; }
  void SetReaders(PageSectionReaders readers) { readers_ = std::move(readers); }

  // --- Read ---
  [[nodiscard]] const std::shared_ptr<screens::TitledScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& CornerButton() const { return cornerButton_; }
  // The ten sections in the order of PageSectionKeys::All; null before the
  // build.
  [[nodiscard]] const std::array<std::shared_ptr<PageSection>, kSectionCount>& Sections() const { return sections_; }
  [[nodiscard]] const std::optional<std::string>& CurrentKey() const { return currentKey_; }
  [[nodiscard]] IPageSection* CurrentSection() const { return current_; }
  [[nodiscard]] const results::ResultEntry& StoredResult() const { return storedResult_; }
  [[nodiscard]] const std::optional<results::DiagramSelection>& StoredPacked() const { return storedPacked_; }
  [[nodiscard]] const PiecesValue& StoredPieces() const { return storedPieces_; }
  [[nodiscard]] const PageSectionAxis& StoredSource() const { return storedSource_; }
  [[nodiscard]] const PageSectionResult& StoredFigure() const { return storedFigure_; }
  [[nodiscard]] const std::optional<numeric::BoundedDouble>& StoredValues() const { return storedValues_; }

  // The section of the key (exact text), or null for any other, empty or
  // missing key and before the build.
  [[nodiscard]] PageSection* FindSection(const std::optional<std::string>& key) const;

  // The key becomes current; its section (none for an unknown key) is shown
  // and, unless skipping the replay, is handed every stored value (result,
  // packed record, pieces, source, figure, values, then its refresh). The
  // header shows the section's title (none hides it); the previous section is
  // hidden unless it is the new one; then a layout pass. A section that fails
  // during the replay passes the failure on, and the replay stops there.
  void SelectSection(const std::optional<std::string>& key, bool skipReplay);
  // Finds the section, makes it current and shown; returns it (null for none).
  PageSection* SwitchTo(const std::optional<std::string>& key);
  // Hides the current section, forgets it, asks for a layout pass and runs
  // Closed.
  void CloseSection();
  // The current section's ClearTouchUnless, when there is one.
  void ClearTouchUnless(const framework::Element* other);
  // SectionAction when set, else the page controller's default action.
  void RunSectionAction();
  // KeyChosen with the current key, when set.
  void ReportKey();

  // Each stores its value (replacing the previous one), then forwards it to the
  // current section.
  void ReceiveResult(const results::ResultEntry& entry, const std::optional<results::DiagramSelection>& packed);
  void ReceivePackedResult(const std::optional<results::DiagramSelection>& packed);
  void ReceivePieces(const PiecesValue& pieces);
  void ReceiveSource(const PageSectionAxis& source);
  void ReceiveFigure(const PageSectionResult& figure);
  void ReceiveValues(const std::optional<numeric::BoundedDouble>& values);

  // The side insets the content keeps clear of: none when embedded, else the
  // host's left and right safe-area insets.
  [[nodiscard]] framework::SafeInsets Insets() const;
  // The header's height: the row on the display's grid, below the host's top
  // inset unless embedded.
  [[nodiscard]] double HeaderHeight() const;

  // --- Element ---
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 protected:
  // The section of the field at `index` (the order of PageSectionKeys::All).
  [[nodiscard]] virtual std::shared_ptr<PageSection> CreateSection(std::size_t index) const;
  // The frame the current section takes from the box below the header; the whole box here. A
  // screen that docks something over the sections shortens it, once per pass, from this box.
  [[nodiscard]] virtual geometry::Box2D SectionFrame(const geometry::Box2D& box) const { return box; }

 private:
  void AttachHandlers();
  void DetachHandlers();
  [[nodiscard]] navigation::PageController& RequiredController() const;

  navigation::PageController* pageController_ = nullptr;
  Action sectionAction_;
  Action closed_;
  KeyAction keyChosen_;
  bool isEmbedded_ = false;
  bool attached_ = false;
  PageSectionReaders readers_ = PageSectionReaders::Defaults();
  std::shared_ptr<ui::sketch::IDiagramPage> diagramPage_;
  std::shared_ptr<ui::sketch::IDiagramPage> figurePage_;

  std::shared_ptr<screens::TitledScreen> header_;
  std::shared_ptr<framework::LabeledControl> cornerButton_;
  std::array<std::shared_ptr<PageSection>, kSectionCount> sections_{};

  std::optional<std::string> currentKey_;
  PageSection* current_ = nullptr;
  results::ResultEntry storedResult_;
  std::optional<results::DiagramSelection> storedPacked_;
  PiecesValue storedPieces_;
  PageSectionAxis storedSource_;
  PageSectionResult storedFigure_;
  std::optional<numeric::BoundedDouble> storedValues_;
};

}  // namespace ui::calculation
