// Tests of names that hold a NUL byte: the system would open the part before it, so no resource
// or file is opened for them.
#include "util/core/ContentSource.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/support/TestSupport.h"
#include "tests/util/core/SourceResources.h"
#include "util/base/JsonText.h"
#include "util/core/ResourceJson.h"

namespace util {
namespace {

using namespace std::string_view_literals;

using testresources::SourceResources;

// Checks that each way of opening something refuses such a name in its own manner: the resource
// calls and TryOpenFile return nothing, OpenFile throws a filesystem_error with the full path, and
// the JSON loader throws invalid_argument. The loader reads from the current source, a shared
// setting, so its test installs one and clears it afterwards.
TEST(ContentSource, ANameWithANulOpensNothing) {
  const ContentSource source(SourceResources());
  // The name before the NUL does exist, so the empty results below come from the NUL and not from
  // a missing resource.
  ASSERT_NE(source.OpenResource("texts/common.json"), nullptr);
  EXPECT_EQ(source.OpenResource("texts/common.json\0.png"sv), nullptr);
  EXPECT_EQ(source.ReadResourceText("texts/common.json\0"sv), std::nullopt);

  const std::filesystem::path file = SourceResources() / "texts/common.json";
  // The length 5 counts the NUL and ".png"; without it the string would end at the NUL and be
  // empty.
  const std::filesystem::path withNul(file.native() + std::string("\0.png", 5));
  EXPECT_EQ(source.TryOpenFile(withNul), nullptr);
  try {
    (void)source.OpenFile(withNul);
    ADD_FAILURE() << "no failure";
  } catch (const std::filesystem::filesystem_error& e) {
    EXPECT_EQ(e.code(), std::errc::invalid_argument);
    EXPECT_EQ(e.path1(), withNul);
  }
}

TEST(ResourceJson, RefusesANameWithANul) {
  ContentSource::SetCurrent(std::make_shared<ContentSource>(SourceResources()));
  using Texts = std::map<std::string, std::map<std::string, std::string>>;
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)ResourceJson::LoadJson<Texts>("texts/common.json\0.png"sv); },
      "resource name 'texts/common.json\\0.png' holds a NUL byte");
  ContentSource::SetCurrent(nullptr);
}

}  // namespace
}  // namespace util
