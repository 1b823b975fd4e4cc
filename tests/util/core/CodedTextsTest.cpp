// Coded texts, the texts built around them and the shared fixed texts.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "util/base/PathText.h"
#include "util/core/FixedTexts.h"
#include "util/core/StyledText.h"
#include "util/core/ValueCode.h"

namespace util {
namespace {

// The soft guard reports to a recorder and does not throw while a test runs.
class CodedTexts : public ::testing::Test {
 protected:
  // Other tests in the process use the same soft guard, so both settings changed here have to be
  // put back in TearDown.
  void SetUp() override {
    services::Guard::Soft().SetThrowFlag(false);
    services::Guard::Soft().SetReporter(reports_);
  }
  void TearDown() override {
    services::Guard::Soft().SetReporter(previousReporter_);
    services::Guard::Soft().SetThrowFlag(previousThrow_);
  }

  // GoogleTest constructs the fixture before it calls SetUp, so these initializers read the
  // guard's settings while they are still unchanged.
  std::shared_ptr<services::IFailureReporter> previousReporter_ = services::Guard::Soft().Reporter();
  bool previousThrow_ = services::Guard::Soft().ThrowFlag();
  std::shared_ptr<testsupport::MessageReporter> reports_ = std::make_shared<testsupport::MessageReporter>();
};

TEST_F(CodedTexts, EveryMemberNameHasThePrefixAndTheSeparatorAndOneMemberIs37) {
  int current = 0;
  for (const auto& member : ValueCode::Members()) {
    SCOPED_TRACE(std::string(member.name));
    EXPECT_TRUE(member.name.starts_with(ValueCode::kPrefix));
    EXPECT_NE(std::string_view::npos, member.name.find(ValueCode::kSeparator));
    // Counting instead of stopping at the first match also catches a second member with the value
    // 37.
    if (static_cast<int>(member.code) == 37) ++current;
  }
  EXPECT_EQ(1, current);
  // The two texts shared with the path and identifier texts.
  EXPECT_EQ(std::string(1, PathText::kMarker), ValueCode::kReplacement);
  EXPECT_EQ('-', ValueCode::kSeparator);
}

TEST_F(CodedTexts, FromNumberReplacesTheSeparatorAndDropsTheFirstCharacter) {
  // The member's name is "V3-7": replacing the separator gives "V3?7", and dropping the first
  // character leaves "3?7".
  EXPECT_EQ("3?7", ValueCode::FromNumber(37));
  EXPECT_EQ("1?0", ValueCode::FromNumber(10));
  EXPECT_TRUE(reports_->messages.empty());
}

TEST_F(CodedTexts, ACodeWithoutAMemberReportsTwiceAndKeepsItsDigitsButTheFirst) {
  // No member has this number, so its digits serve as the name. The first character is dropped all
  // the same, although it is no prefix here, and "12345" becomes "2345". With the throw flag off,
  // both missing parts are reported and the call still returns.
  EXPECT_EQ("2345", ValueCode::FromNumber(12345));
  ASSERT_EQ(2U, reports_->messages.size());
  EXPECT_EQ("the coded name '12345' lacks its prefix (names start with 'V' and hold '-')", reports_->messages[0]);
  EXPECT_EQ("the coded name '12345' lacks its separator (names start with 'V' and hold '-')", reports_->messages[1]);
}

TEST_F(CodedTexts, Wrap37IsWrapOf37ForEveryText) {
  // The list holds an empty text, a lone separator and a text that is already wrapped, so that
  // neither function can treat one of them specially without the other.
  const char* const texts[] = {"", "Units", "a b", "\u00e9t\u00e9", "settings.3?7.Units", "-"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StyledText::Wrap(37, text), StyledText::Wrap37(text));
  }
  // The default is the text "Units" wrapped with code 37: "settings.", the code's text, a dot,
  // then the text.
  EXPECT_EQ("settings.3?7.Units", StyledText::WrapDefault());
  EXPECT_EQ("settings.2?0.Plan", StyledText::Wrap(20, "Plan"));
}

TEST_F(CodedTexts, TheStaticListsHaveOneDistinctTextPerMemberInOrder) {
  const auto a = ValueCode::FromStaticA();
  const auto b = ValueCode::FromStaticB();
  ASSERT_EQ(ValueCode::Members().size(), a.size());
  ASSERT_EQ(ValueCode::Members().size(), b.size());
  // The two lists write a code differently: the first keeps the full name "V1-0" and adds the
  // marker and "Units", the second wraps the short form "1?0". Both start with the member for 10.
  EXPECT_EQ("V1-0?Units", a.front());
  EXPECT_EQ("settings.1?0.Units", b.front());
  // This ties the member order to the default text: the member for 37 has to stay the last one.
  EXPECT_EQ(StyledText::WrapDefault(), b.back());
  std::set<std::string> all(a.begin(), a.end());
  all.insert(b.begin(), b.end());
  // The sizes agree only if no text occurs twice, neither within one list nor across the two.
  EXPECT_EQ(a.size() + b.size(), all.size());
  EXPECT_EQ("V3-7?x", ValueCode::NameWith(37, "x"));
  // A number without a member is used with all its digits here, while FromNumber would drop the
  // first.
  EXPECT_EQ("99?x", ValueCode::NameWith(99, "x"));
}

TEST(FixedTexts, TheSharedTextsAreDistinctAndNotEmpty) {
  // The list is kept by hand, so a new shared text is checked only once it is added here.
  const std::string_view texts[] = {FixedTexts::Text1,  FixedTexts::Text2,  FixedTexts::Text3,  FixedTexts::Text4,
                                    FixedTexts::Text5,  FixedTexts::Text6,  FixedTexts::Text7,  FixedTexts::Text8,
                                    FixedTexts::Text9,  FixedTexts::Text10, FixedTexts::Text11, FixedTexts::Text12,
                                    FixedTexts::Text13, FixedTexts::Text14, FixedTexts::Text15, FixedTexts::Marker()};
  const std::set<std::string_view> distinct(std::begin(texts), std::end(texts));
  EXPECT_EQ(std::size(texts), distinct.size());
  EXPECT_EQ(0U, distinct.count(""));
}

}  // namespace
}  // namespace util
