/*
 * Encrypts and decrypts texts and streams with AES-256-CBC through OpenSSL. Both text calls and
 * both streams build a context with NewContext, feed it through Update and end it with exactly one
 * Final, which adds or checks the padding. Text calls take a Base64 key from a provider, while the
 * streams derive theirs from a password and the configured salt. The providers read the platform's
 * settings when called, not when created, so a missing setting shows only at use. A stream keeps a
 * plain pointer to its target or source, which must outlive it.
 */
#include "ui/ios/periphery/TextCipher.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "services/guard/CompositeFormat.h"
#include "services/guard/Exceptions.h"
#include "util/base/Base64.h"
#include "util/core/Platform.h"
#include "util/core/SettingsStore.h"

namespace ui::ios {

namespace {

// Lets a unique_ptr own the OpenSSL context, so it is released on each path, exceptions included.
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

void CheckLengths(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  if (key.size() != TextCipher::kKeyBytes) {
    throw std::invalid_argument("an AES-256 key has 32 bytes, not " + std::to_string(key.size()));
  }
  if (iv.size() != TextCipher::kIvBytes) {
    throw std::invalid_argument("an AES IV has 16 bytes, not " + std::to_string(iv.size()));
  }
}

Context NewContext(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, bool encrypt) {
  // OpenSSL gets bare pointers and reads 32 and 16 bytes from them whatever the spans hold, so the
  // lengths must be checked before the setup.
  CheckLengths(key, iv);
  Context context(EVP_CIPHER_CTX_new());
  if (!context) throw std::bad_alloc();
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("the AES-256-CBC cipher could not be set up");
  }
  return context;
}

// Feeds bytes through the context, appending what it gives to out.
void Update(EVP_CIPHER_CTX* context, std::span<const std::uint8_t> in, CipherBytes& out) {
  // OpenSSL takes the length as an int; pieces of 65536 bytes keep the cast in range for input of
  // any size.
  constexpr std::size_t kChunk = 1 << 16;
  for (std::size_t at = 0; at < in.size(); at += kChunk) {
    const auto n = std::min(kChunk, in.size() - at);
    const auto before = out.size();
    // A call can give out more than it takes in, because the context may still hold part of an
    // earlier block. One extra block, 16 bytes and so the same as the IV's size, is room enough;
    // the second resize cuts the surplus. Encrypting 20 bytes on a new context gives 16 and holds
    // back 4.
    out.resize(before + n + TextCipher::kIvBytes);
    int written = 0;
    if (EVP_CipherUpdate(context, out.data() + before, &written, in.data() + at, static_cast<int>(n)) != 1) {
      throw std::runtime_error("the AES-256-CBC cipher failed");
    }
    out.resize(before + static_cast<std::size_t>(written));
  }
}

// Ends the context, which takes no more bytes after this. Encrypting always adds 1 to 16 bytes of
// padding, so 32 plain bytes become 48. Decrypting checks and strips the padding, and fails if the
// input was not whole blocks.
void Final(EVP_CIPHER_CTX* context, CipherBytes& out, bool decrypting) {
  const auto before = out.size();
  out.resize(before + TextCipher::kIvBytes);
  int written = 0;
  if (EVP_CipherFinal_ex(context, out.data() + before, &written) != 1) {
    throw std::runtime_error(decrypting ? "the cipher bytes do not decrypt: wrong key or damaged data"
                                        : "the AES-256-CBC cipher could not finish");
  }
  out.resize(before + static_cast<std::size_t>(written));
}

// The length of the decoded key is not checked here; NewContext refuses any other than 32 bytes.
CipherBytes KeyFrom(const TextProvider& keyText) {
  if (!keyText) throw services::NullReferenceError("the cipher needs a key provider");
  return util::Base64Decode(keyText());
}

std::optional<std::string> ReadSetting(const util::SettingsStore& store, std::string_view key) {
  auto text = store.ReadText(key);
  // A stored empty text counts as not set, the same as a missing one.
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

// Nothing fails here for a missing setting. Each user calls Require on the values it needs, so an
// unset salt does not stop an operation that only needs the key.
CipherSettings CipherSettings::Read(const util::SettingsStore& store) {
  CipherSettings s;
  s.KeyText = ReadSetting(store, kKeyText);
  s.SaltText = ReadSetting(store, kSaltText);
  s.PasswordPart1 = ReadSetting(store, kPasswordPart1);
  s.PasswordPart2 = ReadSetting(store, kPasswordPart2);
  s.PasswordPart3 = ReadSetting(store, kPasswordPart3);
  s.PasswordNumber = ReadSetting(store, kPasswordNumber);
  s.PlainText = ReadSetting(store, kPlainText);
  s.FormatText = ReadSetting(store, kFormatText);
  return s;
}

CipherSettings CipherSettings::FromPlatform() {
  const auto platform = util::Platform::TryCurrent();
  const auto store = platform ? platform->Settings() : nullptr;
  if (!store) throw services::NullReferenceError("the cipher's settings need the platform's settings store");
  return Read(*store);
}

// The result refers into the given optional and lives no longer than it. Callers that pass a
// member of a temporary CipherSettings must copy the text within the same expression, as the
// providers do by returning or storing it by value.
const std::string& CipherSettings::Require(const std::optional<std::string>& value, std::string_view key) {
  if (!value || value->empty()) {
    throw std::invalid_argument("the cipher setting '" + std::string(key) + "' is not set");
  }
  return *value;
}

std::array<std::uint8_t, TextCipher::kIvBytes> TextCipher::NewIv() {
  std::array<std::uint8_t, kIvBytes> iv{};
  std::size_t filled = 0;
  // getrandom may give fewer bytes than asked or be interrupted by a signal. The loop goes on
  // behind the bytes already filled: after 10 of 16 it asks for the other 6.
  while (filled < iv.size()) {
    const ssize_t got = getrandom(iv.data() + filled, iv.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "the operating system's random source failed");
    }
    filled += static_cast<std::size_t>(got);
  }
  return iv;
}

CipherBytes TextCipher::EncryptWithIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain) {
  auto context = NewContext(key, iv, true);
  CipherBytes out;
  // Padding adds at most one block, so the buffer does not have to grow while encrypting.
  out.reserve(plain.size() + kIvBytes);
  Update(context.get(), plain, out);
  Final(context.get(), out, false);
  return out;
}

CipherBytes TextCipher::DecryptWithIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipher) {
  auto context = NewContext(key, iv, false);
  CipherBytes out;
  out.reserve(cipher.size());
  Update(context.get(), cipher, out);
  Final(context.get(), out, true);
  return out;
}

// Every length goes to OpenSSL as an int, so password, salt and output must each fit in one.
CipherBytes TextCipher::Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                                       std::size_t length) {
  CipherBytes out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1) {
    throw std::runtime_error("the key derivation failed");
  }
  return out;
}

std::string TextCipher::EncryptText(std::string_view plainText, const TextProvider& keyText) {
  const auto key = KeyFrom(keyText);
  const auto iv = NewIv();
  const auto plain = std::span(reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size());
  auto cipher = EncryptWithIv(key, iv, plain);
  // The IV goes first because DecryptText cuts it off the front. A text of 5 bytes gives 16 cipher
  // bytes, 32 with the IV, and 44 Base64 characters.
  CipherBytes all(iv.begin(), iv.end());
  all.insert(all.end(), cipher.begin(), cipher.end());
  return util::Base64Encode(all);
}

std::string TextCipher::DecryptText(std::string_view cipherText, const TextProvider& keyText) {
  const auto key = KeyFrom(keyText);
  const auto all = util::Base64Decode(cipherText);
  // Even an empty text encrypts to one full block of padding, so 32 bytes is the least a valid
  // text holds. 40 bytes are refused because 8 are left over after whole blocks.
  if (all.size() < 2 * kIvBytes || all.size() % kIvBytes != 0) {
    throw std::invalid_argument("a cipher text holds an IV and whole blocks; " + std::to_string(all.size()) +
                                " bytes do not");
  }
  const auto bytes = std::span(all);
  const auto plain = DecryptWithIv(key, bytes.first(kIvBytes), bytes.subspan(kIvBytes));
  return std::string(plain.begin(), plain.end());
}

std::string TextCipher::RunWithBuiltInKey(std::string_view text) { return EncryptText(text, KeyTextProvider()); }

TextProvider TextCipher::KeyTextProvider() {
  // The lambda returns a std::string by value, so the text is copied before the temporary settings
  // are destroyed.
  return [] { return CipherSettings::Require(CipherSettings::FromPlatform().KeyText, CipherSettings::kKeyText); };
}

TextProvider TextCipher::PasswordProvider() {
  return [] {
    // All four parts come from one reading of the settings and are joined without a separator:
    // "ab", "cd", "ef" and "12" give "abcdef12". One unset part makes the whole call fail.
    const auto s = CipherSettings::FromPlatform();
    return CipherSettings::Require(s.PasswordPart1, CipherSettings::kPasswordPart1) +
           CipherSettings::Require(s.PasswordPart2, CipherSettings::kPasswordPart2) +
           CipherSettings::Require(s.PasswordPart3, CipherSettings::kPasswordPart3) +
           CipherSettings::Require(s.PasswordNumber, CipherSettings::kPasswordNumber);
  };
}

TextProvider TextCipher::PlainTextProvider() {
  return [] { return CipherSettings::Require(CipherSettings::FromPlatform().PlainText, CipherSettings::kPlainText); };
}

TextProvider TextCipher::ComposedTextProvider(TextProvider first, std::function<std::string(const std::string&)> second) {
  return [first = std::move(first), second = std::move(second)] {
    // Stored by value, since the settings it comes from are gone after this statement. It is read
    // before first() runs, so an unset format fails without calling either function.
    const auto format = CipherSettings::Require(CipherSettings::FromPlatform().FormatText, CipherSettings::kFormatText);
    const std::string a = first();
    // first() runs once and its result serves both items. If it gives "ab" and second doubles its
    // input, the format "{1}-{0}" gives "abab-ab".
    const std::string values[] = {a, second(a)};
    std::string out;
    services::AppendComposite(out, format, 2, services::MalformedItems::Fail,
                              [&values](std::string& o, std::size_t index, std::string_view) { o += values[index]; });
    return out;
  };
}

CipherBytesProvider TextCipher::SaltProvider() {
  return [] {
    return util::Base64Decode(
        CipherSettings::Require(CipherSettings::FromPlatform().SaltText, CipherSettings::kSaltText));
  };
}

DerivedKey TextCipher::DeriveKeyAndIv(const TextProvider& password) {
  if (!password) throw services::NullReferenceError("the key derivation needs a password provider");
  const auto text = password();
  if (text.empty()) throw std::invalid_argument("the key derivation needs a password; the password is empty");
  // The first call makes the provider, the second reads and decodes the salt.
  const auto salt = SaltProvider()();
  const auto derived = Pbkdf2HmacSha1(text, salt, kIterations, kKeyBytes + kIvBytes);
  // Of the 48 derived bytes, 0 to 31 become the key and 32 to 47 the IV. The order is part of the
  // format: another split would give another key, and existing streams would no longer decrypt.
  return {CipherBytes(derived.begin(), derived.begin() + kKeyBytes), CipherBytes(derived.begin() + kKeyBytes, derived.end())};
}

struct EncryptingStream::State {
  std::ostream* target = nullptr;
  Context context;
  bool closed = false;
};

EncryptingStream::EncryptingStream(std::ostream& target, const TextProvider& password) : state_(std::make_unique<State>()) {
  // Key, IV and context are all ready before the first write, so a missing password or salt leaves
  // the target untouched.
  const auto key = TextCipher::DeriveKeyAndIv(password).Key;
  const auto iv = TextCipher::NewIv();
  state_->target = &target;
  state_->context = NewContext(key, iv, true);
  target.write(reinterpret_cast<const char*>(iv.data()), static_cast<std::streamsize>(iv.size()));
}

EncryptingStream::~EncryptingStream() {
  try {
    Close();
  } catch (...) {
    // A destructor may not throw; a caller that must know closes first.
  }
}

// Fewer than 16 bytes may write nothing yet, as the context holds an unfinished block until more
// bytes or Close complete it. The split into calls does not change the cipher bytes.
void EncryptingStream::Write(std::span<const std::uint8_t> bytes) {
  if (state_->closed) throw services::InvalidOperationError("the encrypting stream is closed");
  CipherBytes out;
  Update(state_->context.get(), bytes, out);
  state_->target->write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!*state_->target) throw std::runtime_error("the encrypting stream's target refused the bytes");
}

void EncryptingStream::Close() {
  if (state_->closed) return;
  // Set before the work that can throw, so the destructor does not finish the same context a
  // second time after a failed Close.
  state_->closed = true;
  CipherBytes out;
  // Needed even if nothing was written: the padding block is what lets the reader find a proper
  // end.
  Final(state_->context.get(), out, false);
  state_->target->write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  state_->target->flush();
  if (!*state_->target) throw std::runtime_error("the encrypting stream's target refused the last block");
}

// The bytes of ready from index at onwards are still to be handed out, and at never passes the
// size of ready.
struct DecryptingStream::State {
  std::istream* source = nullptr;
  Context context;
  CipherBytes ready;  // decrypted, not yet read
  std::size_t at = 0;
  bool ended = false;
};

DecryptingStream::DecryptingStream(std::istream& source, const TextProvider& password) : state_(std::make_unique<State>()) {
  const auto key = TextCipher::DeriveKeyAndIv(password).Key;
  std::array<std::uint8_t, TextCipher::kIvBytes> iv{};
  source.read(reinterpret_cast<char*>(iv.data()), static_cast<std::streamsize>(iv.size()));
  // Checks the count and not the stream's state, because a short read is what shows that the IV is
  // incomplete.
  if (source.gcount() != static_cast<std::streamsize>(iv.size())) {
    throw std::runtime_error("the encrypted stream ends before its 16-byte IV");
  }
  state_->source = &source;
  state_->context = NewContext(key, iv, false);
}

DecryptingStream::~DecryptingStream() = default;

std::size_t DecryptingStream::Read(std::span<std::uint8_t> out) {
  auto& s = *state_;
  // Loops because a chunk may yield no plain bytes: decryption holds back the last block until it
  // knows whether padding is in it. With 16 cipher bytes, the first round gives none and the
  // second meets the end, where Final gives up to 15. Returning after the first round would look
  // like the end of the stream.
  while (s.at == s.ready.size() && !s.ended) {
    s.ready.clear();
    s.at = 0;
    CipherBytes chunk(1 << 16);
    s.source->read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    chunk.resize(static_cast<std::size_t>(s.source->gcount()));
    // A short last chunk is still decrypted; only a read that gives no bytes marks the end. The
    // padding is checked just then, so with a wrong password a caller may already have received
    // bytes.
    if (chunk.empty()) {
      s.ended = true;
      Final(s.context.get(), s.ready, true);
    } else {
      Update(s.context.get(), chunk, s.ready);
    }
  }
  // Hands out no more than is ready, so a result smaller than out does not mean the end. With
  // 65536 bytes ready and room for 16384, four calls are served from one chunk.
  const auto n = std::min(out.size(), s.ready.size() - s.at);
  std::memcpy(out.data(), s.ready.data() + s.at, n);
  s.at += n;
  return n;
}

// Starts at the current position, so bytes already taken with Read are not in the result. If the
// end of the stream fails to decrypt, the exception discards what was gathered.
CipherBytes DecryptingStream::ReadAll() {
  CipherBytes all;
  std::array<std::uint8_t, 1 << 14> buffer{};
  while (const auto n = Read(buffer)) all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
  return all;
}

std::unique_ptr<EncryptingStream> CreateEncryptingStream(std::ostream& target, const TextProvider& password) {
  return std::make_unique<EncryptingStream>(target, password);
}

std::unique_ptr<DecryptingStream> CreateDecryptingStream(std::istream& source, const TextProvider& password) {
  return std::make_unique<DecryptingStream>(source, password);
}

}  // namespace ui::ios
