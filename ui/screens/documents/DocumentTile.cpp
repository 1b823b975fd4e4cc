// The document tile: loading a stored design or project, the texts it shows and its drawing.
#include "ui/screens/documents/DocumentTile.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "engine/records/EditorModel.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/documents/DesignPreview.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/DateTimeText.h"
#include "util/base/GuidText.h"
#include "util/base/TextTrim.h"
#include "util/base/Utf8.h"
#include "util/core/DateWithOffset.h"

namespace ui::screens {

namespace {

using engine::records::DocumentKinds;

}  // namespace

// Both this and the destructor are defined here because the header only forward-declares
// SymbolEditing, and the unique_ptr needs the complete type to destroy it. The editing object made
// here lives as long as the tile and is filled again for each design shown.
DocumentTile::DocumentTile() : editing_(preview::MakeDesignPreview(kSceneMetric)) {}

DocumentTile::~DocumentTile() = default;

const std::shared_ptr<symbols::SymbolScene>& DocumentTile::Scene() const { return editing_->Scene(); }

// The theme is read anew on each call and nothing is cached, so the next draw after a theme change
// already uses the new colours.
framework::ControlStyle DocumentTile::Style() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the document tile needs a current theme");
  return theme->DefaultStyle();
}

numeric::DoubleVector DocumentTile::Measure() const { return numeric::DoubleVector::CreateXY(0.0, kHeight); }

// --- Texts ---

std::string DocumentTile::Truncate(std::string_view text, std::size_t n) {
  // The length is counted after trimming, so outer blanks never cause a cut. With n = 3, "ab cdef"
  // is cut to "ab ", trimmed to "ab" and returned as "ab…". The ellipsis comes on top of n, so a
  // result can have n + 1 characters.
  const std::string_view trimmed = util::TrimWhiteSpace(text);
  const std::u32string points = util::Utf8::ToCodePoints(trimmed);
  if (points.size() <= n) return std::string(trimmed);
  std::string kept;
  for (std::size_t i = 0; i < n; ++i) util::Utf8::Append(kept, points[i]);
  std::string result(util::TrimWhiteSpace(kept));
  result += kEllipsis;
  return result;
}

bool DocumentTile::IsAcceptedKey(std::string_view key) {
  // The length is compared first, so a key of any other length is refused without being decoded.
  return key.size() == util::GuidText::kShortIdLength && util::GuidText::TryFromShortId(key).has_value();
}

std::string DocumentTile::LocalDateText(std::int64_t unixMs) {
  try {
    const util::DateWithOffset local = util::DateWithOffset::Local(util::DateTimeText::FromUnixMs(unixMs));
    // The offset is added to the UTC time to get the local reading, which can move the date: 23:30
    // UTC with an offset of 7200 seconds reads 01:30 on the next day.
    const util::DateTime reading =
        local.Utc + std::chrono::duration_cast<util::Ticks>(std::chrono::seconds(local.OffsetSeconds));
    // The date and the time to the minute: the log stamp's text without the seconds.
    return util::DateTimeText::Format(reading).substr(0, 16);
  } catch (const std::out_of_range&) {
    // An unusable stamp costs the tile only its date; the document itself is still shown.
    return std::string();
  }
}

// --- Loading ---

void DocumentTile::ClearShown() {
  // The loaded scene and project view are left in place. Drawing goes by shownKind_, so once that
  // is empty neither of them is painted.
  shownKind_.reset();
  title_.reset();
  subtitle_.reset();
  dateText_.reset();
}

bool DocumentTile::Show(const std::string& kind, const std::string& key, const std::string& collection) {
  // The entry is remembered before loading and kept when loading fails, so the action button still
  // names it. The collection is kept as given, empty included; the main one is filled in only for
  // the load.
  kind_ = kind;
  key_ = key;
  collection_ = collection;
  ClearShown();
  bool shown = false;
  if (kind == DocumentKinds::Design) {
    shown = LoadDesign(key, collection.empty() ? engine::project::DocumentCollections::Designs : collection);
  } else if (kind == DocumentKinds::Project) {
    shown = LoadProject(key, collection.empty() ? engine::project::DocumentCollections::Projects : collection);
  }
  if (!shown) {
    ClearShown();
    return false;
  }
  // Set last, so that a load that fails or throws leaves no kind, and the tile draws its plain
  // black face instead of an earlier document.
  shownKind_ = kind;
  return true;
}

// The route must be set before this runs. A direct call fills the scene and the texts but not
// shownKind_, so only Show changes which preview is drawn.
bool DocumentTile::LoadDesign(const std::string& key, std::string_view collection) {
  if (!IsAcceptedKey(key)) {
    services::Log::Level2(std::string(kRefusedKey));
    return false;
  }
  const auto design =
      DesignServices::LoadDesign(route_, collection, key, std::nullopt);
  if (!design) return false;
  preview::ShowDesign(*editing_, design);
  title_ = design->Text3;
  subtitle_ = design->Text4;
  dateText_ = LocalDateText(design->ModifiedAt);
  return true;
}

bool DocumentTile::LoadProject(const std::string& key, std::string_view collection) {
  if (!IsAcceptedKey(key)) {
    services::Log::Level2(std::string(kRefusedKey));
    return false;
  }
  projectView_ = engine::project::ProjectDocumentOps::BuildView(collection, key, std::nullopt, route_);
  // The view can exist without its project, and both the texts here and the sketch need the
  // project.
  if (!projectView_ || !projectView_->Project) return false;
  title_ = projectView_->Project->Text3;
  subtitle_ = projectView_->Project->Text4;
  dateText_ = LocalDateText(projectView_->Project->ModifiedAt);
  return true;
}

// --- Element ---

void DocumentTile::BuildContent() {
  StyledControl::BuildContent();
  actionButton_ = std::make_shared<framework::LabeledControl>();
  actionButton_->SetText(kActionCaption);
  // The button's touches are its own: passed on, they would also choose the list's row and open
  // the document under the menu.
  actionButton_->SetPassesTouchesToPlatform(false);
  actionButton_->Refresh();
  AddChildren({actionButton_});
  // The tap action and the style are applied from here because OnAttached stops early while there
  // is no button yet.
  OnAttached();
}

void DocumentTile::ApplyStyle() {
  const auto& scene = Scene();
  scene->SetSymbolSize(kSymbolRowHeight);
  scene->SetStyle(symbols::DrawingStyleSet::CreateCompact());
  // A tree change can arrive before the content is built, so the scene is styled on its own then.
  if (actionButton_) {
    actionButton_->ApplyThemeStyles(Style(), std::nullopt);
    actionButton_->Refresh();
  }
}

void DocumentTile::OnAttached() {
  StyledControl::OnAttached();
  if (!actionButton_) return;
  // The tile owns the button and the button owns this action; a strong reference to the tile would
  // keep both alive forever.
  const std::weak_ptr<Element> weak = weak_from_this();
  actionButton_->SetTapAction([weak](framework::Element& sender) {
    if (const auto self = std::static_pointer_cast<DocumentTile>(weak.lock())) self->OnActionTapped(sender);
  });
  ApplyStyle();
}

void DocumentTile::OnDetached() {
  // OnAttached sets the action again, so a tile that is detached and attached later still answers
  // taps.
  if (actionButton_) actionButton_->SetTapAction(nullptr);
  StyledControl::OnDetached();
}

void DocumentTile::OnTreeChanged() {
  StyledControl::OnTreeChanged();
  ApplyStyle();
}

void DocumentTile::LayoutChildren() {
  if (!actionButton_) return;
  const double w = Bounds().Width();
  // The button is 44 points square and 5 from the top and right edges: on a tile 320 wide it
  // starts at x = 271 and ends at 315.
  actionButton_->SetFrame(geometry::Box2D::Init(w - 44.0 - 5.0, 5.0, 44.0, 44.0));
}

void DocumentTile::OnActionTapped(framework::Element& sender) {
  // The strings are passed as references to the tile's own fields, so a callback that needs them
  // after the call has to copy them.
  if (actionCallback_) actionCallback_(sender.NativePeer(), kind_, key_, collection_);
}

// --- Drawing ---

void DocumentTile::DrawBackground(geometry::IDrawingTarget& /*target*/) {}

void DocumentTile::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D bounds = Bounds();
  const double w = bounds.Width();
  const double h = bounds.Height();
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the document tile needs the application's theme");
  const framework::ControlStyle style = Style();

  const auto separator = theme->CreateGroupFill();
  // The line is raised by half its width to keep its full thickness inside the tile: a width of 1
  // puts its centre at 263.5 of 264.
  const double half = separator->Width() / 2.0;
  target.DrawLine(separator.get(), 0.0, h - half, w, h - half);

  // The chosen document is marked only where it is shown beside the list.
  if (IsPressed() || (selected_ && theme->IsWideLayout())) {
    // A style without a second accent colour gives a fully transparent fill, so no mark is seen.
    const geometry::SolidBrush fill(style.Accent.Second.value_or(geometry::ColorRgba(0, 0, 0, 0)));
    target.FillRectangle(&fill, 0.0, 0.0, w, h);
  }

  // The preview is painted before the texts, so title, subtitle and date stay readable on top of
  // it.
  if (shownKind_ == DocumentKinds::Design) {
    DrawDesignPreview(target);
  } else if (shownKind_ == DocumentKinds::Project) {
    DrawProjectPreview(target);
  } else {
    const geometry::SolidBrush black(geometry::ColorRgba(255, 0, 0, 0));
    target.FillRectangle(&black, 0.0, 0.0, w, h);
  }

  const double m = framework::Theme::RowThird();
  // Style() above has already thrown if there is no current theme, so this dereference is reached
  // only with one.
  const auto& fonts = *framework::Theme::Current();
  const geometry::SolidBrush text(style.Text.Main);
  const geometry::FontSpec titleFont = fonts.Font18();
  target.DrawText(Truncate(title_.value_or(std::string()), kTitleLength), titleFont, &text, m,
                  m + titleFont.LineHeight());
  const geometry::SolidBrush secondary(style.TextSecondary.Main);
  const geometry::FontSpec small = fonts.Font12();
  target.DrawText(Truncate(subtitle_.value_or(std::string()), kSubtitleLength), small, &secondary, m, h - m);
  // The date shares the subtitle's line and is set from the right edge. It is not shortened; the
  // subtitle's length limit is what leaves it room.
  geometry::DrawingTargetExtensions::DrawTextRight(target, dateText_.value_or(std::string()), small, &secondary, w - m,
                                                   h - m);
}

void DocumentTile::DrawDesignPreview(geometry::IDrawingTarget& target) {
  const geometry::Box2D bounds = Bounds();
  geometry::Box2D box = bounds.DeflateByMargins(kPreviewTop, 0.0, 0.0, 0.0);
  const auto& scene = Scene();
  // A rotated scene gets a centred square with the shorter side of the box. On a tile 320 wide the
  // box is 320 by 253, so the square is 253 by 253 around (160, 137.5).
  if (scene->RotationAngle() != 0.0) {
    box = geometry::Box2D::AroundPoint(box.Center(), std::min(box.Width(), box.Height()) / 2.0);
  }
  scene->Render(target, box, std::nullopt, std::nullopt, true);
}

void DocumentTile::DrawProjectPreview(geometry::IDrawingTarget& target) {
  // Covers a direct call made before any project was loaded.
  if (!projectView_ || !projectView_->Project) return;
  const geometry::Box2D box = Bounds().Deflate(kSketchInset);
  const numeric::TransformMatrix fit =
      sketch::SketchLayout::FitTransform(sketch::SketchLayout::Bounds(*projectView_->Project), box);
  // A preview shows no selection and no touch.
  const engine::records::EditorSelection selection;
  const engine::records::EditorTouchState touch;
  // Member lines go first so that the node symbols of the two later passes lie over them.
  sketch::SketchParts::DrawMemberLines(target, *projectView_, fit, &selection, std::nullopt);
  sketch::SketchParts::DrawNodeSymbols(target, *projectView_, fit, &selection, &touch, false, 1.0);
  sketch::SketchParts::DrawNodeSymbols(target, *projectView_, fit, &selection, &touch, true, 1.0);
}

}  // namespace ui::screens
