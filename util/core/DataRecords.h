// Plain data records of the utilities layer: value records and small holder classes whose fields
// are read and written directly and that compute and check nothing.
//
// Three of them are the bodies of the usage server's requests: DataRecordA the event record,
// DataRecordI the start record and DataRecordE the layout of a record built by its caller. Each
// of the three is written as JSON by an explicit mapping, member by member in field order; an
// absent optional value is left out. The other records fix the field order that their users, in
// later layers, rely on. Value records start all-zero: texts and optional values absent, numbers
// 0, flags false, dates the zero date.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "numeric/Decimal.h"
#include "util/core/DateWithOffset.h"

namespace util {

// A reference field: a text, or absent.
using Text = std::optional<std::string>;

// A 16-byte value of two words.
struct WordPair {
  std::int64_t First = 0;
  std::int64_t Second = 0;
  friend bool operator==(const WordPair&, const WordPair&) = default;
};

// A 32-byte value of two optional doubles.
struct OptionalDoublePair {
  std::optional<double> First;
  std::optional<double> Second;
  friend bool operator==(const OptionalDoublePair&, const OptionalDoublePair&) = default;
};

// A 32-byte value of two 16-byte values.
struct WordQuad {
  WordPair First;
  WordPair Second;
  friend bool operator==(const WordQuad&, const WordQuad&) = default;
};

// The event record of the usage server.
struct DataRecordA {
  std::int32_t Kind = 0;
  Text EventId;
  Text Product;
  Text Bundle;
  Text Name;
  Text UserId;
  Text RunId;
  std::int32_t Sequence = 0;
  std::int64_t TimeMs = 0;  // Unix milliseconds
  Text PayloadJson;         // the payload as JSON text, written as the value it holds
  std::optional<bool> Flag;
  OptionalDoublePair Numbers;

  // Members: kind, eventId, product, bundle, name, userId, runId, sequence, time, payload, flag,
  // number1, number2. Payload text that is not JSON throws the JSON library's parse failure.
  [[nodiscard]] std::string ToJson() const;
  friend bool operator==(const DataRecordA&, const DataRecordA&) = default;
};

struct DataRecordB {
  WordPair Value;
  friend bool operator==(const DataRecordB&, const DataRecordB&) = default;
};

struct DataRecordC {
  Text First;
  Text Second;
  friend bool operator==(const DataRecordC&, const DataRecordC&) = default;
};

struct DataHolderA {
  Text Value;
};

struct DataRecordD {
  std::int64_t Value8 = 0;
  std::int16_t Value2 = 0;
  std::array<Text, 3> Texts{};
  WordPair Pair;
  std::array<Text, 17> MoreTexts{};
  friend bool operator==(const DataRecordD&, const DataRecordD&) = default;
};

struct DataHolderB {
  Text First;
  Text Second;
  std::int32_t Number = 0;
};

// The layout of a record its caller builds for the usage server. The sender overwrites Kind,
// Flag, RunId, UserId and PlatformInfo and keeps the rest.
struct DataRecordE {
  std::optional<std::int32_t> Kind;
  std::optional<bool> Flag;
  Text Subject;
  Text RunId;
  Text UserId;
  Text PlatformInfo;
  std::int16_t Code = 0;
  std::int64_t Value1 = 0;
  Text Text1;
  Text Text2;
  Text Text3;
  std::int64_t Value2 = 0;
  Text Text4;
  Text Text5;
  std::int64_t Value3 = 0;

  // Members: kind, flag, subject, runId, userId, platformInfo, code, value1, text1, text2, text3,
  // value2, text4, text5, value3.
  [[nodiscard]] std::string ToJson() const;
  friend bool operator==(const DataRecordE&, const DataRecordE&) = default;
};

struct DataRecordF {
  WordPair First;
  WordPair Second;
  friend bool operator==(const DataRecordF&, const DataRecordF&) = default;
};

struct DataHolderC {
  WordPair First;
  WordPair Second;
  WordPair Third;
};

struct DataRecordG {
  std::array<Text, 7> Texts{};
  friend bool operator==(const DataRecordG&, const DataRecordG&) = default;
};

struct DataRecordH {
  Text Value;
  friend bool operator==(const DataRecordH&, const DataRecordH&) = default;
};

// The start record of the usage server.
struct DataRecordI {
  std::optional<std::int32_t> Kind;
  Text RunId;
  Text InstallationId;
  Text UserId;
  Text Platform0;
  Text Platform1;
  Text Platform5;
  std::optional<bool> Flag;
  DateWithOffset ProcessStart;
  DateWithOffset StorageDate;
  Text Product;
  Text Bundle;
  Text ValueCode;
  std::int32_t Size1 = 0;
  std::int32_t Size2 = 0;
  numeric::Decimal Scale;
  std::optional<double> OffsetHours;
  Text Platform2;
  Text Platform3;
  Text KindText;
  Text Platform4;
  Text Platform6;
  Text Platform7;
  Text Language;
  bool DarkStyle = false;
  Text Platform8;

  // Members: kind, runId, installationId, userId, platform0, platform1, platform5, flag,
  // processStart, storageDate, product, bundle, valueCode, size1, size2, scale, offsetHours,
  // platform2, platform3, kindText, platform4, platform6, platform7, language, darkStyle,
  // platform8. Dates are ISO 8601 texts with their offset, the scale a JSON number.
  [[nodiscard]] std::string ToJson() const;
  friend bool operator==(const DataRecordI&, const DataRecordI&) = default;
};

struct DataRecordJ {
  Text First;
  Text Second;
  friend bool operator==(const DataRecordJ&, const DataRecordJ&) = default;
};

struct DataRecordK {
  std::array<Text, 9> Texts{};
  bool Flag = false;
  friend bool operator==(const DataRecordK&, const DataRecordK&) = default;
};

struct DataHolderD {
  Text First;
  Text Second;
};

struct DataRecordL {
  Text First;
  Text Second;
  friend bool operator==(const DataRecordL&, const DataRecordL&) = default;
};

struct DataRecordM {
  Text First;
  Text Second;
  Text Third;
  friend bool operator==(const DataRecordM&, const DataRecordM&) = default;
};

struct DataHolderE {
  Text Value;
};

// Its first field is read-only and never set: the holder is made empty.
class DataHolderF {
 public:
  [[nodiscard]] const Text& Source() const { return source_; }
  WordPair First;
  WordPair Second;
  WordPair Third;

 private:
  Text source_;
};

struct DataHolderG {
  std::array<Text, 5> Texts{};
};

}  // namespace util
