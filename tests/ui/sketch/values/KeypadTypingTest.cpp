// Typing on the keypad as a user does: taps on its keys and presses of a hardware keyboard, each
// pushed at once into the value's drawing layer, which shows the typed text in its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tests/ui/sketch/values/KeypadFixture.h"

namespace keypadtest {
namespace {

using Lines = std::vector<std::string>;

class KeypadTyping : public KeypadFixture {
 protected:
  KeypadTyping() {
    OpenPage();
    AttachToValue();
    Layer().pushes.clear();
  }
};

TEST_F(KeypadTyping, TappedKeysReachTheLayerOneByOneAndTheLabelShowsThem) {
  EXPECT_TRUE(Layer().IsEditing());
  TapDigits("12.5");
  EXPECT_EQ(Shown(), "12.5");
  EXPECT_EQ(Label().EntryUnitText(), "ft");
  // The point alone changes nothing of the number: it is pushed again as 12.
  EXPECT_EQ(Layer().pushes, (Lines{"1|1 ft", "12|12 ft", "12|12 ft", "12.5|12.5 ft"}));

  Tap(*Keypad().SignKey());
  EXPECT_EQ(Shown(), "-12.5");
  EXPECT_EQ(Layer().pushes.back(), "-12.5|-12.5 ft");
  Tap(*Keypad().BackspaceKey());
  Tap(*Keypad().BackspaceKey());
  EXPECT_EQ(Shown(), "-12");
  EXPECT_EQ(Layer().pushes.back(), "-12|-12 ft");

  // Backspace down to nothing: the sign survives as a negative zero with nothing entered.
  Tap(*Keypad().BackspaceKey());
  Tap(*Keypad().BackspaceKey());
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Layer().pushes.back(), "none|-0 ft");
}

TEST_F(KeypadTyping, AHardwareKeyboardTypesTheSameWay) {
  harness_.PressKey(0, 0, "7");
  harness_.PressKey(0, 0, ".");
  harness_.PressKey(0, 0, "5");
  harness_.PressKey(0, 0, "-");
  EXPECT_EQ(Shown(), "-7.5");
  harness_.PressBackspace();
  EXPECT_EQ(Shown(), "-7.");
  EXPECT_EQ(Layer().pushes, (Lines{"7|7 ft", "7|7 ft", "7.5|7.5 ft", "-7.5|-7.5 ft", "-7|-7 ft"}));

  // Only one plain ASCII digit is a digit key: an integer parser would take these.
  Layer().pushes.clear();
  for (const std::string text : {"+5", " 5", "05", "5 ", "\xd9\xa5", "a", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Keypad().HandleKey(text, std::nullopt));
  }
  // A press no kind describes (a letter) is no backspace; a delete key with a digit text is the digit.
  EXPECT_FALSE(Keypad().HandleKey("x", std::nullopt));
  EXPECT_TRUE(Layer().pushes.empty());
  EXPECT_EQ(Shown(), "-7.");
  EXPECT_TRUE(Keypad().HandleKey("3", 0));
  EXPECT_EQ(Shown(), "-7.3");
}

TEST_F(KeypadTyping, ThirteenDigitsKeepTwelve) {
  TapDigits("1234567890123");
  EXPECT_EQ(Shown(), "123456789012");
  EXPECT_EQ(Layer().pushes.back(), "123456789012|123456789012 ft");
}

TEST_F(KeypadTyping, WithoutATargetKeysChangeTheEntryButReachNothing) {
  Keypad().Detach();
  EXPECT_FALSE(Layer().IsEditing());
  EXPECT_FALSE(Label().EntryText().has_value());
  EXPECT_FALSE(Keypad().HandleKey("4", std::nullopt));
  Keypad().OnDigit(4);
  EXPECT_TRUE(Layer().pushes.empty());
  EXPECT_EQ(Keypad().State(), nullptr);
  EXPECT_EQ(Keypad().CurrentValue(), std::nullopt);
}

TEST_F(KeypadTyping, TheLabelIsMarkedWhileTheValueDiffersOrBreaksALimit) {
  Keypad().Detach();
  Layer().State().SetQuantity(numeric::Quantity(Feet(), 12.0));
  Layer().State().SetUpperLimit(numeric::Quantity(Feet(), 100.0));
  AttachToValue();
  EXPECT_EQ(Shown(), "12");
  EXPECT_FALSE(Label().EntryActive());

  Tap(*Keypad().BackspaceKey());
  EXPECT_TRUE(Label().EntryActive());  // 1 differs from 12
  TapDigits("2");
  EXPECT_FALSE(Label().EntryActive());  // typed back
  TapDigits(".0000001");
  EXPECT_FALSE(Label().EntryActive());  // 12.0000001 is within 1e-6 of 12
  for (int i = 0; i < 8; ++i) Tap(*Keypad().BackspaceKey());
  TapDigits("0");
  EXPECT_EQ(Shown(), "120");
  EXPECT_TRUE(Label().EntryActive());  // above the upper limit of 100 ft

  // A stored zero compares with the divisor 1: 0.0000001 is no change, 0.00001 is.
  Keypad().Detach();
  Layer().State().SetQuantity(numeric::Quantity(Feet(), 0.0));
  AttachToValue();
  TapDigits("0.0000001");
  EXPECT_FALSE(Label().EntryActive());
  Tap(*Keypad().BackspaceKey());
  Tap(*Keypad().BackspaceKey());
  Tap(*Keypad().BackspaceKey());
  TapDigits("1");
  EXPECT_EQ(Shown(), "0.00001");
  EXPECT_TRUE(Label().EntryActive());
}

TEST_F(KeypadTyping, AnInfiniteStoredValueIsNeitherPushedNorShownAsAnEmptyEntry) {
  TapDigits("12");
  Layer().pushes.clear();
  // The entry refuses infinity: nothing is pushed, and the label shows the stored value itself
  // instead of an empty typed text.
  Layer().State().SetQuantity(numeric::Quantity(Feet(), std::numeric_limits<double>::infinity()));
  Keypad().Reload();
  EXPECT_TRUE(Keypad().Entry().HoldsRefusedValue());
  EXPECT_TRUE(Layer().pushes.empty()) << Layer().pushes.front();
  EXPECT_FALSE(Label().EntryText().has_value());
  EXPECT_FALSE(Label().EntryActive());
  // The next key starts a new number.
  TapDigits("4");
  EXPECT_EQ(Shown(), "4");
  EXPECT_EQ(Layer().pushes, Lines{"4|4 ft"});
}

TEST_F(KeypadTyping, CurrentValueReadsTheTargetsStateAfresh) {
  Layer().State().SetQuantity(numeric::Quantity(Feet(), 42.0));
  const auto value = Keypad().CurrentValue();
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->Value(), 42.0);
  EXPECT_EQ(Shown(), "42");  // the keypad reloaded it
}

TEST_F(KeypadTyping, AStoredValueInAnotherUnitIsShownConvertedToFiveDigits) {
  Keypad().Detach();
  // 33 ft = 10.0584 m exactly; loaded into the state in metres it keeps 5 significant digits.
  Layer().State().SetQuantity(numeric::Quantity(Feet(), Metres(), 33.0));
  AttachToValue();
  EXPECT_EQ(Shown(), "10.058");
  EXPECT_EQ(Label().EntryUnitText(), "m");
}

TEST_F(KeypadTyping, AUnitButtonKeepsTheDigitsAndTheStripIsRebuiltOnlyForANewKind) {
  const auto buttons = Keypad().UnitKeys();
  ASSERT_FALSE(buttons.empty());
  const auto metre = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b->Unit() == Metres(); });
  ASSERT_NE(metre, buttons.end());
  TapDigits("5");
  Tap(**metre);
  EXPECT_EQ(Shown(), "5");
  EXPECT_EQ(Label().EntryUnitText(), "m");
  EXPECT_EQ(Layer().pushes.back(), "5|5 m");
  EXPECT_EQ((*metre)->NormalStyle(), ui::sketch::KeypadStyles::UnitSelected());
  EXPECT_EQ(Keypad().UnitKeys(), buttons);  // the same buttons: the kind stayed Length

  // A unit of another kind rebuilds the strip.
  Keypad().Detach();
  Layer().State().SetKindTag("Force");
  Layer().State().SetQuantity(numeric::Quantity(numeric::UnitDefinitions::Kilonewton().Key, 3.0));
  AttachToValue();
  EXPECT_NE(Keypad().UnitKeys().front(), buttons.front());
  EXPECT_EQ(Keypad().StripKind(), numeric::QuantityKind::Force);
  for (const auto& old : buttons) {
    EXPECT_EQ(std::find(Keypad().Children().begin(), Keypad().Children().end(), old), Keypad().Children().end());
  }
}

TEST_F(KeypadTyping, AttachingElsewhereAfterTheEditWasClosedEndsTheFirstDisplayOnly) {
  TapDigits("8");
  int editEnded = 0;
  Layer().SetEditEndedCallback([&editEnded] { ++editEnded; });
  // The presenter closes the edit (it ends the layer's edit and commits), then moves the keypad.
  Layer().EndEdit();
  EXPECT_EQ(editEnded, 1);
  const auto second = page_->content->second->layer;
  second->State().SetQuantity(numeric::Quantity(Feet(), 3.0));
  Keypad().Attach(second, preferences_);
  EXPECT_FALSE(Label().EntryText().has_value());  // the first label shows its own value again
  EXPECT_FALSE(Label().EntryActive());
  EXPECT_EQ(editEnded, 1);  // none of its callbacks ran again
  EXPECT_EQ(second->Label().EntryText(), "3");
  EXPECT_TRUE(second->IsEditing());
}

using KeypadTypingDeathTest = KeypadTyping;

TEST_F(KeypadTypingDeathTest, AttachingOverAnOpenEditEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto second = page_->content->second->layer;
  EXPECT_DEATH(Keypad().Attach(second, preferences_), "edit is still open");
}

}  // namespace
}  // namespace keypadtest
