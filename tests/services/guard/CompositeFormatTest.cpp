// Tests of the composite format parser in both of its modes: the guards keep a malformed item as
// written, the culture-aware formatter fails on it.
#include "services/guard/CompositeFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace services {
namespace {

// Writes an item as "<index:format>" so that the parse shows.
std::string Parse(std::string_view composite, MalformedItems malformed) {
  std::string out = "|";
  AppendComposite(out, composite, 2, malformed, [](std::string& text, std::size_t index, std::string_view format) {
    text += '<' + std::to_string(index) + ':' + std::string(format) + '>';
  });
  return out;
}

TEST(CompositeFormat, ReplacesItemsAndKeepsOrRejectsMalformedOnes) {
  struct Case {
    const char* composite;  // two arguments
    const char* kept;       // after "|", with malformed items kept as written
    const char* failure;    // the failure in Fail mode; nullptr when the composite is well formed
  };
  const Case cases[] = {
      {"", "", nullptr},
      {"{0} and {1}", "<0:> and <1:>", nullptr},
      {"{1:0.##}E{0}", "<1:0.##>E<0:>", nullptr},
      {"{{{0}}} }}", "{<0:>} }", nullptr},
      {"{0:}", "<0:>", nullptr},
      {"{2}", "{2}", "composite format '{2}': item '{2}' names argument 2 of 2"},
      {"{x}", "{x}", "composite format '{x}': item '{x}' does not start with an argument index"},
      {"{}", "{}", "composite format '{}': item '{}' does not start with an argument index"},
      {"{-1}", "{-1}", "composite format '{-1}': item '{-1}' does not start with an argument index"},
      {"{ 0}", "{ 0}", "composite format '{ 0}': item '{ 0}' does not start with an argument index"},
      {"{99999999999999999999999}", "{99999999999999999999999}",
       "composite format '{99999999999999999999999}': item '{99999999999999999999999}' does not start with an "
       "argument index"},
      {"{0", "{0", "composite format '{0': an item without its '}'"},
      {"a}b", "a}b", "composite format 'a}b': a '}' without its '{'"},
      // Kept: the '{' is copied and reading goes on after it, so a later item still counts.
      {"{x{1}}", "{x<1:>}", "composite format '{x{1}}': item '{x{1}' does not start with an argument index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.composite);
    EXPECT_EQ(std::string("|") + c.kept, Parse(c.composite, MalformedItems::KeepAsWritten));
    if (c.failure == nullptr) {
      EXPECT_EQ(std::string("|") + c.kept, Parse(c.composite, MalformedItems::Fail));
      continue;
    }
    try {
      (void)Parse(c.composite, MalformedItems::Fail);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(c.failure, e.what());
    }
  }
}

}  // namespace
}  // namespace services
