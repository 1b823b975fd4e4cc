// SketchPreviewControl: the grid preview of a frame and the pick-and-merge of a project file.
#include "ui/sketch/pages/SketchPreviewControl.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/project/documents/DocumentServices.h"
#include "engine/records/DocumentPackage.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/periphery/OpenFileDialog.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::sketch {

namespace {

std::shared_ptr<symbols::AppTheme> CurrentAppTheme() {
  auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the sketch preview needs the application theme");
  return theme;
}

// The problems of a refused import, one line each.
std::string ProblemText(const engine::project::ImportResult& result) {
  // A refusal that lists no problems still needs a reason, since the caller puts this text
  // straight into its error message.
  if (result.Problems.empty()) return "the file holds no design or project document";
  std::string text;
  for (const auto& problem : result.Problems) {
    // The separator goes in before all but the first problem. A problem with path "a" and message
    // "x", followed by one with no path and message "y", gives "a: x; y".
    if (!text.empty()) text += "; ";
    text += problem.Path.empty() ? problem.Message : problem.Path + ": " + problem.Message;
  }
  return text;
}

}  // namespace

framework::ControlStyle SketchPreviewControl::EntryStyle() { return CurrentAppTheme()->CreateEntryStyle(); }

void SketchPreviewControl::SetSource(GeometrySource source) {
  if (!source) throw std::invalid_argument("the sketch preview needs a geometry source");
  // The source is stored before it is called, so if it throws, the new source stays while
  // geometry_ keeps its earlier value. The geometry is a snapshot: later changes behind the source
  // show after another SetSource.
  source_ = std::move(source);
  geometry_ = source_();
}

void SketchPreviewControl::DrawContent(geometry::IDrawingTarget& target) {
  const auto theme = CurrentAppTheme();
  const geometry::Box2D bounds = Bounds();
  const framework::Margins& padding = Padding();
  // The bounds give their size alone and the box starts from (0, 0), so the drawing is in the
  // control's own coordinates. With bounds of 120 by 80 and a padding of 4 on all sides, the box
  // begins at (6, 6) and measures 108 by 68.
  const geometry::Box2D box = geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height())
                                  .DeflateByMargins(padding.Top, padding.Bottom, padding.Left, padding.Right)
                                  .Deflate(kBoxInset);
  geometry::ColorRgba fill = theme->AccentMid();
  // The highlight colour also holds while ReleaseHighlight is set, after the press itself has
  // ended. The fixed colour stands in when the entry style's accent has no second colour.
  if (IsPressed() || ReleaseHighlight()) fill = EntryStyle().Accent.Second.value_or(geometry::ColorRgba(0, 255, 255, 255));
  const geometry::SolidBrush brush(fill);
  geometry::DrawingTargetExtensions::DrawBox(target, &brush, box, kBoxCorner);

  const numeric::TransformMatrix fit = SketchLayout::FitTransform(SketchLayout::Bounds(geometry_), box);
  SketchModel model;
  // The model holds its project by shared pointer, so the whole geometry is copied on each draw;
  // the model and its copy are local to this call.
  model.Project = std::make_shared<const engine::records::ProjectDocument>(geometry_);
  SketchParts::DrawGrid(target, model, fit, box, theme->CreateMutedEntryStyle().TextSecondary.Main, 0.0);
}

engine::project::ImportResult SketchPreviewControl::MergePicked(const services::DocumentKey& key,
                                                                const std::vector<std::uint8_t>& content) {
  // The limit is 4 x 4 MiB = 16 MiB: 16,777,216 bytes pass and one more is refused. The shift by
  // 20 turns the limit back into the 16 shown in the message.
  if (content.size() > kMaxPickedBytes) {
    throw std::runtime_error("the file is larger than " + std::to_string(kMaxPickedBytes >> 20) +
                             " MiB, more than any project document holds");
  }
  // The view borrows the bytes without copying them, so content has to stay alive and unchanged
  // until Synchronise returns.
  const std::string_view data(reinterpret_cast<const char*>(content.data()), content.size());
  engine::project::ImportResult result = engine::project::DocumentServices::Synchronise(key, data);
  // A refused import comes back as an ordinary result with Imported unset; turning it into an
  // exception lets the picking task fail with the listed problems.
  if (!result.Imported) throw std::runtime_error("the file was not merged: " + ProblemText(result));
  return result;
}

platform::AsyncTask<MergeResult> SketchPreviewControl::PickAndMergeDocumentAsync(ios::IosPlatformHost& host,
                                                                                 const services::DocumentKey& key) {
  try {
    const std::string title =
        util::LocalizedText::GetText(util::TextRegistry::Default().GetOrEmpty(std::to_string(kPickTitleKey)));
    return host.OpenFileDialog(title, {std::string(kPickTypeKey)})
        .Then([key](const platform::AsyncTask<std::optional<ios::PickedFile>>& picked) {
          const std::optional<ios::PickedFile> file = picked.Result();
          if (!file) return MergeResult{};
          return MergeResult{file->Name, file->Title, MergePicked(key, file->Content)};
        });
  } catch (...) {
    // This covers what throws before a task is returned, such as the title lookup, so the caller
    // meets such failures in the task as well.
    return platform::AsyncTask<MergeResult>::FromFailure(std::current_exception());
  }
}

}  // namespace ui::sketch
