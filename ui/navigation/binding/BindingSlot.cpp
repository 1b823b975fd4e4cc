// Storing a page's design under its gate and telling the page after.
#include "ui/navigation/binding/BindingSlot.h"

#include <optional>
#include <utility>

#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/screens/routing/PageHistory.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

namespace {

// A stored design as the page history records it: the design is both the entry's content and
// its key (the store hands back a new design object for every stored version), under the route's
// argument.
class StoredDesignPage final : public screens::HistoryPage {
 public:
  StoredDesignPage(screens::HistoryObject design, screens::HistoryObject argument)
      : design_(std::move(design)), argument_(std::move(argument)) {}
  [[nodiscard]] screens::HistoryObject Argument() const override { return argument_; }
  [[nodiscard]] screens::HistoryObject Content() const override { return design_; }
  [[nodiscard]] screens::HistoryObject Key() const override { return design_; }

 private:
  screens::HistoryObject design_;
  screens::HistoryObject argument_;
};

}  // namespace

IPageDocuments& BindingSlot::Documents() const {
  // The store pointer is tested at each use, not in the constructor, so a slot without one can be
  // built and fails only when an operation needs the store.
  if (!documents_) throw services::NullReferenceError("the page has no design store");
  return *documents_;
}

// The gated block changes every bound record before the first handler hears of it. The lambda
// takes everything by reference, which works because Run finishes with it before the next
// statement.
void BindingSlot::Apply(std::shared_ptr<screens::DesignSource> source) {
  auto& owner = *owner_;
  auto& presenter = owner.Presenter();
  owner.Gate().Run([&] {
    // Cleared first, so a result calculated for the previous design is not left standing beside
    // the new one.
    owner.SetPresentation(std::nullopt);
    presenter.SetSource(source);
    // Made after SetSource, from the same source, so design and companion belong together by the
    // time the gate opens.
    presenter.SetCompanion(Documents().MakeCompanion(presenter.Kind(), source, owner.DocumentKey()));
    owner.ApplyUnitContext();
    // This return leaves only the lambda. The notifications after the gate still run, so a page
    // that does not update itself still gets NotifyN and CallbackD.
    if (!owner.SelfUpdating()) return;
    const auto& selection = presenter.Selection();
    // An empty selection is passed on as null, the same as no selection, so the ends then come
    // from the design itself.
    const auto ends = Documents().EndsOf(selection && !selection->IsEmpty() ? selection : nullptr, source);
    owner.Editor().ResetForDesign(source, ends.First, ends.Second);
    const auto& units = owner.PageUnits();
    owner.SetPrimaryQuantity(numeric::Quantity(units.GetUnit(numeric::QuantityKindTags::Length), 0.0));
    owner.SetSecondaryQuantity(numeric::Quantity(units.GetUnit(numeric::QuantityKindTags::SecondaryLength), 0.0));
  });
  owner.NotifyN.Post(UpdateRequest{nullptr, presenter.Source()});
  if (owner.SelfUpdating()) {
    // Copies: a handler may replace its own callback while it runs.
    if (const auto b = owner.CallbackB()) b(nullptr);
    owner.NotifyI.Notify(false);
    owner.NotifyH.Notify(false);
    const auto f = owner.CallbackF();
    f();
    const auto e = owner.CallbackE();
    e();
  }
  const auto d = owner.CallbackD();
  d();
}

// The design is created before Apply enters the gate, so a failure while creating it leaves the
// page's present design bound.
void BindingSlot::ApplyDefaultDesign() { Apply(Documents().CreateDefaultDesign()); }

void BindingSlot::RunUnderLock() {
  using Stored = std::pair<std::shared_ptr<screens::DesignSource>, std::shared_ptr<const engine::records::ShapeModel>>;
  auto& presenter = owner_->Presenter();
  // The gated block hands its outcome out as an optional: empty means the store gave no new
  // design, and the handlers below are skipped.
  const auto stored = owner_->Gate().Run([&]() -> std::optional<Stored> {
    auto saved = Documents().Save(presenter.Kind(), presenter.Source(), presenter.Companion(), owner_->DocumentKey());
    // Noted before the move on the next line, which leaves saved.Source null.
    const bool gaveDesign = saved.Source != nullptr;
    if (saved.Source) presenter.SetSource(std::move(saved.Source));
    if (saved.Companion) presenter.SetCompanion(std::move(saved.Companion));
    // A companion returned alone has already been taken over above, but it makes no history entry
    // and tells no handler.
    if (!gaveDesign) return std::nullopt;
    if (const auto& history = owner_->History()) {
      const auto& route = owner_->Route();
      // Reads the presenter after SetSource, so the entry holds the design the store handed back,
      // not the one passed to Save.
      history->Record(StoredDesignPage(presenter.Source(), route ? route->Argument() : nullptr));
    }
    // The pair keeps its own references, so CallbackJ receives exactly what was stored even if
    // CallbackG binds another design first.
    return Stored{presenter.Source(), presenter.Companion()};
  });
  if (!stored) return;
  // Copies: a handler may replace its own callback while it runs.
  const auto g = owner_->CallbackG();
  g();
  if (const auto j = owner_->CallbackJ()) j(stored->first, stored->second);
  const auto e = owner_->CallbackE();
  e();
}

void BindingSlot::SetValue(const numeric::UnitPreferences& units) { owner_->Values().SetRoutePage(units); }

void BindingSlot::SetPair(std::optional<std::string> text, std::int32_t code) {
  owner_->Values().SetRouteArgument(engine::records::DesignSettingsBlock::TextAndCode{std::move(text), code});
}

void BindingSlot::SetInteger(std::int32_t value) { owner_->Values().SetRouteIndex(value); }

void BindingSlot::SetStoredValue(const engine::codes::MaterialRecord& material) { owner_->Values().SetMember(material); }

void BindingSlot::SetValueAndInteger(const engine::codes::PropertySet& section, std::int32_t rotation) {
  owner_->Values().SetItem(section, rotation);
}

void BindingSlot::SetSecondValue(const engine::codes::ParametricShape& shape) {
  // A shape chosen whole replaces the section, so the design is stored with it.
  owner_->Values().SetDefinition(nullptr, shape, 0, true);
}

}  // namespace ui::navigation
