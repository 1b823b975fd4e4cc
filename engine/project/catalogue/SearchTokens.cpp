// The catalogue search tokenizer and token test.
#include "engine/project/catalogue/SearchTokens.h"

#include <cstddef>

namespace engine::project {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
// Lower-case letters are not kept, so the text must go through Normalize first. A dash is not kept
// either and therefore ends a run.
bool IsKept(char c) { return IsUpper(c) || IsDigit(c) || c == '.' || c == '/'; }
char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// An empty prefix fits every text, so callers that must not accept one have to test for it.
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Fold(text[i]) != Fold(prefix[i])) return false;
  }
  return true;
}

// One pass from left to right that does not look at its own output again: with two spaces replaced
// by one, three spaces become two. The text to find must not be empty, or the position would never
// advance.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (true) {
    const auto found = text.find(find, at);
    if (found == std::string_view::npos) break;
    out.append(text.substr(at, found - at)).append(replacement);
    at = found + find.size();
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

const SearchTokenizer& SearchTokenizer::Instance() {
  static const SearchTokenizer instance;
  return instance;
}

std::string SearchTokenizer::Normalize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, so the bytes are compared as unsigned; otherwise 0xC3 could never
    // be equal.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0xC3 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x97) {
      out.push_back('X');  // U+00D7
      ++i;
      continue;
    }
    if (byte == 0xE2 && i + 2 < text.size()) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      const auto third = static_cast<unsigned char>(text[i + 2]);
      // U+2010..U+2015 are E2 80 90..95; U+2212 is E2 88 92.
      if ((second == 0x80 && third >= 0x90 && third <= 0x95) || (second == 0x88 && third == 0x92)) {
        out.push_back('-');
        // With the loop's own step this passes all three bytes of the dash.
        i += 2;
        continue;
      }
    }
    out.push_back(Fold(text[i]));
  }
  return out;
}

std::vector<PlatformValue> SearchTokenizer::Tokenize(std::string_view text) const {
  std::vector<PlatformValue> tokens;
  for (std::string& word : Words(text)) tokens.push_back(PlatformValue::Wrap(std::move(word)));
  return tokens;
}

std::vector<std::string> SearchTokenizer::Words(std::string_view text) const {
  // Normalize comes first because the later steps recognise only upper-case letters. For example
  // "w18×2.5" becomes "W18X2.5", whose point stays between digits, and then "W 18 X 2.5", which
  // gives four words.
  const std::string prepared = Substitute(RemoveSecond(RemoveFirst(JoinMatches(Normalize(text)))));
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < prepared.size()) {
    const auto end = prepared.find(' ', at);
    const std::size_t stop = end == std::string::npos ? prepared.size() : end;
    // Leading or repeated spaces leave an empty stretch, which is no word.
    if (stop > at) words.emplace_back(prepared, at, stop - at);
    at = stop + 1;
  }
  return words;
}

std::string SearchTokenizer::JoinMatches(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsKept(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && IsKept(text[at])) ++at;
    // Whatever stood between two runs shrinks to one separator: "2-1/2" becomes "2 1/2".
    if (!out.empty()) out.append(kSeparator);
    out.append(text.substr(start, at - start));
  }
  return out;
}

std::string SearchTokenizer::RemoveFirst(std::string_view text) const {
  std::string out(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '.' && text[i] != '/') continue;
    // "2.5" and "1/2" stay whole, while ".5" loses its point. The index tests come first so that
    // no neighbour is read outside the text.
    const bool between = i > 0 && i + 1 < text.size() && IsDigit(text[i - 1]) && IsDigit(text[i + 1]);
    if (!between) out[i] = kSeparator[0];
  }
  return out;
}

std::string SearchTokenizer::RemoveSecond(std::string_view text) const {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a change between letter and digit cuts, so "HSS8X4" gives "HSS 8 X 4" with its letters
    // together, and "L2.5" gives "L 2.5".
    if (i > 0 && ((IsUpper(text[i - 1]) && IsDigit(text[i])) || (IsDigit(text[i - 1]) && IsUpper(text[i])))) {
      out.append(kSeparator);
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string SearchTokenizer::Substitute(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, kFind1, kReplace1), kFind2, kReplace2);
}

std::optional<std::string> SearchTokenizer::JoinWith(const std::optional<std::string>& first, std::string_view second) {
  // Absent differs from empty: an empty first text still gives the separator and the second text.
  if (!first) return std::nullopt;
  std::string joined;
  joined.reserve(first->size() + kSeparator.size() + second.size());
  joined.append(*first).append(kSeparator).append(second);
  return joined;
}

bool SearchTokens::IsSame(const PlatformValue& item, const PlatformValue& query) {
  if (!item.Text || !query.Text) return false;
  return StartsWithFolded(*item.Text, *query.Text);
}

bool SearchTokens::TrySplit(const PlatformValue& query, const PlatformValue& item, PlatformValue& rest) {
  if (!query.Text || !item.Text) return false;
  // The second test makes the match case-sensitive: query "w18" does not split at item "W". On
  // failure rest keeps its former value.
  if (!StartsWithFolded(*query.Text, *item.Text) || !query.Text->starts_with(*item.Text)) return false;
  rest = PlatformValue::Wrap(query.Text->substr(item.Text->size()));
  return true;
}

bool SearchTokens::Match(std::span<const PlatformValue> query, std::span<const PlatformValue> items) {
  for (const PlatformValue& token : query) {
    // One query token without text fails the whole match, whatever the items hold.
    if (!token.Text) return false;
  }
  std::vector<std::string_view> queryWords;
  std::vector<std::string_view> itemWords;
  for (const PlatformValue& token : query) queryWords.emplace_back(*token.Text);
  // An item token without text can satisfy nothing; an empty word stands in for it and is
  // skipped below.
  for (const PlatformValue& token : items) itemWords.emplace_back(token.Text ? std::string_view(*token.Text) : "");
  return Match(queryWords, itemWords);
}

// The pairing is greedy: each query word takes the first unused item word that fits, and that
// choice is not revisited. Query "W18X50" against W, 18, X, 50 sheds "W", "18" and "X" in turn,
// and the remaining "50" is consumed by the last word.
bool SearchTokens::Match(std::span<const std::string_view> query, std::span<const std::string_view> items) {
  // Used item tokens are marked instead of removed; scanning the unmarked ones in order is the
  // same as scanning the shrinking list.
  std::vector<bool> used(items.size(), false);
  for (std::string_view q : query) {
    bool consumed = false;
    // Each pass marks one more item word as used or returns, so the loop ends. The scan restarts
    // at the first item, so the rest of a query word may also use an earlier word that is still
    // free.
    while (!consumed) {
      bool progressed = false;
      for (std::size_t j = 0; j < items.size(); ++j) {
        if (used[j] || items[j].empty()) continue;
        const std::string_view a = items[j];
        // A query word may be just the beginning of an item word, as "5" is of "50"; the whole
        // item word is then used up. This test precedes the split, so equal words end here and a
        // split never leaves an empty rest.
        if (StartsWithFolded(a, q)) {
          used[j] = true;
          consumed = true;
          progressed = true;
          break;
        }
        if (StartsWithFolded(q, a) && q.starts_with(a)) {
          used[j] = true;
          // Only the local view is shortened; the caller's query is unchanged.
          q.remove_prefix(a.size());
          progressed = true;
          break;
        }
      }
      if (!progressed) return false;
    }
  }
  return true;
}

}  // namespace engine::project
