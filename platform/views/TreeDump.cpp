/*
 * Writes a view, or a view with its whole subtree, as text by walking parents before children in
 * subview order, with each number passed through one rounding routine so that equal trees give
 * equal text.
 */
#include "platform/views/TreeDump.h"

#include <cmath>
#include <cstdio>

#include "platform/views/View.h"

namespace platform {
namespace {

void LineInto(const View& view, std::string& out) {
  const Rect f = view.Frame();
  out += view.ClassName() + " (" + TreeDump::Number(f.x) + ", " + TreeDump::Number(f.y) + ", " +
         TreeDump::Number(f.width) + ", " + TreeDump::Number(f.height) + ")";
  if (view.IsHidden()) out += " hidden";
  if (view.Alpha() != 1) out += " alpha=" + TreeDump::Number(view.Alpha());
  if (auto text = view.DumpText()) out += " \"" + *text + "\"";
  if (auto owner = view.OwnerTypeName()) out += " " + *owner;
}

void DumpInto(const View& view, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  LineInto(view, out);
  out += '\n';
  for (const auto& child : view.Subviews()) DumpInto(*child, depth + 1, out);
}

}  // namespace

// Rounds to hundredths, prints two decimals and then trims: 12.5 goes from "12.50" to "12.5", and
// 100 from "100.00" to "100", the point stopping the trim before the whole digits. A value such as
// -0.001 rounds to negative zero, which the comparison with 0 replaces.
std::string TreeDump::Number(double value) {
  const double rounded = std::round(value * 100) / 100;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded == 0 ? 0.0 : rounded);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string TreeDump::LineOf(const View& view) {
  std::string out;
  LineInto(view, out);
  return out;
}

std::string TreeDump::Of(const View& view) {
  std::string out;
  DumpInto(view, 0, out);
  return out;
}

}  // namespace platform
