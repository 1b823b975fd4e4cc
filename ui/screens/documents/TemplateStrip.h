// The template strip: the first row of the documents list, a sideways scrolling row of cards from
// which a new document is started. One SymbolTile per design template draws a design made from
// that template; one SketchTile after them draws a new project. A tap hands a new design (or
// project) to the row's callbacks; every tap makes a new one, nothing is cached.
//
// DocumentPrompt: the question asked before a document is removed, over the host's one dialog
// adapter (a confirm and a cancel button). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"
#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::ios {
class HostDialog;
}
namespace ui::symbols {
class SymbolScene;
class SymbolEditing;
}  // namespace ui::symbols

namespace ui::screens {

using DesignFactory = std::function<std::shared_ptr<engine::records::DesignInput>()>;
using ProjectFactory = std::function<std::shared_ptr<engine::records::ProjectDocument>()>;
using DesignChosen = std::function<void(std::shared_ptr<engine::records::DesignInput>)>;
using ProjectChosen = std::function<void(std::shared_ptr<engine::records::ProjectDocument>)>;

// A card of one design template: the symbol drawing of a design the template makes.
class SymbolTile : public framework::StyledControl {
 public:
  static constexpr double kSceneMetric = 44.0;
  static constexpr double kSymbolRowHeight = 30.8;
  static constexpr double kCornerRadius = 5.0;

  SymbolTile();
  ~SymbolTile() override;

  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  [[nodiscard]] const DesignFactory& ItemSource() const { return itemSource_; }
  [[nodiscard]] const std::shared_ptr<symbols::SymbolScene>& Scene() const;

  // The entry style of the current application theme (services::NullReferenceError without one).
  [[nodiscard]] static framework::ControlStyle Style();

  // Keeps the factory and draws a design it makes, in the design's own units and number format.
  void Bind(DesignFactory factory);
  void DrawBackground(geometry::IDrawingTarget& target) override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  services::DocumentKey route_;
  DesignFactory itemSource_;
  std::unique_ptr<symbols::SymbolEditing> editing_;
};

// The card of a new project: the sketch of the project its factory makes (a blank one draws only
// its card).
class SketchTile : public framework::StyledControl {
 public:
  static constexpr double kSketchInset = 22.0;

  SketchTile();

  [[nodiscard]] const ProjectFactory& Factory() const { return factory_; }
  [[nodiscard]] const std::shared_ptr<const engine::records::ProjectDocument>& Shown() const { return shown_; }

  void Bind(ProjectFactory factory);
  void DrawBackground(geometry::IDrawingTarget& target) override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  ProjectFactory factory_;
  std::shared_ptr<const engine::records::ProjectDocument> shown_;
};

// The scrolling row of cards: the template cards in table order, then the project card.
class TemplateStrip : public framework::PeerControlB {
 public:
  static constexpr double kSpacing = 2.0;
  static constexpr double kTileMargin = 2.0;

  TemplateStrip() = default;

  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  [[nodiscard]] const DesignChosen& TemplateChosen() const { return templateChosen_; }
  void SetTemplateChosen(DesignChosen callback) { templateChosen_ = std::move(callback); }
  [[nodiscard]] const ProjectChosen& BlankChosen() const { return blankChosen_; }
  void SetBlankChosen(ProjectChosen callback) { blankChosen_ = std::move(callback); }
  [[nodiscard]] const framework::Element::ElementList& Tiles() const { return tiles_; }

  [[nodiscard]] static double Spacing() { return kSpacing; }
  // The widths a card asks for in a strip of that size: (project card, template card).
  [[nodiscard]] static double SketchTileWidth(double width, double height);
  [[nodiscard]] static double SymbolTileWidth(double width, double height);

  // Builds the cards once; they are never rebuilt while the strip lives.
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;
  void OnLayout() override { LayoutChildren(); }

 private:
  void BuildTiles();
  void AttachTaps();

  services::DocumentKey route_;
  framework::Element::ElementList tiles_;
  DesignChosen templateChosen_;
  ProjectChosen blankChosen_;
};

// The list row that holds the strip, three rows of 44 high with the strip 8 points from its top
// and bottom.
class TemplateStripRow : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  static constexpr double RowHeight = 132.0;
  static constexpr double kVerticalMargin = 8.0;

  TemplateStripRow() = default;

  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  [[nodiscard]] const DesignChosen& TemplateChosen() const { return templateChosen_; }
  void SetTemplateChosen(DesignChosen callback) { templateChosen_ = std::move(callback); }
  [[nodiscard]] const ProjectChosen& BlankChosen() const { return blankChosen_; }
  void SetBlankChosen(ProjectChosen callback) { blankChosen_ = std::move(callback); }
  [[nodiscard]] const std::shared_ptr<TemplateStrip>& Strip() const { return strip_; }

  [[nodiscard]] numeric::DoubleVector Measure() const override;
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  void PassHandlers();

  services::DocumentKey route_;
  std::shared_ptr<TemplateStrip> strip_;
  DesignChosen templateChosen_;
  ProjectChosen blankChosen_;
};

// The question before a document is removed. Answers: HostDialog's codes (0 confirmed, 2 cancelled
// or dismissed).
class DocumentPrompt {
 public:
  DocumentPrompt() = default;

  // A question from the platform host's dialog: titled and confirmed with the remove caption, the
  // question as its message, and the cancel button (services::NullReferenceError without a host).
  void Prepare();
  void Attach();
  void Detach();
  [[nodiscard]] platform::AsyncTask<std::int32_t> AskAsync();
  [[nodiscard]] const std::shared_ptr<ios::HostDialog>& Prompt() const { return prompt_; }

 private:
  [[nodiscard]] ios::HostDialog& Require() const;

  std::shared_ptr<ios::HostDialog> prompt_;
};

}  // namespace ui::screens
