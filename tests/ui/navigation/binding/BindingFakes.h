// Fakes of the page controller's surroundings: a display with a chosen device kind and
// capability flag, a recording editor and a design source.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/MemberSummary.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation::testing {

class FakeDisplay : public ios::IosDisplayMetrics {
 public:
  FakeDisplay(std::int32_t kind, bool flag, std::optional<std::pair<double, double>> numbers = std::nullopt)
      : kind_(kind), flag_(flag), numbers_(numbers) {}
  [[nodiscard]] std::int32_t DeviceKind() const override {
    ++kindReads;
    return kind_;
  }
  [[nodiscard]] bool SecondaryFlag() const override { return flag_; }
  [[nodiscard]] std::optional<std::pair<double, double>> DisplayNumbers() const override { return numbers_; }

  mutable std::atomic<int> kindReads{0};

 private:
  std::int32_t kind_;
  bool flag_;
  std::optional<std::pair<double, double>> numbers_;
};

// Records what the controller asks of its editor; the events are raised by the test.
class RecordingEditor : public IPageEditor {
 public:
  void SetGestureEnded(Event handler) override { gestureEnded = std::move(handler); }
  void SetEdited(Event handler) override { edited = std::move(handler); }
  void SetChanged(Event handler) override { changed = std::move(handler); }
  void SetStyleVariant(std::uint8_t variant) override { styleVariant = variant; }
  void SetStyleSet(const symbols::DrawingStyleSet& set) override { styles = set; }
  void SetSceneUnits(const numeric::UnitPreferences& u, const std::optional<std::string>& text,
                     std::int32_t code) override {
    units = u;
    unitText = text;
    unitCode = code;
  }
  bool CancelInteraction() override { return false; }
  void SetHighlight(bool) override {}
  void SetEnabled(bool) override {}
  void Refresh() override {}

  PageEditorOptions options;
  Event gestureEnded, edited, changed;
  std::optional<std::uint8_t> styleVariant;
  std::optional<symbols::DrawingStyleSet> styles;
  std::optional<numeric::UnitPreferences> units;
  std::optional<std::string> unitText;
  std::int32_t unitCode = -1;
};

class FakeSource : public screens::DesignSource {
 public:
  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return summary;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> s) override { summary = std::move(s); }
  [[nodiscard]] std::shared_ptr<const screens::PageSubject> Subject() const override { return subject; }
  [[nodiscard]] std::optional<engine::records::DesignSettingsBlock> UnitSettings() const override {
    return settings;
  }

  std::shared_ptr<const engine::records::MemberSummary> summary;
  std::shared_ptr<const screens::PageSubject> subject;
  std::optional<engine::records::DesignSettingsBlock> settings;
};

class FakeSelection : public PageSelection {
 public:
  explicit FakeSelection(std::shared_ptr<const SelectionDocument> document) : document_(std::move(document)) {}
  [[nodiscard]] bool IsEmpty() const override { return false; }
  [[nodiscard]] std::shared_ptr<const SelectionDocument> Document() const override { return document_; }

 private:
  std::shared_ptr<const SelectionDocument> document_;
};

// A controller over a fake display and a recording editor; editor points at the editor made.
struct ControllerFixture {
  explicit ControllerFixture(std::shared_ptr<FakeDisplay> shown = std::make_shared<FakeDisplay>(1, false),
                             PageControllerOptions options = {})
      : display(std::move(shown)),
        controller(options, PageControllerServices{display, [this](const PageEditorOptions& o) {
                                                     auto made = std::make_unique<RecordingEditor>();
                                                     made->options = o;
                                                     editor = made.get();
                                                     return made;
                                                   }}) {}

  std::shared_ptr<FakeDisplay> display;
  RecordingEditor* editor = nullptr;
  PageController controller;
};

}  // namespace ui::navigation::testing
