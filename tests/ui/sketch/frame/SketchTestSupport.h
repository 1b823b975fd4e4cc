// What the sketch tests draw with: the application theme over a display whose style and device
// kind a test chooses, hand-made frame models in metres, the unit context of their texts, and a
// recorder that also logs the drawing calls in page coordinates (after the target's transform),
// so that positions can be checked exactly while the document is still written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ProjectDocument.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "tests/ui/symbols/scene/SceneSections.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/sketch/frame/SketchState.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace sketchtest {

using engine::records::SketchNode;
using geometry::ColorRgba;
using geometry::Vector2D;

// Publishes an application theme for the life of the object: light or dark, on a phone (the
// grid's compact counts) or a tablet in portrait (the full counts).
class SketchTheme {
 public:
  explicit SketchTheme(bool dark = false, std::int32_t kind = ui::framework::DisplayEnvironment::kTablet) {
    geometry::CharacterWidthTable::InstallBuiltInTables();
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
    environment_ = std::make_shared<testsupport::FakeDisplayEnvironment>(dark, kind,
                                                                         ui::framework::DisplaySize{768, 1024});
    auto theme = std::make_shared<ui::symbols::AppTheme>(environment_);
    ui::framework::Theme::SetCurrent(theme);
    ui::symbols::AppTheme::SetCurrent(theme);
  }
  SketchTheme(const SketchTheme&) = delete;
  SketchTheme& operator=(const SketchTheme&) = delete;
  ~SketchTheme() {
    ui::framework::Theme::SetCurrent(nullptr);
    ui::symbols::AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  [[nodiscard]] testsupport::FakeDisplayEnvironment& Environment() const { return *environment_; }

 private:
  std::shared_ptr<testsupport::FakeDisplayEnvironment> environment_;
};

// The platform-free graphics service, which the section figures measure with.
using scenetest::GraphicsScope;

// The beams of the closed-form checks: steel (E = 200 GPa) of second moment I = 8.0e-5 m^4.
constexpr double kSteelE = 200e9;
constexpr double kBeamI = 8.0e-5;

inline numeric::Quantity Metres(double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, v); }
inline numeric::Quantity Kn(double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Kilonewton().Key, v); }
inline numeric::Quantity KnM(double v) {
  return numeric::Quantity::Of(numeric::UnitDefinitions::KilonewtonMetre().Key, v);
}

// A node at (x, y) metres with its fixed freedoms (x, y, rotation).
inline SketchNode Node(std::string id, double x, double y, bool fixX = false, bool fixY = false,
                       bool fixRotation = false) {
  SketchNode node;
  node.Id = std::move(id);
  node.Position.X = Metres(x);
  node.Position.Y = Metres(y);
  node.Flag1 = fixX;
  node.Flag2 = fixY;
  node.Flag3 = fixRotation;
  return node;
}

inline engine::records::SketchMember Member(std::string id, std::string start, std::string end) {
  engine::records::SketchMember member;
  member.Id = std::move(id);
  member.StartNodeId = std::move(start);
  member.EndNodeId = std::move(end);
  return member;
}

// A project of these nodes and members whose user shows lengths in `lengthUnit` (metres when
// absent), forces in kN and moments in kN·m, with a number format of five significant digits.
inline ui::sketch::SketchModel Model(std::vector<SketchNode> nodes,
                                     std::vector<engine::records::SketchMember> members = {},
                                     std::optional<numeric::UnitKey> lengthUnit = std::nullopt) {
  auto project = std::make_shared<engine::records::ProjectDocument>();
  project->Nodes = std::make_shared<const std::vector<SketchNode>>(std::move(nodes));
  project->Members = std::make_shared<const std::vector<engine::records::SketchMember>>(std::move(members));
  project->Settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
  if (lengthUnit) project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Length), *lengthUnit);
  project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Force),
                                   numeric::UnitDefinitions::Kilonewton().Key);
  project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Moment),
                                   numeric::UnitDefinitions::KilonewtonMetre().Key);
  project->Settings.Text = "Standard";
  project->Settings.Code = 5;
  ui::sketch::SketchModel model;
  model.Project = std::move(project);
  return model;
}

// The scene tests' I-section as a shape model.
inline std::shared_ptr<const engine::records::ShapeModel> IBeamShapeModel() {
  return engine::checks::ShapeModels::Create(scenetest::IBeamShape());
}

// The model with every member designed on that I-section turned by `angleDegrees`.
inline ui::sketch::SketchModel WithIBeams(ui::sketch::SketchModel model, double angleDegrees = 0.0) {
  const auto shape = IBeamShapeModel();
  auto designs = std::make_shared<std::vector<engine::records::DesignWithShape>>();
  for (std::size_t i = 0; i < model.Project->Members->size(); ++i) {
    auto summary = std::make_shared<engine::records::MemberSummary>();
    summary->Section = engine::records::SectionChoice{};
    summary->Section->RotationAngle = angleDegrees;
    auto design = std::make_shared<engine::records::DesignInput>();
    design->Summary = std::move(summary);
    designs->push_back(engine::records::DesignWithShape::Create(std::move(design), shape));
  }
  model.Items = std::move(designs);
  return model;
}

// The unit context the screens make of the project's settings: its unit choices and number format.
inline ui::sketch::UnitContext UnitsOf(const ui::sketch::SketchModel& model) {
  ui::sketch::UnitContext units;
  units.Units = numeric::UnitPreferences::FromMap(model.Project->Settings.Units);
  units.FormatText = model.Project->Settings.Text.value_or("");
  units.SignificantDigits = model.Project->Settings.Code.value_or(0);
  return units;
}

// The transform of `f` view units per metre with the model origin at view (ox, oy), y up.
inline numeric::TransformMatrix ScaleAt(double f, double ox, double oy) {
  numeric::TransformMatrix m = numeric::TransformMatrix::Identity();
  m.SetM11(f);
  m.SetM22(-f);
  m.SetM41(ox);
  m.SetM42(oy);
  return m;
}

// One logged drawing call, its points in page coordinates.
struct Call {
  std::string Op;  // line, fill-box, stroke-box, fill-disc, stroke-disc, arc, figure, path, stroke, text
  std::vector<Vector2D> Points;
  ColorRgba Colour;
  double Width = 0.0;
  bool Dashed = false;
  double Radius = 0.0;
  double Start = 0.0;
  double Sweep = 0.0;
  std::string Text;
  // The page direction of the text's x axis (1, 0 unturned).
  Vector2D Along{1.0, 0.0};
};

class SketchProbe : public geometry::DrawingRecorder {
 public:
  SketchProbe(double width = 400.0, double height = 600.0) : DrawingRecorder(width, height) {}
  std::vector<Call> Calls;

  [[nodiscard]] std::vector<Call> Of(std::string_view op) const {
    std::vector<Call> out;
    for (const Call& c : Calls) {
      if (c.Op == op) out.push_back(c);
    }
    return out;
  }

  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    Log("line", pen, nullptr, {Page(x1, y1), Page(x2, y2)});
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  void FillRoundedRectangle(const geometry::Brush* brush, double x, double y, double w, double h, double r) override {
    Log("fill-box", nullptr, brush, {Page(x, y), Page(x + w, y + h)});
    Calls.back().Radius = r;
    DrawingRecorder::FillRoundedRectangle(brush, x, y, w, h, r);
  }
  void DrawRoundedRectangle(const geometry::Pen* pen, double x, double y, double w, double h, double r) override {
    Log("stroke-box", pen, nullptr, {Page(x, y), Page(x + w, y + h)});
    Calls.back().Radius = r;
    DrawingRecorder::DrawRoundedRectangle(pen, x, y, w, h, r);
  }
  void FillEllipse(const geometry::Brush* brush, double x, double y, double w, double h) override {
    Log("fill-disc", nullptr, brush, {Page(x, y), Page(x + w, y + h)});
    DrawingRecorder::FillEllipse(brush, x, y, w, h);
  }
  void DrawEllipse(const geometry::Pen* pen, double x, double y, double w, double h) override {
    Log("stroke-disc", pen, nullptr, {Page(x, y), Page(x + w, y + h)});
    DrawingRecorder::DrawEllipse(pen, x, y, w, h);
  }
  void DrawArc(const geometry::Pen* pen, double x, double y, double r, double start, double sweep,
               geometry::ArcDirection direction) override {
    Log("arc", pen, nullptr, {Page(x, y)});
    Calls.back().Radius = r;
    Calls.back().Start = start;
    Calls.back().Sweep = sweep;
    DrawingRecorder::DrawArc(pen, x, y, r, start, sweep, direction);
  }
  void DrawFigure(const geometry::Pen* pen, std::span<const Vector2D> points) override {
    std::vector<Vector2D> page;
    for (const Vector2D& p : points) page.push_back(Page(p.X, p.Y));
    Log("figure", pen, nullptr, std::move(page));
    DrawingRecorder::DrawFigure(pen, points);
  }
  void DrawPath(const geometry::Pen* pen, const geometry::PathGeometry& path) override {
    Log("path", pen, nullptr, PagePoints(path));
    DrawingRecorder::DrawPath(pen, path);
  }
  void FillPath(const geometry::Brush* brush, const geometry::PathGeometry& path) override {
    Log("fill-path", nullptr, brush, PagePoints(path));
    DrawingRecorder::FillPath(brush, path);
  }
  // Logged with the brush's colour and the pen's width.
  void FillAndDrawPath(const geometry::Brush* brush, const geometry::Pen* pen,
                       const geometry::PathGeometry& path) override {
    Log("fill-path", nullptr, brush, PagePoints(path));
    Calls.back().Width = pen != nullptr ? pen->Width() : 0.0;
    DrawingRecorder::FillAndDrawPath(brush, pen, path);
  }
  void StrokePending(const geometry::Pen* pen) override {
    Log("stroke", pen, nullptr, {});
    DrawingRecorder::StrokePending(pen);
  }
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override {
    Log("text", nullptr, brush, {Page(x, y)});
    Calls.back().Text = std::string(text);
    const Vector2D origin = Page(0.0, 0.0);
    const Vector2D unit = Page(1.0, 0.0);
    Calls.back().Along = {unit.X - origin.X, unit.Y - origin.Y};
    DrawingRecorder::DrawText(text, font, brush, x, y);
  }

 private:
  [[nodiscard]] std::vector<Vector2D> PagePoints(const geometry::PathGeometry& path) const {
    std::vector<Vector2D> page;
    if (const auto* figures = dynamic_cast<const geometry::DrawingPath*>(&path)) {
      for (const Vector2D& p : figures->Points()) page.push_back(Page(p.X, p.Y));
    } else if (const auto* coordinates = dynamic_cast<const geometry::CoordinatePath*>(&path)) {
      for (std::size_t i = 0; i < coordinates->Xs().size(); ++i) {
        page.push_back(Page(coordinates->Xs()[i], coordinates->Ys()[i]));
      }
    }
    return page;
  }
  [[nodiscard]] Vector2D Page(double x, double y) const {
    const numeric::TransformMatrix m = Transform();
    return {m.M41() + (x * m.M11() + y * m.M21()), m.M42() + (x * m.M12() + y * m.M22())};
  }
  void Log(std::string op, const geometry::Pen* pen, const geometry::Brush* brush, std::vector<Vector2D> points) {
    Call call;
    call.Op = std::move(op);
    call.Points = std::move(points);
    if (pen != nullptr) {
      call.Colour = pen->Color();
      call.Width = pen->Width();
      call.Dashed = pen->DashStyle() == geometry::Pen::kDashed;
    } else if (const auto* solid = dynamic_cast<const geometry::SolidBrush*>(brush)) {
      call.Colour = solid->Color();
    }
    Calls.push_back(std::move(call));
  }
};

}  // namespace sketchtest
