// DrawingRecorder: the drawing target that writes an SVG 1.1 document.
#include "geometry/drawing/DrawingRecorder.h"

#include <array>
#include <cmath>
#include <numbers>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/detail/HashMix.h"
#include "geometry/values/NumberRounding.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"
#include "util/base/Utf8.h"

namespace geometry {

using services::AppendDouble;
using services::AppendFloat;

namespace {

// Turns drawing calls into SVG elements, held as text in call order until CreateRoot joins them
// into a document. Shapes pass through the current transform as their path data is built, while
// text keeps its own coordinates and carries the transform as an attribute. Colours, widths and
// fonts become shared style classes through RegisterStyle, and each element refers to them by
// name. An outline stroked without a pen waits in a pending list until StrokePending supplies one.
// Elements with numbers that are not finite are dropped before they register a style.
constexpr char kStyleSeparator = ';';
constexpr char kIdentifierSafe = '_';

// A number that is not finite has no place in path data, an attribute or a style: a viewer
// drops the element or rejects the whole document. Such a number is written as this mark, which
// no other text of an element can hold (control characters of texts are replaced, those of style
// strings escaped), and an element whose text holds it is left out of the document whole.
constexpr char kNotFinite = '\x01';

bool HoldsNotFinite(std::string_view text) { return text.find(kNotFinite) != std::string_view::npos; }

bool HoldsNotFinite(const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    if (HoldsNotFinite(item)) return true;
  }
  return false;
}

// Marking the text instead of throwing lets callers build a whole element and test it once with
// HoldsNotFinite.
void AppendNumber(std::string& out, double value) {
  if (std::isfinite(value)) {
    AppendDouble(out, value);
  } else {
    out += kNotFinite;
  }
}

void AppendRounded(std::string& out, double value, int decimals) {
  AppendNumber(out, RoundToDecimals(value, decimals));
}

void AppendSingle(std::string& out, float value) {
  if (std::isfinite(value)) {
    AppendFloat(out, value);
  } else {
    out += kNotFinite;
  }
}

// Escapes the five markup characters and replaces what XML 1.0 cannot hold (control characters,
// malformed UTF-8) by U+FFFD, so no text can break the document.
void AppendEscaped(std::string& out, std::string_view text) {
  // There is no increment in the loop header because Decode moves i past the bytes it reads.
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = util::Utf8::Decode(text, i);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
        // allows, so they pass through unchanged.
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
          util::Utf8::Append(out, util::Utf8::kReplacementCharacter);
        } else {
          util::Utf8::Append(out, c);
        }
    }
  }
}

// A font family as a quoted CSS string that nothing in the text can leave: quotes and
// backslashes get a backslash, and control characters (a line break would end the string) are
// written as CSS hexadecimal escapes ending in a space ("\A "). NUL, which CSS reads as U+FFFD,
// and malformed UTF-8 are written as U+FFFD.
std::string CssString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "'";
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = util::Utf8::Decode(text, i);
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == 0) {
      util::Utf8::Append(quoted, util::Utf8::kReplacementCharacter);
    } else if (c < 0x20 || c == 0x7F) {
      quoted += '\\';
      // Code 0x0A gives one digit, "\A ", and 0x1F gives two, "\1F ". The closing space ends the
      // escape, so a following letter such as B is not read as another hexadecimal digit.
      if (c >= 0x10) quoted += kHex[c >> 4];
      quoted += kHex[c & 0x0F];
      quoted += ' ';
    } else {
      util::Utf8::Append(quoted, c);
    }
  }
  quoted += '\'';
  return quoted;
}

std::string SmoothingItem(std::int32_t smoothing) {
  switch (smoothing) {
    case 0: return "shape-rendering:geometricPrecision";
    case 1: return "shape-rendering:crispEdges";
    default: return "shape-rendering:auto";
  }
}

std::string StrokeModeItem(std::int32_t mode) {
  // Mode 0 is the only one with mitred joins; every other value gives round ones.
  return mode == 0 ? "stroke-linejoin:miter" : "stroke-linejoin:round";
}

std::string FillItem(const ColorRgba& color) { return "fill:" + color.ToCssText(); }

// Six characters of the Base64 form of the hash's four bytes, least significant first, with the
// two non-alphanumeric characters made identifier-safe; a leading digit becomes the letter at the
// same place from 'a', and a leading safe character gets a letter before it.
std::string IdentifierOf(std::string_view styleText) {
  // Four bytes fill five characters of six bits and two bits of a sixth. A hash of 0xD0 puts 52 in
  // the first group, which is the digit 0, so "0AAAAA" becomes "aAAAAA". Different hashes can meet
  // in one identifier after these replacements, which RegisterStyle resolves.
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::uint32_t hash = detail::HashOfText(styleText);
  const std::array<std::uint32_t, 4> bytes = {hash & 0xFFU, (hash >> 8) & 0xFFU, (hash >> 16) & 0xFFU, hash >> 24};
  const std::uint32_t first = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
  const std::uint32_t second = bytes[3] << 16;
  std::string id;
  for (const std::uint32_t group : {first, second}) {
    for (int shift = 18; shift >= 0; shift -= 6) id += kAlphabet[(group >> shift) & 0x3FU];
  }
  id.resize(6);  // the last two characters are padding
  for (char& c : id) {
    if (c == '+' || c == '/') c = kIdentifierSafe;
  }
  if (id[0] >= '0' && id[0] <= '9') id[0] = static_cast<char>('a' + (id[0] - '0'));
  if (id[0] == kIdentifierSafe) id.insert(id.begin(), 's');
  return id;
}

// The point must already be transformed. The command string brings its own leading space, so the
// first command of a path can go without one.
void AppendPathPoint(std::string& out, const char* command, const Vector2D& p) {
  out += command;
  AppendRounded(out, p.X, 1);
  out += ',';
  AppendRounded(out, p.Y, 1);
}

double Distance(const Vector2D& a, const Vector2D& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

}  // namespace

DrawingRecorder::DrawingRecorder(double width, double height)
    : pixelWidth_(TruncateToInt32(width)), pixelHeight_(TruncateToInt32(height)) {}

// --- Styles ---

std::string DrawingRecorder::RegisterStyle(const std::vector<std::string>& items) {
  // The joined text is the identity of a style: the same items in another order make a separate
  // style.
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += kStyleSeparator;
    text += item;
  }
  // Returning the known identifier keeps one rule per style text, and lets callers register the
  // same style again at no cost to the document.
  if (const auto known = idByStyleText_.find(text); known != idByStyleText_.end()) return known->second;
  const std::string base = IdentifierOf(text);
  std::string id = base;
  // Two style texts can share a base identifier. The second then becomes base_2 and the third
  // base_3, so a class never names two rules.
  for (int n = 2; styleIndexById_.contains(id); ++n) id = base + kIdentifierSafe + std::to_string(n);
  // The index is taken before the append below, so it is the position the new entry is about to
  // get.
  styleIndexById_.emplace(id, styles_.size());
  styles_.emplace_back(id, text);
  // This comes last because the text is moved away here, after the style list has taken its copy.
  idByStyleText_.emplace(std::move(text), id);
  return id;
}

std::string DrawingRecorder::StyleReference(const std::vector<const std::vector<std::string>*>& groups,
                                            const std::vector<const std::vector<std::string>*>& extras) {
  // Groups are registered as styles and give their identifiers. Extras are taken as ready class
  // names, so no rule is written for them here. Registration is permanent, so callers test their
  // items for numbers that are not finite before they come here.
  std::string names;
  const auto add = [&names](std::string_view name) {
    if (name.empty()) return;
    if (!names.empty()) names += ' ';
    // Extra names are free text inside an attribute, so a quote in one must not end it.
    AppendEscaped(names, name);
  };
  for (const auto* group : groups) {
    if (group != nullptr) add(RegisterStyle(*group));
  }
  for (const auto* list : extras) {
    if (list == nullptr) continue;
    for (const std::string& item : *list) add(item);
  }
  return " class=\"" + names + "\"";
}

std::vector<std::string> DrawingRecorder::StrokeItems(const Pen& pen) const {
  std::vector<std::string> items;
  items.push_back("stroke:" + pen.Color().ToCssText());
  std::string width = "stroke-width:";
  AppendSingle(width, static_cast<float>(RoundToDecimals(pen.Width(), 1)));
  items.push_back(std::move(width));
  // Stroke mode and smoothing are written only where they differ from the defaults, since the root
  // element's class carries those and elements inherit them.
  if (pen.StrokeMode() != defaultStrokeMode_) items.push_back(StrokeModeItem(pen.StrokeMode()));
  if (pen.Smoothing() != defaultSmoothing_) items.push_back(SmoothingItem(pen.Smoothing()));
  return items;
}

// The result refers to the caller's own brush, so it is valid only as long as that brush lives.
const SolidBrush& DrawingRecorder::RequireSolid(const Brush* brush) {
  if (brush == nullptr) throw services::NullReferenceError("a fill needs a brush, and none was given");
  const auto* solid = dynamic_cast<const SolidBrush*>(brush);
  if (solid == nullptr) throw services::InvalidCastError("the document recorder fills with solid brushes only");
  return *solid;
}

void DrawingRecorder::Stroke(const Pen* pen, std::string data) {
  if (HoldsNotFinite(data)) return;  // left out whole, see kNotFinite
  if (pen == nullptr) {
    // The check above runs first, so pending outlines never hold the mark and one bad outline
    // cannot spoil those later joined with it.
    pending_.push_back(std::move(data));
    return;
  }
  // Drawings stroke with a few pens over and over: their style references are kept.
  const StrokeKey key{pen->Color(), pen->Width(), pen->StrokeMode(), pen->Smoothing(), defaultStrokeMode_,
                      defaultSmoothing_, pen->ExtraAttributes()};
  const std::string* reference = nullptr;
  // A linear search is enough because the list is capped at eight entries. The key includes the
  // recorder's defaults, because StrokeItems leaves out items equal to them and the same pen can
  // need another reference once they change.
  for (const auto& [known, text] : strokeReferences_) {
    if (known == key) {
      reference = &text;
      break;
    }
  }
  if (reference == nullptr) {
    const std::vector<std::string> items = StrokeItems(*pen);
    if (HoldsNotFinite(items)) return;  // a pen width that is not finite
    std::pair<StrokeKey, std::string> entry{key, StyleReference({&items}, {pen->ExtraAttributes().get()})};
    constexpr std::size_t kKept = 8;
    if (strokeReferences_.size() < kKept) {
      strokeReferences_.push_back(std::move(entry));
      // The pointer is taken after the append, which may move the entries; nothing changes the
      // list again before the element is built.
      reference = &strokeReferences_.back().second;
    } else {
      // When the list is full, slots are overwritten in turn, with slot 0 following slot 7.
      // Dropping an entry costs only time, as RegisterStyle finds the same identifier again for
      // the same style text.
      auto& slot = strokeReferences_[nextStrokeSlot_];
      nextStrokeSlot_ = (nextStrokeSlot_ + 1) % kKept;
      slot = std::move(entry);
      reference = &slot.second;
    }
  }
  std::string element;
  // The fixed pieces take 13 characters: 9 before the data, 1 closing quote and 3 at the end. So
  // 16 extra avoids a second allocation.
  element.reserve(data.size() + reference->size() + 16);
  element += "<path d=\"";
  element += data;
  element += '"';
  element += *reference;
  element += "/>\n";
  elements_.push_back(std::move(element));
}

void DrawingRecorder::Fill(const Brush* brush, std::string data) {
  // The brush is checked before the data, so a missing or unsuitable brush throws even for a shape
  // that would be left out.
  const SolidBrush& solid = RequireSolid(brush);
  if (HoldsNotFinite(data)) return;  // left out whole, see kNotFinite
  const std::vector<std::string> items = {FillItem(solid.Color())};
  // The local keeps the list alive while StyleReference works with the raw pointer to it.
  const StyleItemList extras = solid.ExtraAttributes();
  const std::string reference = StyleReference({&items}, {extras.get()});
  elements_.push_back("<path d=\"" + data + "\"" + reference + "/>\n");
}

// --- Geometry ---

Vector2D DrawingRecorder::Apply(double x, double y) const {
  // Points are row vectors multiplied from the left, with the offset in the fourth row. Starting
  // from the identity, Translate(10, 20) and then Scale(2, 2) take (1, 1) to (12, 22).
  const Affine& m = transform_;
  return {m.m41 + (x * m.m11 + y * m.m21), m.m42 + (x * m.m12 + y * m.m22)};
}

void DrawingRecorder::AppendPoint(std::string& out, double x, double y) const {
  const Vector2D p = Apply(x, y);
  AppendRounded(out, p.X, 1);
  out += ',';
  AppendRounded(out, p.Y, 1);
}

std::string DrawingRecorder::PathData(const PathGeometry& path) const {
  std::string data;
  // One writer serves both kinds of path: it gets a count and a function giving point i, still
  // untransformed. A figure without points writes nothing, not even a move.
  const auto writeFigure = [&](auto count, auto point, bool closed) {
    if (count == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
      const Vector2D p = point(i);
      // The very first point gets a bare "M"; later figures start with " M", so they remain
      // separate outlines instead of being joined by a line.
      AppendPathPoint(data, data.empty() ? "M" : (i == 0 ? " M" : " L"), Apply(p.X, p.Y));
    }
    // A closed figure gets a written line back to its first point and then "Z", which makes that
    // corner a join instead of two line ends.
    if (closed) {
      const Vector2D first = point(0);
      AppendPathPoint(data, " L", Apply(first.X, first.Y));
      data += " Z";
    }
  };
  if (const auto* drawing = dynamic_cast<const DrawingPath*>(&path)) {
    for (const DrawingPath::Figure& figure : drawing->Figures()) {
      writeFigure(figure.Points.size(), [&](std::size_t i) { return figure.Points[i]; },
                  drawing->IsFigureClosed(figure));
    }
    return data;
  }
  if (const auto* coordinates = dynamic_cast<const CoordinatePath*>(&path)) {
    // The length of Xs bounds both lists, which relies on the CoordinatePath constructor refusing
    // lists of unequal length.
    writeFigure(coordinates->Xs().size(),
                [&](std::size_t i) { return Vector2D{coordinates->Xs()[i], coordinates->Ys()[i]}; },
                coordinates->Closed());
    return data;
  }
  throw services::NotImplementedError("the document recorder draws DrawingPath and CoordinatePath only");
}

std::string DrawingRecorder::RectangleData(double x, double y, double width, double height) const {
  std::string data;
  // Each corner is transformed on its own, so a rotated rectangle stays correct, which a
  // transformed position with the old width and height would not.
  AppendPathPoint(data, "M", Apply(x, y));
  AppendPathPoint(data, " L", Apply(x + width, y));
  AppendPathPoint(data, " L", Apply(x + width, y + height));
  AppendPathPoint(data, " L", Apply(x, y + height));
  data += " Z";
  return data;
}

std::string DrawingRecorder::RoundedRectangleData(double x, double y, double width, double height,
                                                  double radius) const {
  // A radius beyond half the shorter side would make the corner arcs overlap and the outline
  // cross itself.
  const double limit = std::min(std::fabs(width), std::fabs(height)) / 2.0;
  // A NaN radius must be caught here, because std::min would hand it on and the whole shape would
  // be left out. For a 10 by 4 rectangle the limit is 2, so a radius of 5 becomes 2.
  const double r = std::isnan(radius) || radius < 0.0 ? 0.0 : std::min(radius, limit);
  // Points are named by edge: the outline runs along the top, right, bottom and left, and each
  // corner arc turns around its own centre.
  const Vector2D t1 = Apply(x + r, y), t2 = Apply(x + width - r, y), c1 = Apply(x + width - r, y + r);
  const Vector2D r1 = Apply(x + width, y + r), r2 = Apply(x + width, y + height - r);
  const Vector2D c2 = Apply(x + width - r, y + height - r);
  const Vector2D b1 = Apply(x + width - r, y + height), b2 = Apply(x + r, y + height);
  const Vector2D c3 = Apply(x + r, y + height - r);
  const Vector2D l1 = Apply(x, y + height - r), l2 = Apply(x, y + r), c4 = Apply(x + r, y + r);
  // The corners turn toward growing angles (clockwise on a y-down page) unless a mirroring
  // transform turns them around.
  const char* arcFlags = Mirrors() ? " 0 0,0 " : " 0 0,1 ";
  std::string data;
  // Draws one straight edge and the corner arc after it. Each arc ends where the next edge starts,
  // and the last one returns to the first point.
  const auto segment = [&](const char* move, const Vector2D& edgeStart, const Vector2D& edgeEnd, const Vector2D& center,
                           const Vector2D& arcEnd) {
    AppendPathPoint(data, move, edgeStart);
    AppendPathPoint(data, " L", edgeEnd);
    data += " A";
    AppendRounded(data, Distance(edgeEnd, center), 1);
    data += ',';
    AppendRounded(data, Distance(arcEnd, center), 1);
    data += arcFlags;
    AppendRounded(data, arcEnd.X, 1);
    data += ',';
    AppendRounded(data, arcEnd.Y, 1);
  };
  segment("M", t1, t2, c1, r1);
  segment(" L", r1, r2, c2, b1);
  segment(" L", b1, b2, c3, l1);
  segment(" L", l1, l2, c4, t1);
  data += " Z";
  return data;
}

std::string DrawingRecorder::EllipseData(double x, double y, double width, double height) const {
  const double rx = width / 2.0;
  const double ry = height / 2.0;
  // The outline is two half arcs from the leftmost point to the opposite side and back, since a
  // single SVG arc whose ends coincide draws nothing.
  const Vector2D c = Apply(x + rx, y + ry);
  const Vector2D left = Apply(x, y + ry);
  const Vector2D bottom = Apply(x + rx, y + 2.0 * ry);
  // The arcs use relative commands, so the transformed origin is subtracted to remove the
  // translation and leave only the direction and length of the diameter. Untransformed, a width of
  // 10 gives steps of (10, 0) and (-10, 0).
  const Vector2D origin = Apply(0.0, 0.0);
  const Vector2D forward = Apply(2.0 * rx, 0.0);
  const Vector2D backward = Apply(-2.0 * rx, 0.0);
  const Vector2D d{forward.X - origin.X, forward.Y - origin.Y};
  const Vector2D e{backward.X - origin.X, backward.Y - origin.Y};
  const double radiusX = RoundToDecimals(Distance(left, c), 2);
  const double radiusY = RoundToDecimals(Distance(bottom, c), 2);
  // The ellipse's own x axis turns with the transform; without the angle a rotated ellipse that is
  // not a circle would be drawn with its axes swapped.
  const double angle = d.X == 0.0 && d.Y == 0.0 ? 0.0 : std::atan2(d.Y, d.X) * 180.0 / std::numbers::pi;
  std::string radii = " a";
  AppendNumber(radii, radiusX);
  radii += ',';
  AppendNumber(radii, radiusY);
  radii += ' ';
  AppendRounded(radii, angle, 2);
  // Both halves use the same sweep flag. As they run in opposite directions, they fall on opposite
  // sides and together enclose the ellipse.
  radii += " 1,0 ";
  std::string data;
  AppendPathPoint(data, "M", left);
  data += radii;
  AppendRounded(data, d.X, 2);
  data += ',';
  AppendRounded(data, d.Y, 2);
  data += radii;
  AppendRounded(data, e.X, 1);
  data += ',';
  AppendRounded(data, e.Y, 1);
  data += " Z";
  return data;
}

// --- Drawing operations ---

void DrawingRecorder::DrawLine(const Pen* pen, double x1, double y1, double x2, double y2) {
  std::string data;
  AppendPathPoint(data, "M", Apply(x1, y1));
  AppendPathPoint(data, " L", Apply(x2, y2));
  Stroke(pen, std::move(data));
}

void DrawingRecorder::FillRectangle(const Brush* brush, double x, double y, double width, double height) {
  Fill(brush, RectangleData(x, y, width, height));
}

void DrawingRecorder::DrawRectangle(const Pen* pen, double x, double y, double width, double height) {
  Stroke(pen, RectangleData(x, y, width, height));
}

void DrawingRecorder::FillRectangleSingle(const Brush*, float, float, float, float) {
  throw services::NotImplementedError("the document recorder has no single-precision rectangle fill");
}

void DrawingRecorder::FillRoundedRectangle(const Brush* brush, double x, double y, double width, double height,
                                           double radius) {
  Fill(brush, RoundedRectangleData(x, y, width, height, radius));
}

void DrawingRecorder::DrawRoundedRectangle(const Pen* pen, double x, double y, double width, double height,
                                           double radius) {
  Stroke(pen, RoundedRectangleData(x, y, width, height, radius));
}

void DrawingRecorder::FillEllipse(const Brush* brush, double x, double y, double width, double height) {
  Fill(brush, EllipseData(x, y, width, height));
}

void DrawingRecorder::DrawEllipse(const Pen* pen, double x, double y, double width, double height) {
  Stroke(pen, EllipseData(x, y, width, height));
}

void DrawingRecorder::DrawArc(const Pen* pen, double centerX, double centerY, double radius, double startAngle,
                              double sweepAngle, ArcDirection direction) {
  constexpr double kFullTurn = 2.0 * std::numbers::pi;
  // A sweep past a full turn draws the full circle once.
  const double sweep = std::fabs(sweepAngle) > kFullTurn ? std::copysign(kFullTurn, sweepAngle) : sweepAngle;
  const Vector2D c = Apply(centerX, centerY);
  // Angles are in radians and grow from the x axis toward the y axis, which is clockwise on a
  // y-down page. The transform is applied after the point is found on the circle.
  const auto pointAt = [&](double angle) {
    return Apply(centerX + radius * std::cos(angle), centerY + radius * std::sin(angle));
  };
  // Written as a negation so that a zero sweep counts as positive.
  const bool positive = !(sweep < 0.0);
  const bool reverse = direction == ArcDirection::Reverse;
  // Flag 1 draws toward growing angles. A positive sweep that is not reversed gives 1, and a
  // mirroring transform turns that into 0, because it also swaps the sense of rotation on the
  // page.
  const char* sweepFlag = (positive != reverse) != Mirrors() ? "1" : "0";
  const auto appendArc = [&](std::string& data, const Vector2D& from, const Vector2D& to, double magnitude) {
    data += " A";
    AppendRounded(data, Distance(from, c), 1);
    data += ',';
    AppendRounded(data, Distance(to, c), 1);
    // Two points on a circle are joined by a short and a long arc; the first flag picks the long
    // one for sweeps beyond half a turn.
    data += magnitude > std::numbers::pi ? " 0 1," : " 0 0,";
    data += sweepFlag;
    data += ' ';
    AppendRounded(data, to.X, 1);
    data += ',';
    AppendRounded(data, to.Y, 1);
  };
  const Vector2D s = pointAt(startAngle);
  const Vector2D t = pointAt(startAngle + sweep);
  std::string data;
  AppendPathPoint(data, "M", s);
  // Compares at one decimal because that is how the ends are written: points 0.01 apart can become
  // the same text.
  const auto same = [](const Vector2D& a, const Vector2D& b) {
    return RoundToDecimals(a.X, 1) == RoundToDecimals(b.X, 1) && RoundToDecimals(a.Y, 1) == RoundToDecimals(b.Y, 1);
  };
  // The length test keeps tiny arcs out of this branch, as their ends can also round together. A
  // full turn is split into two halves of exactly pi, which are not greater than pi and so keep
  // the large-arc flag at 0.
  if (std::fabs(sweep) > std::numbers::pi && same(s, t)) {
    // An arc whose written ends coincide draws nothing: go through the middle.
    const Vector2D middle = pointAt(startAngle + sweep / 2.0);
    appendArc(data, s, middle, std::fabs(sweep) / 2.0);
    appendArc(data, middle, t, std::fabs(sweep) / 2.0);
  } else {
    appendArc(data, s, t, std::fabs(sweep));
  }
  Stroke(pen, std::move(data));
}

void DrawingRecorder::FillPath(const Brush* brush, const PathGeometry& path) {
  Fill(brush, PathData(path));
}

void DrawingRecorder::DrawPath(const Pen* pen, const PathGeometry& path) { Stroke(pen, PathData(path)); }

void DrawingRecorder::FillAndDrawPath(const Brush* brush, const Pen* pen, const PathGeometry& path) {
  const SolidBrush& solid = RequireSolid(brush);
  std::string data = PathData(path);
  // Data and pen items are both tested before StyleReference runs, so a dropped element leaves no
  // unused style in the document.
  if (HoldsNotFinite(data)) return;  // left out whole, see kNotFinite
  const std::vector<std::string> fill = {FillItem(solid.Color())};
  std::string reference;
  // Without a pen the path is only filled. Unlike in Stroke, its outline does not join the pending
  // ones.
  if (pen == nullptr) {
    reference = StyleReference({&fill}, {});
  } else {
    const std::vector<std::string> stroke = StrokeItems(*pen);
    if (HoldsNotFinite(stroke)) return;
    const StyleItemList brushExtras = solid.ExtraAttributes();
    // Fill and stroke share one element with two classes, so the path data is written once and the
    // stroke lies over the fill.
    reference = StyleReference({&fill, &stroke}, {pen->ExtraAttributes().get(), brushExtras.get()});
  }
  elements_.push_back("<path d=\"" + data + "\"" + reference + "/>\n");
}

void DrawingRecorder::DrawFigure(const Pen* pen, std::span<const Vector2D> points) {
  DrawingPath path;
  path.AddFigure(points);
  DrawPath(pen, path);
}

void DrawingRecorder::StrokePending(const Pen* pen) {
  // Without a pen the outlines stay pending.
  if (pending_.empty() || pen == nullptr) return;
  std::string data;
  for (const std::string& part : pending_) {
    // Each part starts with its own move command, so joining them with a space keeps the outlines
    // separate within one element.
    if (!data.empty()) data += ' ';
    data += part;
  }
  // The list is emptied before stroking, so the outlines are used up even if Stroke drops them for
  // a pen width that is not finite.
  pending_.clear();
  Stroke(pen, std::move(data));
}

// Images, shadows and regions are accepted and ignored instead of refused, so drawing code that
// uses them still completes. Shapes drawn between BeginRegion and EndRegion are not clipped.
void DrawingRecorder::DrawImage(const NativeImage&, const Box2D&) {}
void DrawingRecorder::BeginShadow(const numeric::DoubleVector&, const ColorRgba&, double) {}
void DrawingRecorder::EndShadow() {}
void DrawingRecorder::BeginRegion(const Box2D&) {}
void DrawingRecorder::EndRegion() {}

// Throws before touching the transform, so a caller that catches the error can go on drawing with
// the old one.
void DrawingRecorder::Shear(double, double) {
  throw services::NotImplementedError("the document recorder does not shear");
}

void DrawingRecorder::DrawOutlinedText(std::string_view, const FontSpec&, const Brush*, const Pen*, double, double) {
  throw services::NotImplementedError("the document recorder has no outlined text");
}

std::shared_ptr<NativeImage> DrawingRecorder::Snapshot() {
  throw services::NotImplementedError("the document recorder has no pixels to take");
}

void DrawingRecorder::ApplyBlur(std::optional<double>, std::optional<double>) {
  throw services::NotImplementedError("the document recorder has no pixels to blur");
}

// --- Text ---

numeric::DoubleVector DrawingRecorder::MeasureText(std::string_view text, const FontSpec& font) {
  // Table widths are in units of the font size: a text of widths 0.5 and 0.7 at size 10 is 12
  // wide. The height is that of one line whatever the text holds, so an empty text has width 0 but
  // full height.
  const auto table = CharacterWidthTable::ForFace(font.Face());
  return numeric::DoubleVector::CreateXY(table->WidthOfText(text) * font.Size(), table->LineHeight() * font.Size());
}

void DrawingRecorder::WriteText(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y) {
  // Measuring comes first, so a missing default width table throws before the brush is looked at.
  const numeric::DoubleVector size = MeasureText(text, font);
  const SolidBrush& solid = RequireSolid(brush);
  const std::vector<std::string> fill = {FillItem(solid.Color())};
  std::string fontSize = "font-size:";
  AppendRounded(fontSize, font.Size(), 1);
  fontSize += "px";
  const std::vector<std::string> fontItems = {"stroke:none", "font-family:" + CssString(font.Family()),
                                              std::move(fontSize)};
  std::string element = "<text x=\"";
  AppendRounded(element, x, 1);
  element += "\" y=\"";
  // The given y is the lower edge of the text box, so half the height is taken off: y = 100 with
  // height 7 writes 96.5.
  AppendRounded(element, y - size.Y() * 0.5, 1);
  element += "\" textLength=\"";
  // The measured width goes into textLength, so a viewer whose font has other advances still fits
  // the text to the size the layout was made with.
  AppendRounded(element, size.X(), 1);
  const std::string transform = TransformText();
  // Left out whole, see kNotFinite; checked before the style is registered, so none is kept for it.
  if (HoldsNotFinite(element) || HoldsNotFinite(fontItems) || HoldsNotFinite(transform)) return;
  const StyleItemList extras = solid.ExtraAttributes();
  const std::string reference = StyleReference({&fill, &fontItems}, {extras.get()});
  // The written y is the middle of the text box; dy moves the baseline down so that capitals sit
  // centred on it.
  element += "\" dy=\"0.35em\" xml:space=\"preserve\"";
  element += reference;
  // The x and y above are untransformed, so this attribute must go with them. Under the identity
  // it is empty.
  element += transform;
  element += '>';
  AppendEscaped(element, text);
  element += "</text>\n";
  elements_.push_back(std::move(element));
}

void DrawingRecorder::DrawText(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y) {
  WriteText(text, font, brush, x, y);
}

void DrawingRecorder::DrawTextInBox(std::string_view text, const FontSpec& font, const Brush* brush, double x,
                                    double y, std::optional<double>, std::optional<double>) {
  // The two optional box sizes are ignored: the text is neither wrapped nor cut to the box.
  WriteText(text, font, brush, x, y);
}

void DrawingRecorder::DrawTextRun(std::string_view text, const FontSpec& font, const Brush* brush, double x,
                                  double y) {
  WriteText(text, font, brush, x, y);
}

std::string DrawingRecorder::TransformText() const {
  if (transform_ == Affine{}) return {};
  std::string text = " transform=\"matrix(";
  // This is the order of SVG's matrix(a,b,c,d,e,f): first row, second row, then the offset. SVG
  // uses column vectors, but its first two entries are likewise the image of the x axis, so
  // nothing is transposed.
  const std::array<double, 6> entries = {transform_.m11, transform_.m12, transform_.m21,
                                         transform_.m22, transform_.m41, transform_.m42};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += ',';
    AppendRounded(text, entries[i], 2);
  }
  text += ")\"";
  return text;
}

// --- Transform and state ---

void DrawingRecorder::Translate(double dx, double dy) {
  // translation(dx, dy) x current: only the fourth row changes.
  Affine& m = transform_;
  // The shift is measured in the current, already transformed axes: after Scale(2, 2) from the
  // identity, Translate(10, 0) moves the origin by 20.
  m.m41 = (dx * m.m11 + dy * m.m21) + m.m41;
  m.m42 = (dx * m.m12 + dy * m.m22) + m.m42;
}

void DrawingRecorder::Rotate(double angle) {
  // rotation about z x current: the first two rows become c row1 + s row2 and -s row1 + c row2.
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Works from a copy, because the second row needs the first row's old values. A quarter turn
  // from the identity gives rows (0, 1) and (-1, 0), which take (1, 0) to (0, 1).
  const Affine m = transform_;
  transform_.m11 = c * m.m11 + s * m.m21;
  transform_.m12 = c * m.m12 + s * m.m22;
  transform_.m21 = -s * m.m11 + c * m.m21;
  transform_.m22 = -s * m.m12 + c * m.m22;
}

void DrawingRecorder::Scale(double sx, double sy) {
  // The offset stays as it is because the scale applies to points before the existing transform,
  // so the current origin does not move.
  transform_.m11 *= sx;
  transform_.m12 *= sx;
  transform_.m21 *= sy;
  transform_.m22 *= sy;
}

numeric::TransformMatrix DrawingRecorder::Transform() const {
  // Entries not set below keep their identity values. The result is a copy, so changing it does
  // not affect the recorder.
  numeric::TransformMatrix matrix = numeric::TransformMatrix::Identity();
  matrix.SetM11(transform_.m11);
  matrix.SetM12(transform_.m12);
  matrix.SetM21(transform_.m21);
  matrix.SetM22(transform_.m22);
  matrix.SetM41(transform_.m41);
  matrix.SetM42(transform_.m42);
  return matrix;
}

// Only the transform is saved; pending outlines, styles and recorded elements are not rolled back
// by RestoreState.
void DrawingRecorder::SaveState() { stateStack_.push_back(transform_); }

void DrawingRecorder::RestoreState() {
  if (stateStack_.empty()) throw services::InvalidOperationError("RestoreState without a matching SaveState");
  transform_ = stateStack_.back();
  stateStack_.pop_back();
}

void DrawingRecorder::SetSize(double width, double height, std::optional<double> scale) {
  // Affects only the size written on the root element. Elements already recorded keep their
  // coordinates, and passing no scale clears an earlier one.
  pixelWidth_ = TruncateToInt32(width);
  pixelHeight_ = TruncateToInt32(height);
  pixelScale_ = scale;
}

// --- Document ---

std::string DrawingRecorder::CreateRoot(DocumentProlog prolog, DocumentExtra extra) {
  // SVG fills shapes black by default, so the root sets no fill; otherwise every path that is only
  // stroked would come out filled.
  const std::vector<std::string> rootItems = {"fill:none", SmoothingItem(defaultSmoothing_),
                                              StrokeModeItem(defaultStrokeMode_)};
  // The root style must be registered before the style list is written, or its class would have no
  // rule. A repeated call finds the same text and adds nothing while the defaults are unchanged.
  const std::string rootReference = StyleReference({&rootItems}, {});
  std::size_t size = 512;
  // The 4 covers the dot, the two braces and the line break around each rule. The total is only a
  // reservation, so escaping that lengthens a style costs at most another allocation.
  for (const auto& [id, text] : styles_) size += id.size() + text.size() + 4;
  for (const std::string& element : elements_) size += element.size();
  std::string document;
  document.reserve(size);
  if (prolog == DocumentProlog::Write) document += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  document += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  if (pixelWidth_) {
    document += " width=\"";
    document += std::to_string(*pixelWidth_);
    document += '"';
  }
  if (pixelHeight_) {
    document += " height=\"";
    document += std::to_string(*pixelHeight_);
    document += '"';
  }
  document += rootReference;
  if (extra == DocumentExtra::With) document += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
  document += ">\n<defs><style type=\"text/css\">\n";
  for (const auto& [id, text] : styles_) {
    document += '.';
    document += id;
    document += '{';
    // Style text sits inside XML, so the quotes around a font family become entities here, and the
    // XML parser turns them back before the style sheet is read.
    AppendEscaped(document, text);
    document += "}\n";
  }
  document += "</style></defs>\n";
  // Elements go out in the order they were drawn, which puts later ones on top. Outlines still
  // pending are not included, so StrokePending must come before this.
  for (const std::string& element : elements_) document += element;
  document += "</svg>\n";
  return document;
}

}  // namespace geometry
