// Benchmarks of text and stream encryption: encrypting and decrypting a 1 MiB stream, and one key
// derivation (PBKDF2-HMAC-SHA1, 1000 iterations). Measured and reported; nothing here is on a hot
// path.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ui/ios/periphery/TextCipher.h"

namespace {

const std::vector<std::uint8_t>& Salt() {
  static const std::vector<std::uint8_t> salt{0, 1, 2, 3, 4, 5, 6, 7};
  return salt;
}

std::vector<std::uint8_t> Key() {
  return ui::ios::TextCipher::Pbkdf2HmacSha1("girder-web355", Salt(), ui::ios::TextCipher::kIterations, 32);
}

void BM_DeriveKey(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ui::ios::TextCipher::Pbkdf2HmacSha1("girder-web355", Salt(), ui::ios::TextCipher::kIterations, 48));
  }
}
BENCHMARK(BM_DeriveKey);

// The stream cipher's work without the derivation: 1 MiB through AES-256-CBC.
void BM_Encrypt1MiB(benchmark::State& state) {
  const auto key = Key();
  const std::vector<std::uint8_t> plain(1 << 20, 0x5a);
  for (auto _ : state) {
    const auto iv = ui::ios::TextCipher::NewIv();
    benchmark::DoNotOptimize(ui::ios::TextCipher::EncryptWithIv(key, iv, plain));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_Encrypt1MiB);

void BM_Decrypt1MiB(benchmark::State& state) {
  const auto key = Key();
  const std::vector<std::uint8_t> plain(1 << 20, 0x5a);
  const auto iv = ui::ios::TextCipher::NewIv();
  const auto cipher = ui::ios::TextCipher::EncryptWithIv(key, iv, plain);
  for (auto _ : state) benchmark::DoNotOptimize(ui::ios::TextCipher::DecryptWithIv(key, iv, cipher));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_Decrypt1MiB);

}  // namespace

BENCHMARK_MAIN();
