// SketchPreviewControl: the small control of a document list that shows a frame's grid sketch on
// a filled, rounded box, and the pick-and-merge of a project file into the store's documents.
//
// A picked file comes from outside the application: it is refused above a size limit before it
// is read, read and checked whole before anything is written (ProjectDocuments::ImportBundle),
// and merged whole or not at all: a failure at any point leaves the store's documents as they
// were and fails the task with the reason.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/ProjectDocument.h"
#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::ios {
class IosPlatformHost;
}

namespace ui::sketch {

// What a pick-and-merge gave: the picked file's name and title, and the import that merged it.
// All absent when the user picked nothing.
struct MergeResult {
  std::optional<std::string> Name;
  std::optional<std::string> Title;
  std::optional<engine::project::ImportResult> Import;
};

// Two plain value types of three doubles, kept beside the control.
struct DoubleTripleA {
  double First = 0.0;
  double Second = 0.0;
  double Third = 0.0;
  friend bool operator==(const DoubleTripleA&, const DoubleTripleA&) = default;
};
struct DoubleTripleB {
  double First = 0.0;
  double Second = 0.0;
  double Third = 0.0;
  friend bool operator==(const DoubleTripleB&, const DoubleTripleB&) = default;
};

class SketchPreviewControl : public framework::StyledControl {
 public:
  using GeometrySource = std::function<engine::records::ProjectDocument()>;

  // The largest project document the application writes: a project of 1,000 members, each with
  // its design of about 4 kB and its sketch entries, comes to about 4 MiB of JSON.
  static constexpr std::uint64_t kLargestProjectBytes = std::uint64_t{4} << 20;
  // A picked file above this is refused unread.
  static constexpr std::uint64_t kMaxPickedBytes = 4 * kLargestProjectBytes;
  // The inset of the drawn box inside the content box and its corner.
  static constexpr double kBoxInset = 2.0;
  static constexpr double kBoxCorner = 5.0;
  // The registry key of the picker's title and the document type it offers.
  static constexpr std::int32_t kPickTitleKey = 10;
  static constexpr std::string_view kPickTypeKey = "json";

  // The current theme's entry style (services::NullReferenceError without a theme).
  [[nodiscard]] static framework::ControlStyle EntryStyle();

  // Stores the source, then calls it once and keeps its geometry. std::invalid_argument for an
  // empty source.
  void SetSource(GeometrySource source);
  [[nodiscard]] const GeometrySource& Source() const { return source_; }
  [[nodiscard]] const engine::records::ProjectDocument& Geometry() const { return geometry_; }

  // Lets the user pick a project file through the platform's document picker and merges it into
  // the store's imported projects under the key. Completes with the empty result when nothing was
  // picked; with the file's name and title and the import when the merge succeeded; fails with the
  // reason (too large, unreadable, refused by the import's checks, a failed write) otherwise,
  // the store's documents left as they were.
  [[nodiscard]] static platform::AsyncTask<MergeResult> PickAndMergeDocumentAsync(ios::IosPlatformHost& host,
                                                                                const services::DocumentKey& key);
  // The merge of one picked file's bytes, as PickAndMergeDocumentAsync runs it after the pick:
  // the import's result, or std::runtime_error with the reason.
  [[nodiscard]] static engine::project::ImportResult MergePicked(const services::DocumentKey& key,
                                                                 const std::vector<std::uint8_t>& content);

 protected:
  // The content box (the bounds less the padding, less 2) filled in the state's colour with
  // corner 5, and the geometry's grid fitted into it in the muted entry style's secondary text
  // colour.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  GeometrySource source_;
  engine::records::ProjectDocument geometry_;
};

}  // namespace ui::sketch
