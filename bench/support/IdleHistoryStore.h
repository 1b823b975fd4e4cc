// A history store that opens nothing, knows no parents and keeps no activation: for the
// benchmarks whose navigation host never moves through its history.
#pragma once

#include <optional>

#include "ui/screens/routing/PageHistory.h"

namespace benchsupport {

class IdleHistoryStore final : public ui::screens::IHistoryStore {
 public:
  ui::screens::OpenedRoute Open(const services::DocumentKey&, const ui::screens::HistoryObject&,
                                const ui::screens::HistoryObject&) override {
    return {};
  }
  std::optional<ui::screens::HistoryEntry> FindParent(const services::DocumentKey&, const ui::screens::HistoryObject&,
                                                      const ui::screens::HistoryObject&,
                                                      const ui::screens::HistoryObject&) override {
    return std::nullopt;
  }
  void Activate(const services::DocumentKey&, const ui::screens::HistoryObject&, const ui::screens::HistoryObject&,
                const ui::screens::HistoryObject&) override {}
};

}  // namespace benchsupport
