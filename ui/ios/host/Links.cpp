/*
 * Inserts encoded query text into a link ahead of its fragment.
 */
#include "ui/ios/host/Links.h"

#include "util/base/TextMap.h"

namespace ui::ios {

std::string WithQuery(std::string_view link, const util::TextMap& query) {
  const auto text = query.ToText();
  if (text.empty()) return std::string(link);
  // With query text "x=1", "a#b" becomes "a?x=1#b" and "a?y=2" becomes "a?y=2&x=1". Without '#',
  // the body is the whole link.
  const auto fragment = link.find('#');
  const auto body = link.substr(0, fragment);
  std::string result(body);
  if (body.find('?') == std::string_view::npos) {
    result += '?';
  } else if (!body.ends_with('?') && !body.ends_with('&')) {
    result += '&';
  }
  result += text;
  if (fragment != std::string_view::npos) result += link.substr(fragment);
  return result;
}

}  // namespace ui::ios
