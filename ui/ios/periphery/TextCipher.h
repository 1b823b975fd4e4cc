// TextCipher: AES-256-CBC encryption of texts and streams.
//
// No secret is written in the program: the key, the salt, the password parts, the plain text and
// the format text are settings (CipherSettings), and an operation that needs one that is not set
// fails naming it. Every encryption draws a new random 16-byte IV from the operating system and
// puts it in front of the cipher bytes, so equal plain texts never give equal cipher texts;
// decryption takes it from there. Texts are Base64 of IV and cipher bytes; streams start with the
// IV. Padding is PKCS#7, so plain bytes come back exactly, trailing zero bytes included.
//
// Keys from passwords: PBKDF2 with HMAC-SHA1, 1000 iterations, 48 bytes of which the first 32
// are the key. The cipher texts carry no integrity check: a caller that needs one adds it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace util {
class SettingsStore;
}

namespace ui::ios {

using CipherBytes = std::vector<std::uint8_t>;
using TextProvider = std::function<std::string()>;
using CipherBytesProvider = std::function<CipherBytes()>;

// The cipher's settings as stored in the platform's settings store under the keys below.
struct CipherSettings {
  static constexpr std::string_view kKeyText = "cipher.key";          // Base64 of the 32-byte key
  static constexpr std::string_view kSaltText = "cipher.salt";        // Base64 of the salt
  static constexpr std::string_view kPasswordPart1 = "cipher.password.part1";
  static constexpr std::string_view kPasswordPart2 = "cipher.password.part2";
  static constexpr std::string_view kPasswordPart3 = "cipher.password.part3";
  static constexpr std::string_view kPasswordNumber = "cipher.password.number";
  static constexpr std::string_view kPlainText = "cipher.plainText";
  static constexpr std::string_view kFormatText = "cipher.format";    // "{0}" and "{1}" items

  std::optional<std::string> KeyText;
  std::optional<std::string> SaltText;
  std::optional<std::string> PasswordPart1;
  std::optional<std::string> PasswordPart2;
  std::optional<std::string> PasswordPart3;
  std::optional<std::string> PasswordNumber;
  std::optional<std::string> PlainText;
  std::optional<std::string> FormatText;

  [[nodiscard]] static CipherSettings Read(const util::SettingsStore& store);
  // Read from the published platform's settings store; services::NullReferenceError without one.
  [[nodiscard]] static CipherSettings FromPlatform();
  // The value, or a std::invalid_argument naming the setting that is not set (or empty).
  [[nodiscard]] static const std::string& Require(const std::optional<std::string>& value, std::string_view key);
};

// The key and IV of a derivation.
struct DerivedKey {
  CipherBytes Key;  // 32 bytes
  CipherBytes Iv;   // 16 bytes: not used to encrypt (each encryption draws its own)
};

class TextCipher {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::size_t kIvBytes = 16;
  static constexpr int kIterations = 1000;

  // Base64 of IV ‖ AES-256-CBC(UTF-8 bytes). The key provider answers the key's Base64 text.
  [[nodiscard]] static std::string EncryptText(std::string_view plainText, const TextProvider& keyText);
  // The inverse; a text too short to hold an IV and a block, a wrong key or bad padding fails.
  [[nodiscard]] static std::string DecryptText(std::string_view cipherText, const TextProvider& keyText);
  // Encrypts with the configured key (CipherSettings::kKeyText).
  [[nodiscard]] static std::string RunWithBuiltInKey(std::string_view text);

  // The providers of the configured values; each reads the settings when called.
  [[nodiscard]] static TextProvider KeyTextProvider();
  [[nodiscard]] static TextProvider PasswordProvider();
  [[nodiscard]] static TextProvider PlainTextProvider();
  // The format text applied to first() and second(first()).
  [[nodiscard]] static TextProvider ComposedTextProvider(TextProvider first,
                                                         std::function<std::string(const std::string&)> second);
  [[nodiscard]] static CipherBytesProvider SaltProvider();

  // PBKDF2-HMAC-SHA1 of the password (an empty one is refused) and the configured salt.
  [[nodiscard]] static DerivedKey DeriveKeyAndIv(const TextProvider& password);
  [[nodiscard]] static DerivedKey CreateCipher(const TextProvider& password) { return DeriveKeyAndIv(password); }

  // --- The primitives, with every input given (the IV too) ---
  [[nodiscard]] static CipherBytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                            int iterations, std::size_t length);
  // AES-256-CBC with PKCS#7 padding; the key must be 32 bytes and the IV 16 (else a
  // std::invalid_argument naming the length).
  [[nodiscard]] static CipherBytes EncryptWithIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                           std::span<const std::uint8_t> plain);
  [[nodiscard]] static CipherBytes DecryptWithIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                           std::span<const std::uint8_t> cipher);
  // 16 bytes from the operating system's random source.
  [[nodiscard]] static std::array<std::uint8_t, kIvBytes> NewIv();
};

// Writes IV ‖ cipher bytes of what it is given to the target; Close (or the destructor, which
// swallows a failure) writes the last padded block. The key is derived from the password.
class EncryptingStream {
 public:
  EncryptingStream(std::ostream& target, const TextProvider& password);
  ~EncryptingStream();
  EncryptingStream(const EncryptingStream&) = delete;
  EncryptingStream& operator=(const EncryptingStream&) = delete;
  void Write(std::span<const std::uint8_t> bytes);
  void Close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Reads the IV from the source's first 16 bytes, then the plain bytes. A wrong password shows as
// other bytes or as a std::runtime_error at the end of the stream (the padding does not check).
class DecryptingStream {
 public:
  DecryptingStream(std::istream& source, const TextProvider& password);
  ~DecryptingStream();
  DecryptingStream(const DecryptingStream&) = delete;
  DecryptingStream& operator=(const DecryptingStream&) = delete;
  // Up to out.size() bytes; 0 at the end.
  std::size_t Read(std::span<std::uint8_t> out);
  [[nodiscard]] CipherBytes ReadAll();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

[[nodiscard]] std::unique_ptr<EncryptingStream> CreateEncryptingStream(std::ostream& target, const TextProvider& password);
[[nodiscard]] std::unique_ptr<DecryptingStream> CreateDecryptingStream(std::istream& source, const TextProvider& password);

}  // namespace ui::ios
