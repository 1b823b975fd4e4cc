// A self-updating controller bound to a real design input whose binder steps all write into one
// call log: the design's writes (each asserting that it runs with the gate held), the store, the
// section build of the update (noting whether the section extent was refreshed before it), the
// panels' refreshes and, once the clock has advanced, NotifyI.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/DesignParameters.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PanelRefresh.h"

namespace ui::navigation::testing {

// A design input that logs every write through the design source and fails the test when a
// write runs outside the gate.
class GatedDesign : public BoundDesign {
 public:
  // Gate and log are borrowed and must outlive the design. The two records are assigned to the
  // fields directly, so construction neither logs nor needs the gate, and readers find empty
  // records instead of null.
  GatedDesign(const services::SemaphoreGate& gate, std::vector<std::string>& log) : gate_(&gate), log_(&log) {
    Summary = std::make_shared<engine::records::MemberSummary>();
    Parameters = std::make_shared<engine::records::DesignParameters>();
  }

  // Like the other setters here, it checks the gate and logs before it passes the value on, so the
  // log shows the order in which writes began.
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) override {
    Write("summary");
    BoundDesign::SetMemberSummary(std::move(summary));
  }
  void SetExtentInput(std::optional<numeric::Quantity> length) override {
    Write("length");
    BoundDesign::SetExtentInput(std::move(length));
  }
  void SetAngleInput(std::optional<numeric::Quantity> angle) override {
    Write("angle");
    BoundDesign::SetAngleInput(std::move(angle));
  }
  void SetOption(bool option) override {
    Write("option");
    BoundDesign::SetOption(option);
  }
  // Unlike its neighbours this setter keeps the value here and does not call BoundDesign, so tests
  // read it from modelOption.
  void SetModelOption(std::int32_t value) override {
    Write("model option");
    modelOption = value;
  }
  void SetMemberModel(std::shared_ptr<const engine::records::MemberModel> model) override {
    Write("model");
    BoundDesign::SetMemberModel(std::move(model));
  }
  void SetDesignParameters(std::shared_ptr<const engine::records::DesignParameters> parameters) override {
    Write("parameters");
    BoundDesign::SetDesignParameters(std::move(parameters));
  }
  void SetText1(std::optional<std::string> text) override {
    Write("text1");
    BoundDesign::SetText1(std::move(text));
  }
  void SetText2(std::optional<std::string> text) override {
    Write("text2");
    BoundDesign::SetText2(std::move(text));
  }
  void SetText3(std::optional<std::string> text) override {
    Write("text3");
    BoundDesign::SetText3(std::move(text));
  }

  // Appears in the log as "write route", the text an expected sequence has to use.
  void SetUnitSettings(std::optional<engine::records::DesignSettingsBlock> settings) override {
    Write("route");
    BoundDesign::SetUnitSettings(std::move(settings));
  }
  // The element lists are read only to be emptied.
  [[nodiscard]] std::shared_ptr<engine::records::PointLoadSet> GetElements1() const override {
    // These getters count as writes: a read without the gate fails the test, and reading all three
    // lists adds "write lists" three times. A test that inspects the lists through them adds
    // entries too.
    Write("lists");
    return BoundDesign::GetElements1();
  }
  [[nodiscard]] std::shared_ptr<engine::records::DistributedLoadSet> GetElements2() const override {
    Write("lists");
    return BoundDesign::GetElements2();
  }
  [[nodiscard]] std::shared_ptr<engine::records::NodeSet> GetElements3() const override {
    Write("lists");
    return BoundDesign::GetElements3();
  }

  // Empty until the first write, so a written 0 differs from no write at all.
  std::optional<std::int32_t> modelOption;

 private:
  // Const because the list getters are const; the log is reached through a pointer and can still
  // grow. A failed check does not stop the test, and the entry is added either way, so the
  // sequence stays complete.
  void Write(const char* what) const {
    EXPECT_TRUE(gate_->HeldByCurrentThread()) << what << " written outside the gate";
    log_->push_back(std::string("write ") + what);
  }

  const services::SemaphoreGate* gate_;
  std::vector<std::string>* log_;
};

// Puts the save into the shared log so its place among the design writes can be checked.
class LoggingDocuments : public FakeDocuments {
 public:
  explicit LoggingDocuments(std::vector<std::string>& log) : log_(&log) {}
  SavedDesign Save(const std::shared_ptr<const screens::PageSubject>& kind,
                   const std::shared_ptr<screens::DesignSource>& source, const std::shared_ptr<const engine::records::ShapeModel>& companion,
                   const services::DocumentKey& key) override {
    // Logged before the base call, so a save that is set to fail and throws still leaves its
    // "store" entry.
    log_->push_back("store");
    return FakeDocuments::Save(kind, source, companion, key);
  }

 private:
  std::vector<std::string>* log_;
};

// The panels fail the test when they are refreshed with the gate still held.
class LoggingInputPanel : public IInputPanel {
 public:
  LoggingInputPanel(const services::SemaphoreGate& gate, std::vector<std::string>& log) : gate_(&gate), log_(&log) {}
  void Refresh() override {
    // The reverse of the design's check: a refresh belongs after the gate has been released.
    EXPECT_FALSE(gate_->HeldByCurrentThread()) << "panel refreshed inside the gate";
    log_->push_back("panel");
  }

 private:
  const services::SemaphoreGate* gate_;
  std::vector<std::string>* log_;
};

// Logs the same word as the input panel, so the log alone does not tell the two apart; subjects
// shows which sources this panel was given.
class LoggingSourcePanel : public ISourcePanel {
 public:
  LoggingSourcePanel(const services::SemaphoreGate& gate, std::vector<std::string>& log) : gate_(&gate), log_(&log) {}
  void Refresh(const std::shared_ptr<screens::DesignSource>& source) override {
    EXPECT_FALSE(gate_->HeldByCurrentThread()) << "panel refreshed inside the gate";
    log_->push_back("panel");
    subjects.push_back(source);
  }
  std::vector<std::shared_ptr<screens::DesignSource>> subjects;

 private:
  const services::SemaphoreGate* gate_;
  std::vector<std::string>* log_;
};

// Logs the content closed over the page.
class ContentLoggingHost : public FakeHost {
 public:
  explicit ContentLoggingHost(std::vector<std::string>& log) : log_(&log) {}
  void CloseContent() override {
    // Goes into the shared log, while the base class adds "close" to its own separate list.
    log_->push_back("close content");
    FakeHost::CloseContent();
  }

 private:
  std::vector<std::string>* log_;
};

// Member order matters. The runtime scope, log, documents and host come before the controller that
// uses them, and the design and panels come after it because they need its gate. Destruction runs
// in reverse, so the controller goes while the log and the clock still exist.
struct BinderFixture {
  BinderFixture()
      : controller(PageControllerOptions{false, false, 0, true},
                   PageControllerServices{std::make_shared<FakeDisplay>(1, false),
                                          [this](const PageEditorOptions&) {
                                            auto made = std::make_unique<RecordingEditor>();
                                            // The controller owns the editor; this pointer is an
                                            // observer and is valid only while the controller
                                            // keeps it.
                                            editor = made.get();
                                            return made;
                                          },
                                          host,
                                          [this](const SectionBuildRequest&) {
                                            // Looks at the extent at the moment of the build.
                                            // Since Reset clears it, "extent, schedule" proves
                                            // that this update set the extent first, and plain
                                            // "schedule" that it did not.
                                            log.push_back(controller.ResultState().SectionExtent ? "extent, schedule"
                                                                                                 : "schedule");
                                            return SectionPresentation{};
                                          },
                                          documents}) {
    design = std::make_shared<GatedDesign>(controller.Gate(), log);
    // Runs under the gate because GatedDesign fails the test on a write or list read made without
    // it.
    controller.Gate().Run([&] { controller.Presenter().SetSource(design); });
    controller.NotifyI.SetHandler([this](const ChannelValue&) { log.push_back("NotifyI"); });
    // Needs the editor pointer, so the controller's constructor must already have called the
    // factory above.
    editor->onRebuildScene = [this] { log.push_back("rebuild scene"); };
  }

  // Clears the log and the section extent, so a step shows as done only when this call did it.
  void Reset() {
    // Saved requests, panel subjects and modelOption are kept, so a test that counts them has to
    // allow for earlier calls.
    log.clear();
    controller.Gate().Run([&] { controller.SetSectionExtent(std::nullopt); });
  }
  // Moves virtual time on by 1000 ms without waiting, so notifications due within that span are
  // delivered and logged.
  void FlushChannels() { clock.AdvanceBy(std::chrono::milliseconds(1000)); }

  platform::VirtualClock clock;
  // Directs both pool and main-thread work to the virtual clock. It stands before the controller
  // so that it is in force when the controller is built.
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  std::vector<std::string> log;
  std::shared_ptr<LoggingDocuments> documents = std::make_shared<LoggingDocuments>(log);
  std::shared_ptr<ContentLoggingHost> host = std::make_shared<ContentLoggingHost>(log);
  // Set to null before the controller is built. Declared after it, this initializer would wipe the
  // pointer that the factory stored.
  RecordingEditor* editor = nullptr;
  PageController controller;
  std::shared_ptr<GatedDesign> design;
  LoggingInputPanel inputPanel{controller.Gate(), log};
  LoggingSourcePanel sourcePanel{controller.Gate(), log};
};

}  // namespace ui::navigation::testing
