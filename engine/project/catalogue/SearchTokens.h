// The catalogue search: the tokenizer that normalises a search text and cuts it into words, and
// the token test that decides whether an item's words satisfy the user's.
//
// Designations are cut where letters meet digits and at separators, so that "W18X50",
// "w 18 x 50" and "18x50" all reach the words W, 18, X, 50 of the item W18X50, and a query word
// typed without separators is consumed by several item words in a row. Points and slashes stay
// inside numbers ("2.5", "1/2"). Comparisons are ordinal with ASCII case folding, so the result
// does not depend on any culture.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::project {

// One search token: a word, or no text (which matches nothing).
struct PlatformValue {
  std::optional<std::string> Text;

  [[nodiscard]] static PlatformValue Wrap(std::string text) { return PlatformValue{std::move(text)}; }
  friend bool operator==(const PlatformValue&, const PlatformValue&) = default;
};

class SearchTokenizer {
 public:
  // The separator that joins kept parts and replaces removed ones.
  static constexpr std::string_view kSeparator = " ";
  // The two substitutions applied after the removals, in order.
  static constexpr std::string_view kFind1 = "  ";
  static constexpr std::string_view kReplace1 = " ";
  static constexpr std::string_view kFind2 = " . ";
  static constexpr std::string_view kReplace2 = " ";

  [[nodiscard]] static const SearchTokenizer& Instance();

  // Normalisation N: ASCII letters upper-cased, the multiplication sign (U+00D7) made "X" and
  // the Unicode dashes (U+2010-U+2015, U+2212) made "-"; every other character unchanged.
  [[nodiscard]] static std::string Normalize(std::string_view text);
  // N, then JoinMatches, RemoveFirst, RemoveSecond, Substitute; the words between spaces.
  [[nodiscard]] std::vector<PlatformValue> Tokenize(std::string_view text) const;
  // Tokenize, as plain words.
  [[nodiscard]] std::vector<std::string> Words(std::string_view text) const;
  // The keep pattern: the runs of ASCII letters, digits, points and slashes, joined with S.
  [[nodiscard]] std::string JoinMatches(std::string_view text) const;
  // Removal pattern 1: a point or slash that does not stand between two digits becomes S.
  [[nodiscard]] std::string RemoveFirst(std::string_view text) const;
  // Removal pattern 2: the empty boundary between a letter and a digit (either way) becomes S.
  [[nodiscard]] std::string RemoveSecond(std::string_view text) const;
  [[nodiscard]] static std::string Substitute(std::string_view text);
  // None when the first is absent; else first + S + second.
  [[nodiscard]] static std::optional<std::string> JoinWith(const std::optional<std::string>& first,
                                                           std::string_view second);

 private:
  SearchTokenizer() = default;
};

struct SearchTokens {
  // The item token starts with the query token; false when either has no text.
  [[nodiscard]] static bool IsSame(const PlatformValue& item, const PlatformValue& query);
  // The query token starts with the item token (folded and ordinal); then rest is the query's
  // remaining text. False when either has no text.
  [[nodiscard]] static bool TrySplit(const PlatformValue& query, const PlatformValue& item, PlatformValue& rest);
  // Every query token is consumed by item tokens, each item token used at most once; an empty
  // query matches.
  [[nodiscard]] static bool Match(std::span<const PlatformValue> query, std::span<const PlatformValue> items);
  // Match over plain words (the catalogue's stored form).
  [[nodiscard]] static bool Match(std::span<const std::string_view> query, std::span<const std::string_view> items);
};

}  // namespace engine::project
