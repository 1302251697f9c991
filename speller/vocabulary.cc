/*
 * Keeps a word file's text in one string and answers look-ups through offsets into it. The
 * constructor collects the words, sorts them, drops repeats and fills a bit filter; Holds asks the
 * filter, then does a binary search, then checks letter case. Hash and sort order must ignore the
 * case of A to Z alike, or the filter would turn away words that the search could find.
 */
#include "speller/vocabulary.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>

#include "engine/text.h"
#include "engine/typed_case.h"
#include "engine/word_file.h"
#include "speller/shared_loads.h"

namespace quenvar {

namespace {

bool BeforeInCapitals(std::string_view a, std::string_view b) { return CompareText(a, b) < 0; }

/// FNV-1a of `word` in capitals of A to Z.
uint64_t CapitalsHash(std::string_view word) {
  uint64_t hash = 14695981039346656037u;
  for (char c : word) hash = (hash ^ static_cast<unsigned char>(UpCase(c))) * 1099511628211u;
  return hash;
}

}  // namespace

Vocabulary::Vocabulary(std::string text) : text_(std::move(text)) {
  words_.reserve(static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
  ForEachWordFileLine(text_, [&](std::string_view line) {
    const std::string_view word = Trim(line);
    if (word == kTypedCaseLine) typed_case_only_ = true;
    if (word.empty() || word.front() == '#') return;
    // Offsets, unlike pointers, stay right when the object is copied or moved and text_ gets
    // another buffer.
    words_.push_back({static_cast<uint32_t>(word.data() - text_.data()), static_cast<uint32_t>(word.size())});
  });
  // Words equal in capitals lie together, and byte order breaks the tie, so identical spellings
  // become neighbours for std::unique while "Polish" and "polish" both stay.
  const auto before = [&](Place a, Place b) {
    const std::string_view x = WordAt(a);
    const std::string_view y = WordAt(b);
    const int order = CompareText(x, y);
    return order < 0 || (order == 0 && x < y);
  };
  // The shipped files come in this order already; only a user's may need a sort.
  if (!std::is_sorted(words_.begin(), words_.end(), before)) std::sort(words_.begin(), words_.end(), before);
  words_.erase(std::unique(words_.begin(), words_.end(), [&](Place a, Place b) { return WordAt(a) == WordAt(b); }),
               words_.end());
  // The bit count is a power of two so that a mask can replace a modulo, and at least 64 so that
  // an empty vocabulary still has a filter to index. For 100 words, 1600 rounds up to 2048 bits,
  // or 32 elements.
  filter_.assign(std::bit_ceil(std::max<size_t>(words_.size() * 16, 64)) / 64, 0);
  for (Place place : words_) {
    const uint64_t bit = CapitalsHash(WordAt(place)) & (filter_.size() * 64 - 1);
    filter_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
}

bool Vocabulary::Holds(std::string_view word, bool any_case, const Letters& letters) const {
  const uint64_t bit = CapitalsHash(word) & (filter_.size() * 64 - 1);
  // A clear bit proves the word absent; a set bit may come from another word's hash, so the search
  // decides.
  if ((filter_[bit / 64] >> (bit % 64) & 1) == 0) return false;
  const auto first = std::lower_bound(words_.begin(), words_.end(), word,
                                      [&](Place place, std::string_view key) { return BeforeInCapitals(WordAt(place), key); });
  // Walks every spelling equal in capitals, since the first may fail where a later one fits: for
  // "polish" in typed cases, "Polish" is refused and the next entry, "polish", matches.
  for (auto at = first; at != words_.end() && !BeforeInCapitals(word, WordAt(*at)); ++at) {
    if ((any_case && !typed_case_only_) || IsTypedCaseOf(word, WordAt(*at), letters)) return true;
  }
  return false;
}

std::shared_ptr<const Vocabulary> SharedVocabulary(const std::string& path) {
  struct stat info {};
  // The file is examined on each call, so a changed file gets a new identity and is loaded anew.
  if (::stat(path.c_str(), &info) != 0) throw FileOpenError(path);
  static SharedLoads<FileIdentity, Vocabulary> loads;
  return loads.Get(IdentityOf(info),
                   [&] { return std::make_shared<const Vocabulary>(ReadWholeFile(path, kVocabularyFile)); });
}

}  // namespace quenvar
