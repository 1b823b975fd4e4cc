// The file name a route's export offers: a leaf of the document's name, or the default.
#include "ui/screens/routing/RouteExport.h"

#include <gtest/gtest.h>

namespace ui::screens {
namespace {

TEST(RouteExport, OffersALeafOfTheNameOrTheDefault) {
  const std::string fallback{RouteExport::kDefaultFileName};
  struct Case {
    const char* source;
    std::optional<std::string> name;
    std::string expected;
  };
  // The control-character row passes an explicit length of 7, because building the string from the
  // literal alone would stop at its NUL and test only "be". A name with nothing left after
  // cleaning, such as ".." or "folder/", expects the same fallback as an absent one.
  const Case cases[] = {
      {"plain name", "Beam B1", "Beam B1"},
      {"relative climb", "../../etc/x", "x"},
      {"back-slash path", "C:\\temp\\..\\y", "y"},
      {"dots inside the leaf", "a..b", "ab"},
      {"only dots", "..", fallback},
      {"NUL and controls dropped", std::string("be\0am\x1f\x7f", 7), "beam"},
      {"trailing separator", "folder/", fallback},
      {"absent", std::nullopt, fallback},
      {"empty", "", fallback},
      {"white space only", " \t ", fallback},
      {"trimmed", "  girder ", "girder"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.source);
    EXPECT_EQ(RouteExport::OfferedFileName(c.name), c.expected);
  }
}

}  // namespace
}  // namespace ui::screens
