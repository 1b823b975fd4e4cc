// SectionListView: the scrolling list of catalogue sections on the section browser. Its rows are
// SectionRows; binding a row fills it on the main thread and hands the section to a worker, which
// asks the utilisation provider how much of its capacity the section would use; the answer is
// applied back on the main thread, and only to a row still showing that binding.
//
// Every member runs on the main thread; the utilisation provider runs on the task pool's workers
// and must be safe there. The worker is given the section, never the row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/FontSpec.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/framework/controls/ListElement.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/catalogue/SectionRow.h"

namespace ui::screens {

class SectionBrowserState;

// One listed section: the text it is found and grouped by, its catalogue (the kind key) and the
// section.
struct SectionListEntry {
  std::string Description;
  std::string KindKey;
  SectionItem Section;
};

class SectionListView : public framework::ListElement<std::string, SectionItem> {
 public:
  using UtilisationProviderCallback = std::function<SectionUtilisation(const SectionItem& section)>;

  // The number format and units of the current application settings and the theme's default
  // control style, whose background the list takes. services::NullReferenceError without a
  // current theme.
  SectionListView();

  [[nodiscard]] const services::TextRecord& NumberFormat() const { return numberFormat_; }
  void SetNumberFormat(services::TextRecord format) { numberFormat_ = std::move(format); }
  [[nodiscard]] const numeric::UnitPreferences& Units() const { return units_; }
  void SetUnits(numeric::UnitPreferences units) { units_ = std::move(units); }
  [[nodiscard]] const std::shared_ptr<SectionBrowserState>& State() const { return state_; }
  void SetState(std::shared_ptr<SectionBrowserState> state) { state_ = std::move(state); }
  [[nodiscard]] const std::string& CurrentFamily() const { return currentFamily_; }
  void SetCurrentFamily(std::string family) { currentFamily_ = std::move(family); }
  // Absent: no utilisation (the rows get a not-computed one and still draw their outline).
  [[nodiscard]] const UtilisationProviderCallback& UtilisationProvider() const { return provider_; }
  void SetUtilisationProvider(UtilisationProviderCallback provider) { provider_ = std::move(provider); }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(framework::ControlStyle style) { style_ = std::move(style); }
  [[nodiscard]] const geometry::FontSpec& RowFont() const { return rowFont_; }
  void SetRowFont(geometry::FontSpec font) { rowFont_ = std::move(font); }

  // The header, row factory and binding callbacks; DetachCallbacks clears the factory and the
  // binding. The list attaches them when it is attached and detaches them with it.
  void AttachCallbacks();
  void DetachCallbacks();

  // Fills the row (a SectionRow; other cells are left alone) with the state's chosen property and
  // queues its utilisation; true when the section is the state's selected one.
  bool BindRow(const std::shared_ptr<framework::PeerControlA>& cell, const SectionItem& section, std::int32_t index);
  // A header that shows the text in RowFont and the style's secondary colour.
  [[nodiscard]] std::shared_ptr<framework::Element> CreateHeader(const std::string& text) const;

  // The entries of the sections, in order.
  [[nodiscard]] static std::vector<SectionListEntry> ToEntries(const std::vector<SectionItem>& sections);

  // The main-thread half of the utilisation step: sets the utilisation when the row still shows
  // the binding of the token, else drops it. Fails when called off the main thread.
  static void ApplyUtilisation(const std::shared_ptr<SectionRow>& row, SectionRow::BindToken token,
                               const SectionItem& section, const SectionUtilisation& utilisation);

  void OnAttached() override;
  void OnDetached() override;

 private:
  void QueueUtilisation(const std::shared_ptr<SectionRow>& row, const SectionItem& section) const;

  services::TextRecord numberFormat_;
  numeric::UnitPreferences units_;
  std::shared_ptr<SectionBrowserState> state_;
  std::string currentFamily_;
  UtilisationProviderCallback provider_;
  framework::ControlStyle style_;
  geometry::FontSpec rowFont_;
};

}  // namespace ui::screens
