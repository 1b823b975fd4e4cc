/*
 * Builds the styles that result series are drawn with, compares them by value and writes them as
 * text. Styles hold pens and brushes through shared pointers, so equality goes through the helpers
 * below, which look past the pointer at the content. The text form has its own set of helpers,
 * each returning one member's text, which are joined in declaration order. Label defaults, new
 * styles and the text form take colours and fonts from the current theme at the time of the call.
 */
#include "ui/results/curves/ResultStyle.h"

#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/DoubleText.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

using geometry::Pen;
using geometry::TextLabelStyle;

namespace {

// The shared pen type compares colour, width and codes only; a result style also tells dashed
// lines apart by their pattern. No pattern and an empty one both draw solid.
bool SameDashes(const geometry::DashArray& a, const geometry::DashArray& b) {
  // Folds a null pattern and an empty one into one case: null against empty is equal, empty
  // against {5, 5} differs, and only two filled patterns reach the element comparison, where both
  // pointers can be dereferenced.
  const bool noneA = !a || a->empty();
  const bool noneB = !b || b->empty();
  if (noneA || noneB) return noneA == noneB;
  return *a == *b;
}

bool SamePen(const std::shared_ptr<const Pen>& a, const std::shared_ptr<const Pen>& b) {
  // Covers two absent pens as well as a shared one; after this line a null on either side means
  // the pens differ, and the test below keeps the dereference from seeing it.
  if (a == b) return true;
  if (!a || !b) return false;
  return *a == *b && SameDashes(a->DashPattern(), b->DashPattern());
}

// Solid brushes by their colour; any other brush only by identity.
bool SameBrush(const std::shared_ptr<geometry::Brush>& a, const std::shared_ptr<geometry::Brush>& b) {
  // Two absent brushes are equal here. With only one absent, its cast below yields null and the
  // result is false.
  if (a == b) return true;
  const auto* solidA = dynamic_cast<const geometry::SolidBrush*>(a.get());
  const auto* solidB = dynamic_cast<const geometry::SolidBrush*>(b.get());
  return solidA != nullptr && solidB != nullptr && *solidA == *solidB;
}

// Compared field by field because the background and border are pointers, which would otherwise
// compare by address. A field added to the label style has to be added here too, or styles
// differing only in it count as equal.
bool SameLabelStyle(const TextLabelStyle& a, const TextLabelStyle& b) {
  return SameBrush(a.Background, b.Background) && a.TextColor == b.TextColor && a.Font == b.Font &&
         a.HorizontalAlign == b.HorizontalAlign && a.VerticalAlign == b.VerticalAlign &&
         SamePen(a.Border, b.Border) && a.InsetX == b.InsetX && a.InsetY == b.InsetY &&
         a.CornerRadius == b.CornerRadius && a.Direction == b.Direction && a.HideIcon == b.HideIcon;
}

// --- Text form ---

void AppendMember(std::string& out, const char* name, const std::string& value) {
  // Needs a non-empty string, since back() on an empty one is undefined; the caller starts it with
  // the opening brace. That brace also marks the first member, which gets no comma: "{ A = x, B =
  // y".
  if (out.back() != '{') out += ',';
  out += ' ';
  out += name;
  out += " = ";
  out += value;
}

std::string FlagText(bool value) { return value ? "true" : "false"; }

// An absent text and an empty one print alike, although equality tells them apart.
std::string OptionalText(const std::optional<std::string>& text) { return text ? *text : std::string(); }

// The empty alternative matches neither test and falls through to an empty text.
std::string MarkerTextOf(const ResultStyle::MarkerText& text) {
  if (const auto* plain = std::get_if<std::string>(&text)) return *plain;
  if (const auto* label = std::get_if<std::shared_ptr<geometry::ILabelContent>>(&text)) {
    // The variant can hold a label pointer that is itself null, so the pointer is tested before
    // the call.
    return *label ? (*label)->ToString() : std::string();
  }
  return {};
}

std::string PenText(const std::shared_ptr<const Pen>& pen) {
  if (!pen) return {};
  std::string text = "Pen(" + pen->Color().ToString() + ", " + services::DoubleText(pen->Width()) + ", " +
                     std::to_string(pen->DashStyle());
  // The bracketed pattern appears only when it has elements, matching the comparison, where null
  // and empty patterns are the same.
  if (const auto& dashes = pen->DashPattern(); dashes && !dashes->empty()) {
    text += ", [";
    for (std::size_t i = 0; i < dashes->size(); ++i) {
      if (i > 0) text += ", ";
      services::AppendFloat(text, (*dashes)[i]);
    }
    text += ']';
  }
  return text + ')';
}

// Alignments, direction and the icon flag are not written, so two label styles that compare
// unequal can still give the same text.
std::string LabelStyleText(const TextLabelStyle& style) {
  const auto* solid = dynamic_cast<const geometry::SolidBrush*>(style.Background.get());
  std::string text = "LabelStyle(";
  // A solid background prints its colour, another kind of brush just the word "Brush", and no
  // background an empty field.
  text += solid != nullptr ? solid->Color().ToString() : style.Background ? "Brush" : "";
  text += ", " + style.TextColor.ToString() + ", " + style.Font.ToString() + ", " + PenText(style.Border) + ", " +
          services::DoubleText(style.InsetX) + ", " + services::DoubleText(style.InsetY) + ", " +
          services::DoubleText(style.CornerRadius) + ')';
  return text;
}

}  // namespace

// The other members take their in-class defaults; the label needs the theme, so it can only be
// filled at run time.
ResultStyle::ResultStyle() : Label(EmptyPart()) {}

TextLabelStyle ResultStyle::DefaultLabel() const {
  const auto theme = symbols::AppTheme::Current();
  TextLabelStyle style;
  style.Background = geometry::SolidBrush::Create(symbols::AppTheme::BlueDark);
  style.TextColor = theme->CreateEntryStyle().Text.Main;
  style.Font = theme->Font12();
  style.InsetX = 8.0;
  style.InsetY = 1.0;
  style.CornerRadius = 5.0;
  return style;
}

TextLabelStyle ResultStyle::EmptyPart() {
  const auto theme = symbols::AppTheme::Current();
  TextLabelStyle style;
  style.TextColor = theme->DefaultStyleForeground();
  style.Font = theme->Font12();
  return style;
}

ResultStyle ResultStyle::Create(const geometry::ColorRgba& lineColor, double lineWidth) {
  const auto theme = symbols::AppTheme::Current();
  ResultStyle style;
  style.SecondaryPen = theme->CreateHalfWidthPen();
  auto stroke = std::make_shared<Pen>();
  stroke->SetColor(lineColor);
  stroke->SetWidth(lineWidth);
  // From here on the pen is reachable only as const, so copies of the style can share it. To
  // change one copy's outline, give it a new pen.
  style.Stroke = std::move(stroke);
  style.ValueTextColor = theme->TextColor();
  style.Label = EmptyPart();
  return style;
}

std::shared_ptr<Pen> ResultStyle::CreateLimitPen(const geometry::ColorRgba& color) {
  auto pen = std::make_shared<Pen>();
  pen->SetColor(color);
  pen->SetWidth(0.5);
  pen->SetDashStyle(Pen::kDashed);
  // Each call makes its own pattern vector; two limit pens of one colour still compare equal in a
  // style, because the numbers are compared and not the addresses.
  pen->SetDashPattern(std::make_shared<std::vector<float>>(std::vector<float>{5.0F, 5.0F}));
  return pen;
}

// Marker texts use the variant's own comparison, so no text and an empty string differ. A new
// member must be added by hand both here and in ToString.
bool operator==(const ResultStyle& a, const ResultStyle& b) {
  return a.DrawArrows == b.DrawArrows && a.ArrowsForPositive == b.ArrowsForPositive &&
         a.ArrowsForNegative == b.ArrowsForNegative && a.ArrowHeads == b.ArrowHeads &&
         a.PositiveSuffix == b.PositiveSuffix && a.NegativeSuffix == b.NegativeSuffix && a.LabelColor == b.LabelColor &&
         a.NoteColor == b.NoteColor && a.Fill == b.Fill && a.ValueTextColor == b.ValueTextColor &&
         SamePen(a.SecondaryPen, b.SecondaryPen) && SamePen(a.Stroke, b.Stroke) && a.LabelText == b.LabelText &&
         a.NoteText == b.NoteText && a.SecondLabelText == b.SecondLabelText && a.PartOption == b.PartOption &&
         a.ShowMarks == b.ShowMarks && SameLabelStyle(a.Label, b.Label);
}

std::string ResultStyle::ToString() const {
  // The trailing brace is what AppendMember looks for to leave out the first comma.
  std::string out = "ResultStyle {";
  AppendMember(out, "DrawArrows", FlagText(DrawArrows));
  AppendMember(out, "ArrowsForPositive", FlagText(ArrowsForPositive));
  AppendMember(out, "ArrowsForNegative", FlagText(ArrowsForNegative));
  AppendMember(out, "ArrowHeads", FlagText(ArrowHeads));
  AppendMember(out, "PositiveSuffix", OptionalText(PositiveSuffix));
  AppendMember(out, "NegativeSuffix", OptionalText(NegativeSuffix));
  AppendMember(out, "LabelColor", LabelColor.ToString());
  AppendMember(out, "NoteColor", NoteColor.ToString());
  AppendMember(out, "Fill", Fill ? Fill->ToString() : std::string());
  AppendMember(out, "ValueTextColor", ValueTextColor.ToString());
  AppendMember(out, "SecondaryPen", PenText(SecondaryPen));
  AppendMember(out, "Stroke", PenText(Stroke));
  AppendMember(out, "LabelText", MarkerTextOf(LabelText));
  AppendMember(out, "NoteText", MarkerTextOf(NoteText));
  AppendMember(out, "SecondLabelText", MarkerTextOf(SecondLabelText));
  AppendMember(out, "PartOption", FlagText(PartOption));
  AppendMember(out, "ShowMarks", FlagText(ShowMarks));
  // This entry and the next are computed afresh from the theme, and print the same text because
  // LabelTemplate returns DefaultLabel; the stored label follows them.
  AppendMember(out, "LabelTemplate", LabelStyleText(LabelTemplate()));
  AppendMember(out, "DefaultLabel", LabelStyleText(DefaultLabel()));
  AppendMember(out, "Label", LabelStyleText(Label));
  out += " }";
  return out;
}

}  // namespace ui::results
