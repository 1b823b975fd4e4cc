// Text and stream encryption: the AES-256-CBC core against NIST SP 800-38A, the key derivation
// against RFC 6070, Base64 against RFC 4648, round trips, a fresh IV per message, exact bytes
// back (trailing zeros, whole blocks), a wrong password, and settings that are not set.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TestSupport.h"
#include "ui/ios/periphery/TextCipher.h"
#include "util/base/Base64.h"
#include "util/core/Platform.h"
#include "util/core/SettingsStore.h"

namespace {

using ui::ios::CipherBytes;
using ui::ios::CipherSettings;
using ui::ios::TextCipher;

// Two digits make one byte, so "6bc1" gives 0x6b and 0xc1. An odd digit at the end is dropped, and
// a pair that does not start as a number makes std::stoi throw.
CipherBytes Hex(std::string_view hex) {
  CipherBytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Keeps text settings in a public map that tests may change directly between calls. Object
// settings are stubs: reads find none and writes are dropped.
class MemoryStore : public util::SettingsStore {
 public:
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const override {
    // The map compares std::string keys, so the view has to be copied into a string for the
    // look-up.
    const auto it = texts.find(std::string(key));
    // An absent key gives nullopt while a stored empty text gives an empty string, so the two stay
    // distinguishable.
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void WriteText(std::string_view key, std::string text) override { texts[std::string(key)] = std::move(text); }
  [[nodiscard]] std::optional<std::string> ReadObject(std::string_view) const override { return std::nullopt; }
  void WriteObject(std::string_view, std::string) override {}
  // Keys come back in the map's sorted order, not in the order they were written.
  [[nodiscard]] std::vector<std::string> StoredKeys() const override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : texts) keys.push_back(k);
    return keys;
  }
  std::map<std::string, std::string> texts;
};

// Hands out the fixture's own store rather than a copy, so a setting changed after the platform is
// installed is seen by the next read.
class StorePlatform : public util::IPlatform {
 public:
  explicit StorePlatform(std::shared_ptr<MemoryStore> store) : store_(std::move(store)) {}
  [[nodiscard]] std::optional<std::string> BundleText() const override { return std::nullopt; }
  [[nodiscard]] std::shared_ptr<util::IDisplayMetrics> DisplayMetrics() const override { return nullptr; }
  [[nodiscard]] std::shared_ptr<util::SettingsStore> Settings() const override { return store_; }
  void PrepareHost() override {}

 private:
  std::shared_ptr<MemoryStore> store_;
};

// A platform whose settings store holds a key, a salt and a password; put back when it ends.
class Cipher : public ::testing::Test {
 protected:
  // The member store_ is already built by its initializer when this body runs. Key and salt are
  // stored as Base64 text (32 and 8 raw bytes), while the password is spread over four settings
  // that are joined in the order listed here.
  Cipher() {
    store_->texts = {
        {std::string(CipherSettings::kKeyText), util::Base64Encode(Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"))},
        {std::string(CipherSettings::kSaltText), util::Base64Encode(Hex("0001020304050607"))},
        {std::string(CipherSettings::kPasswordPart1), "girder"},
        {std::string(CipherSettings::kPasswordPart2), "-"},
        {std::string(CipherSettings::kPasswordPart3), "web"},
        {std::string(CipherSettings::kPasswordNumber), "355"},
    };
    util::Platform::SetCurrent(std::make_shared<StorePlatform>(store_));
  }
  // The current platform is process-wide state. Without this reset the next test would still read
  // this fixture's settings.
  ~Cipher() override { util::Platform::SetCurrent(nullptr); }

  std::shared_ptr<MemoryStore> store_ = std::make_shared<MemoryStore>();
};

// Sixteen bytes of plain text already fill a block, so padding adds a second one. The published
// vector has no padding, hence the comparison of the first 16 bytes alone; the decryption then
// shows that the padding block is removed again.
TEST(CipherPrimitives, AesCbcReproducesNistSp80038aF25) {
  const auto key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto cipher = TextCipher::EncryptWithIv(key, iv, Hex("6bc1bee22e409f96e93d7e117393172a"));
  ASSERT_EQ(cipher.size(), 32U) << "one block and one of padding";
  EXPECT_EQ(CipherBytes(cipher.begin(), cipher.begin() + 16), Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(TextCipher::DecryptWithIv(key, iv, cipher), Hex("6bc1bee22e409f96e93d7e117393172a"));
}

// One round checks the basic HMAC step, 4096 rounds the chaining of the rounds. Twenty bytes is
// exactly one SHA-1 output block.
TEST(CipherPrimitives, Pbkdf2HmacSha1ReproducesRfc6070) {
  const std::string_view salt = "salt";
  // Views the four characters as bytes without copying them; the terminating zero is not part of
  // the salt.
  const auto saltBytes = std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size());
  EXPECT_EQ(TextCipher::Pbkdf2HmacSha1("password", saltBytes, 1, 20), Hex("0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"));
  EXPECT_EQ(TextCipher::Pbkdf2HmacSha1("password", saltBytes, 4096, 20), Hex("4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"));
}

TEST(CipherPrimitives, Base64ReproducesRfc4648) {
  const std::string_view text = "foobar";
  // Six bytes are two groups of three, so the result is eight characters with no '=' at the end.
  EXPECT_EQ(util::Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())), "Zm9vYmFy");
}

// Each call breaks one rule: first a short key with a valid IV, then a valid key with a short IV.
// The message has to name the length found.
TEST(CipherPrimitives, KeyAndIvLengthsAreChecked) {
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)TextCipher::EncryptWithIv(CipherBytes(16), CipherBytes(16), {}); },
      "an AES-256 key has 32 bytes, not 16");
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)TextCipher::EncryptWithIv(CipherBytes(32), CipherBytes(8), {}); }, "an AES IV has 16 bytes, not 8");
}

TEST_F(Cipher, TextsRoundTripAndEqualTextsGiveDifferentCipherTexts) {
  const auto key = TextCipher::KeyTextProvider();
  // The lengths sit around the block size: 0, 16, 17 (each umlaut takes two bytes in UTF-8) and 33
  // bytes.
  const std::string texts[] = {"", "M_Ed = 412.5 kNm", "Stahl S355 \xc3\xa4\xc3\xb6\xc3\xbc", std::string(33, 'x')};
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    const auto a = TextCipher::EncryptText(text, key);
    const auto b = TextCipher::EncryptText(text, key);
    // Equal cipher texts here would mean a reused IV, which reveals that two messages are the
    // same.
    EXPECT_NE(a, b) << "each message has its own IV";
    EXPECT_EQ(TextCipher::DecryptText(a, key), text);
    EXPECT_EQ(TextCipher::DecryptText(b, key), text);
    const auto bytes = util::Base64Decode(a);
    // 16 bytes of IV plus the padded text, where a full last block still gains a whole block of
    // padding. Lengths 0, 16, 17 and 33 give 32, 48, 48 and 64 bytes.
    EXPECT_EQ(bytes.size(), 16 + (text.size() / 16 + 1) * 16);
  }
  // The built-in key is the one from the settings, so the key provider's text must open what it
  // encrypted.
  EXPECT_EQ(TextCipher::DecryptText(TextCipher::RunWithBuiltInKey("B-17"), key), "B-17");
}

// The IV in front is what decrypts: the key alone with another IV gives other bytes.
TEST_F(Cipher, TheCipherTextCarriesItsIv) {
  const auto key = TextCipher::KeyTextProvider();
  const auto bytes = util::Base64Decode(TextCipher::EncryptText("0123456789abcdef", key));
  // The same key bytes the fixture stores as Base64, which shows that the key text is decoded and
  // used directly, without a derivation.
  const auto raw = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto span = std::span(bytes);
  // Splits the 48 bytes into the IV (first 16) and two cipher blocks. The spans point into bytes,
  // which has to outlive them.
  const auto plain = TextCipher::DecryptWithIv(raw, span.first(16), span.subspan(16));
  EXPECT_EQ(std::string(plain.begin(), plain.end()), "0123456789abcdef");
}

TEST_F(Cipher, StreamsGiveBackExactlyTheirBytes) {
  // Covers no data, one whole block, trailing zeros that a zero-stripping unpad would lose, and a
  // long run of zeros.
  const CipherBytes cases[] = {
      {},
      CipherBytes(16, 0x41),
      {0x01, 0x02, 0x00, 0x00, 0x00},
      CipherBytes(100000, 0x00),
  };
  const auto password = TextCipher::PasswordProvider();
  for (const auto& plain : cases) {
    SCOPED_TRACE(plain.size());
    std::stringstream buffer;
    {
      auto writer = ui::ios::CreateEncryptingStream(buffer, password);
      // Two writes make the writer carry partial blocks over: 16 bytes arrive as 8 and 8, and 5
      // bytes as 2 and 3.
      writer->Write(std::span(plain).first(plain.size() / 2));
      writer->Write(std::span(plain).subspan(plain.size() / 2));
      // The final padded block can be written only once the end of the data is known, so the
      // stream is closed before its size is checked.
      writer->Close();
    }
    // For 100000 bytes this is 16 + 6251 * 16 = 100032.
    EXPECT_EQ(buffer.str().size(), 16 + (plain.size() / 16 + 1) * 16);
    buffer.seekg(0);
    auto reader = ui::ios::CreateDecryptingStream(buffer, password);
    EXPECT_EQ(reader->ReadAll(), plain);
  }
}

// A wrong key turns the last block into noise. Its end usually is no valid padding and the read
// throws, but by chance it can look valid and then wrong bytes come back. Both outcomes are
// accepted, so the test does not depend on luck.
TEST_F(Cipher, AnotherPasswordGivesOtherBytesOrFailsAtTheEnd) {
  const CipherBytes plain(1000, 0x5a);
  std::stringstream buffer;
  {
    auto writer = ui::ios::CreateEncryptingStream(buffer, TextCipher::PasswordProvider());
    writer->Write(plain);
  }
  buffer.seekg(0);
  auto reader = ui::ios::CreateDecryptingStream(buffer, [] { return std::string("girder-web356"); });
  try {
    EXPECT_NE(reader->ReadAll(), plain);
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "the cipher bytes do not decrypt: wrong key or damaged data");
  }
}

// Recomputes the derivation with the joined password and 1000 rounds. The 48 bytes split into 32
// for the key and 16 for the IV, in that order; swapping them would make earlier data unreadable.
TEST_F(Cipher, DerivationTakesTheFirst32BytesAsKey) {
  const auto derived = TextCipher::DeriveKeyAndIv(TextCipher::PasswordProvider());
  const auto salt = Hex("0001020304050607");
  const auto all = TextCipher::Pbkdf2HmacSha1("girder-web355", salt, 1000, 48);
  EXPECT_EQ(derived.Key, CipherBytes(all.begin(), all.begin() + 32));
  EXPECT_EQ(derived.Iv, CipherBytes(all.begin() + 32, all.end()));
}

TEST_F(Cipher, AnOperationWithoutItsSettingNamesIt) {
  struct Case {
    const char* name;
    std::string_view removed;
    std::function<void()> call;
  };
  // The plain text and the format are not among the fixture's settings, so erasing them changes
  // nothing. Their providers are also called, so a failure counts whether it comes on creation or
  // on the call.
  const Case cases[] = {
      {"key", CipherSettings::kKeyText, [] { (void)TextCipher::RunWithBuiltInKey("x"); }},
      {"salt", CipherSettings::kSaltText, [] { (void)TextCipher::DeriveKeyAndIv(TextCipher::PasswordProvider()); }},
      {"password", CipherSettings::kPasswordPart2, [] { (void)TextCipher::DeriveKeyAndIv(TextCipher::PasswordProvider()); }},
      {"plain text", CipherSettings::kPlainText, [] { (void)TextCipher::PlainTextProvider()(); }},
      {"format", CipherSettings::kFormatText,
       [] { (void)TextCipher::ComposedTextProvider([] { return std::string("a"); }, [](const std::string& s) { return s; })(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole map is saved and put back, so each case runs with just its own setting removed.
    const auto saved = store_->texts;
    store_->texts.erase(std::string(c.removed));
    testsupport::ExpectFailure<std::invalid_argument>(c.call, "the cipher setting '" + std::string(c.removed) + "' is not set");
    store_->texts = saved;
  }
}

TEST_F(Cipher, TheComposedTextFormatsBothProviders) {
  // The fixture does not set a format, so this test adds one before it asks for the composed text.
  store_->texts[std::string(CipherSettings::kFormatText)] = "{0}:{1}";
  const auto composed = TextCipher::ComposedTextProvider([] { return std::string("IPE"); },
                                                         [](const std::string& s) { return s + "300"; });
  // The second function receives the first one's result: "IPE" becomes "IPE300", and the two fill
  // {0} and {1}.
  EXPECT_EQ(composed(), "IPE:IPE300");
}

}  // namespace
