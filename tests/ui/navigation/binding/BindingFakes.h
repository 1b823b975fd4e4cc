// Fakes of the page controller's surroundings: a display with a chosen device kind and
// capability flag, a recording editor, a platform host that records the content it is handed,
// and a design source.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/records/MemberSummary.h"
#include "engine/records/ShapeModel.h"
#include "ui/framework/elements/Node.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation::testing {

// A companion shape of its own identity.
inline std::shared_ptr<const engine::records::ShapeModel> MakeShape() {
  // Each call allocates a new record, so a test can tell two shapes apart by pointer although both
  // are default-built.
  return std::make_shared<engine::records::ShapeModel>();
}

// Passes the number on as the base value of a length, with no conversion: Metres(2.5) holds 2.5.
inline numeric::Quantity Metres(double value) {
  return numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, value);
}

// Kind, flag and numbers are fixed at construction; without the third argument the display reports
// no numbers. A test that needs another device makes another display.
class FakeDisplay : public ios::IosDisplayMetrics {
 public:
  FakeDisplay(std::int32_t kind, bool flag, std::optional<std::pair<double, double>> numbers = std::nullopt)
      : kind_(kind), flag_(flag), numbers_(numbers) {}
  [[nodiscard]] std::int32_t DeviceKind() const override {
    // Counts each read, including one made by the test itself, so tests can check how often the
    // kind is asked for.
    ++kindReads;
    return kind_;
  }
  [[nodiscard]] bool SecondaryFlag() const override { return flag_; }
  [[nodiscard]] std::optional<std::pair<double, double>> DisplayNumbers() const override { return numbers_; }

  // Mutable so that the const getter can count, and atomic so that reads from several threads are
  // counted without a race.
  mutable std::atomic<int> kindReads{0};

 private:
  std::int32_t kind_;
  bool flag_;
  std::optional<std::pair<double, double>> numbers_;
};

// Records what the controller asks of its editor; the events are raised by the test.
class RecordingEditor : public IPageEditor {
 public:
  // Returns the same object on each call, so a test can compare it by pointer with what the host
  // was told to show.
  std::shared_ptr<framework::FrameworkObject> HostContent() override { return content; }
  // Handlers are stored and not called by this class. A later call replaces the earlier handler,
  // and the test raises an event by invoking the field.
  void SetGestureEnded(Event handler) override { gestureEnded = std::move(handler); }
  void SetEdited(Event handler) override { edited = std::move(handler); }
  void SetChanged(Event handler) override { changed = std::move(handler); }
  void SetValueFilter(Event handler) override { valueFilter = std::move(handler); }
  void SetFirstViewChanged(Event handler) override { firstViewChanged = std::move(handler); }
  void SetSecondViewChanged(Event handler) override { secondViewChanged = std::move(handler); }
  void SetInteraction(Event handler) override { interaction = std::move(handler); }
  void SetValueSource(ValueSource source) override { valueSource = std::move(source); }
  // Keeps the last value; the field is empty until the first call, which separates variant 0 from
  // no call.
  void SetStyleVariant(std::uint8_t variant) override { styleVariant = variant; }
  void SetStyleSet(const symbols::DrawingStyleSet& set) override { styles = set; }
  // The three values are stored together, so after a call they belong to the same request.
  void SetSceneUnits(const numeric::UnitPreferences& u, const std::optional<std::string>& text,
                     std::int32_t code) override {
    units = u;
    unitText = text;
    unitCode = code;
  }
  // Keeps the whole history but takes the lower limit from the latest presentation. A limit of 2 m
  // followed by a presentation without one leaves LowerLimit() empty.
  void ApplyPresentation(const EditorPresentation& p) override {
    presentations.push_back(p);
    lowerLimit = p.LowerLimit;
  }
  [[nodiscard]] std::optional<numeric::Quantity> LowerLimit() const override { return lowerLimit; }
  // Accepted without a record, so a test cannot see these calls through this editor.
  void ApplyQuantities(const std::shared_ptr<screens::DesignSource>&, const numeric::Quantity&,
                       const std::optional<numeric::Quantity>&, const std::optional<std::vector<double>>&) override {}
  // Stores the design's shared pointer, which keeps the design alive as long as the record and
  // lets tests compare identity.
  void ResetForDesign(const std::shared_ptr<screens::DesignSource>& design, const std::optional<numeric::Quantity>& first,
                      const std::optional<numeric::Quantity>& second) override {
    resets.push_back({design, first, second});
  }
  void RebuildScene() override {
    // Counted before the hook runs, so the hook already sees the new number. The hook is optional
    // and is empty by default.
    ++sceneRebuilds;
    if (onRebuildScene) onRebuildScene();
  }
  // Records the request and leaves selected alone; a test that needs a selection sets that field
  // itself.
  void SelectMatching(const std::shared_ptr<const void>& object, bool notify) override {
    matched.push_back({object, notify});
  }
  // Both selection queries answer from the same field, so here a selected element also counts as
  // valid.
  [[nodiscard]] std::optional<EditorElement> SelectedElementKind() const override { return selected; }
  [[nodiscard]] std::optional<EditorElement> ValidSelectedElement() const override { return selected; }
  // Reports that the command was not handled, as CancelInteraction reports that there was nothing
  // to cancel.
  bool HandleCommand(std::optional<framework::KeyKind>) override { return false; }
  bool CancelInteraction() override { return false; }
  void SetHighlight(bool) override {}
  void SetEnabled(bool) override {}
  void Refresh() override { ++refreshes; }

  // Filled in by the factory of ControllerFixture; an editor made without that step keeps the
  // default options.
  PageEditorOptions options;
  std::shared_ptr<framework::FrameworkObject> content = std::make_shared<framework::FrameworkObject>();
  Event gestureEnded, edited, changed, valueFilter, firstViewChanged, secondViewChanged, interaction;
  ValueSource valueSource;
  std::vector<EditorPresentation> presentations;
  // Holds the object and the notify flag of each SelectMatching call, in call order.
  std::vector<std::pair<std::shared_ptr<const void>, bool>> matched;
  std::optional<EditorElement> selected;
  std::optional<numeric::Quantity> lowerLimit;
  int refreshes = 0;
  int sceneRebuilds = 0;
  std::function<void()> onRebuildScene;
  struct Reset {
    std::shared_ptr<screens::DesignSource> design;
    std::optional<numeric::Quantity> first, second;
  };
  // One entry per ResetForDesign call, oldest first.
  std::vector<Reset> resets;
  std::optional<std::uint8_t> styleVariant;
  std::optional<symbols::DrawingStyleSet> styles;
  std::optional<numeric::UnitPreferences> units;
  std::optional<std::string> unitText;
  // Starts at -1, so a code of 0 can be recognised as set.
  std::int32_t unitCode = -1;
};

// Records the content the host is told to close and show, in order.
class FakeHost : public framework::IApplicationHost {
 public:
  // Runs the action at once on the calling thread, so its effects are complete when the call
  // returns. An action posted from inside another therefore runs nested in it, not after it.
  void RunOnMainThread(Action action) override { action(); }
  void InvokeOnMainThread(const Action& action) override { action(); }
  // There is no native layer here: callers receive null and have to cope without a view.
  std::shared_ptr<framework::INativeView> CreateNativeView(const framework::PeerRequest&) override { return nullptr; }
  void DismissKeyboard() override {}
  [[nodiscard]] double DisplayScale() const override { return 1.0; }
  // The callback is dropped, so code waiting for a choice gets no answer; PushPage drops its
  // result callback in the same way.
  void ShowChoices(const std::optional<std::string>&, const std::optional<std::string>&,
                   const std::vector<std::string>&, framework::ChoiceCancel,
                   const std::shared_ptr<framework::INativeView>&, ChoiceCallback) override {}
  void PushPage(const std::shared_ptr<framework::PageBase>&, const std::any&, const std::optional<std::string>&,
                std::uint8_t, ResultCallback) override {}
  // The list keeps the order of calls and shown keeps the present state: showing A, closing and
  // showing B gives "show", "close", "show" with B shown.
  void ShowContent(const std::shared_ptr<framework::FrameworkObject>& content) override {
    log.push_back("show");
    shown = content;
  }
  void CloseContent() override {
    // Logged even when no content is shown, so a needless close is visible to the test.
    log.push_back("close");
    shown = nullptr;
  }
  void AddLifecycleHandler(LifecycleHandler) override {}
  // Ignores the duration and runs both actions before returning, the animation first, so tests see
  // the end state without waiting.
  void Animate(Action animation, Action completion, double) override {
    animation();
    completion();
  }
  [[nodiscard]] framework::SafeInsets SafeAreaInsets() const override { return {}; }
  void OpenUrl(const std::string&) override {}
  [[nodiscard]] bool CanOpenUrl(const std::string&) const override { return false; }
  // Reports success without running anything with the argument.
  bool InvokeGuarded(const std::any&) override { return true; }
  void RunAfterPause() override {}

  // Belongs to this host alone and is separate from the log that a derived class may share with
  // other fakes.
  std::vector<std::string> log;
  std::shared_ptr<framework::FrameworkObject> shown;
};

// Answers from public fields that a test sets directly. All of them start empty, so a fresh source
// has no summary, no subject and no settings.
class FakeSource : public screens::DesignSource {
 public:
  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return summary;
  }
  // Replaces the pointer; the record itself is const and is not changed through it.
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> s) override { summary = std::move(s); }
  [[nodiscard]] std::shared_ptr<const screens::PageSubject> Subject() const override { return subject; }
  [[nodiscard]] std::optional<engine::records::DesignSettingsBlock> UnitSettings() const override {
    return settings;
  }

  std::shared_ptr<const engine::records::MemberSummary> summary;
  std::shared_ptr<const screens::PageSubject> subject;
  std::optional<engine::records::DesignSettingsBlock> settings;
};

// Emptiness is a value of its own and is not derived from the document, so a test can pair an
// empty selection with a document, or a non-empty one with null.
class FakeSelection : public PageSelection {
 public:
  explicit FakeSelection(std::shared_ptr<const SelectionDocument> document, bool empty = false)
      : document_(std::move(document)), empty_(empty) {}
  [[nodiscard]] bool IsEmpty() const override { return empty_; }
  [[nodiscard]] std::shared_ptr<const SelectionDocument> Document() const override { return document_; }

 private:
  std::shared_ptr<const SelectionDocument> document_;
  bool empty_;
};

// The document code of a page: records each save, companion and end look-up and answers with
// what the test put in.
class FakeDocuments : public IPageDocuments {
 public:
  // Serves both saves and companion requests; for the latter the companion field stays null.
  struct Request {
    std::shared_ptr<const screens::PageSubject> kind;
    std::shared_ptr<screens::DesignSource> source;
    std::shared_ptr<const engine::records::ShapeModel> companion;
  };

  SavedDesign Save(const std::shared_ptr<const screens::PageSubject>& kind,
                   const std::shared_ptr<screens::DesignSource>& source, const std::shared_ptr<const engine::records::ShapeModel>& companion,
                   const services::DocumentKey&) override {
    // Recorded before the failure check, so an attempt that throws is still counted. The document
    // key is not kept.
    saves.push_back({kind, source, companion});
    if (failSave) throw std::runtime_error("store unavailable");
    // The same prepared answer is returned for each save until the test changes it.
    return nextSave;
  }
  std::shared_ptr<const engine::records::ShapeModel> MakeCompanion(const std::shared_ptr<const screens::PageSubject>& kind,
                                            const std::shared_ptr<screens::DesignSource>& source,
                                            const services::DocumentKey&) override {
    companionRequests.push_back({kind, source, nullptr});
    // Hands back the one prepared shape rather than a new one, so tests can follow it by pointer
    // into a later save.
    return companion;
  }
  // Returns the same object each time, so changes made to one default design show up in the next.
  std::shared_ptr<screens::DesignSource> CreateDefaultDesign() override { return defaultDesign; }
  MemberEndQuantities EndsOf(const std::shared_ptr<const PageSelection>& selection,
                             const std::shared_ptr<screens::DesignSource>&) override {
    // Keeps the selection but not the source, and answers with ends whatever was selected.
    endRequests.push_back(selection);
    return ends;
  }

  std::vector<Request> saves;
  SavedDesign nextSave;
  // Set to true to make the next saves throw std::runtime_error; it stays in force until it is
  // cleared.
  bool failSave = false;
  std::vector<Request> companionRequests;
  std::shared_ptr<const engine::records::ShapeModel> companion = MakeShape();
  std::vector<std::shared_ptr<const PageSelection>> endRequests;
  MemberEndQuantities ends;
  std::shared_ptr<screens::DesignSource> defaultDesign = std::make_shared<FakeSource>();
};

// A controller over a fake display, a recording editor, a fake host, a section view that builds
// empty presentations and fake document code; editor points at the editor made.
struct ControllerFixture {
  // The default display is made anew for each fixture, so read counts do not carry over between
  // tests. The factory captures this, so the fixture must stay at the address where it was built.
  explicit ControllerFixture(std::shared_ptr<FakeDisplay> shown = std::make_shared<FakeDisplay>(1, false),
                             PageControllerOptions options = {})
      : display(std::move(shown)),
        host(std::make_shared<FakeHost>()),
        controller(options, PageControllerServices{display,
                                                   [this](const PageEditorOptions& o) {
                                                     auto made = std::make_unique<RecordingEditor>();
                                                     // Copies the options the controller asked for, so a
                                                     // test can check them through editor->options.
                                                     made->options = o;
                                                     // Taken before ownership moves to the controller;
                                                     // the pointer must not be used once the controller
                                                     // has released its editor.
                                                     editor = made.get();
                                                     return made;
                                                   },
                                                   host,
                                                   [](const SectionBuildRequest&) { return SectionPresentation{}; },
                                                   documents}) {}

  std::shared_ptr<FakeDisplay> display;
  std::shared_ptr<FakeHost> host;
  // Initialised before the controller, which receives this same object; a test can change the
  // answers later and the controller sees them.
  std::shared_ptr<FakeDocuments> documents = std::make_shared<FakeDocuments>();
  RecordingEditor* editor = nullptr;
  // Declared last, so everything it is given exists before it and outlives it.
  PageController controller;
};


}  // namespace ui::navigation::testing
