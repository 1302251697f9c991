/*
 * Loads word lists and answers typed words from them, with all state in one Dictionary behind a
 * pointer. Each load finishes a new dictionary before putting it in place of the old one, so a
 * load that throws changes nothing, while a load that succeeds ends the views handed out before.
 * Typed words are prepared first and then looked up or searched for; lines are cut into runs of
 * letters that go through the same recognizer as single words.
 */
#include "engine/quenvar.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <span>

#include "engine/dictionary.h"
#include "engine/file_bytes.h"
#include "engine/split_words.h"
#include "engine/text.h"

namespace quenvar {

QuenvarClass::QuenvarClass() : QuenvarClass(FastestScanKernel()) {}

QuenvarClass::QuenvarClass(const NamedScanKernel& kernel)
    : dictionary_(std::make_unique<Dictionary>(kernel.kernel)) {}

// Defaulted here because the header only declares Dictionary, and unique_ptr needs the complete
// type to delete it.
QuenvarClass::~QuenvarClass() = default;
QuenvarClass::QuenvarClass(QuenvarClass&&) noexcept = default;
QuenvarClass& QuenvarClass::operator=(QuenvarClass&&) noexcept = default;

void QuenvarClass::LoadWords(const std::string& file_name, NonRegular non_regular) {
  // The new dictionary takes over the kernel of the old one, so the choice made at construction
  // outlives every load.
  dictionary_ = Dictionary::Of(ReadFileBytes(file_name, kWordListFile, non_regular), dictionary_->kernel);
}

void QuenvarClass::LoadWords(const std::string& file_name, const std::string& index_file,
                             NonRegular non_regular) {
  if (index_file.empty()) return LoadWords(file_name, non_regular);
  BigVector<char> text = ReadFileBytes(file_name, kWordListFile, non_regular);
  // The key is taken while `text` still holds the list: building moves the text away, and Write
  // needs the key after that.
  const IndexFileKey key = Dictionary::IndexKeyOf(text);
  std::unique_ptr<Dictionary> dictionary =
      Dictionary::Read(text, index_file, key, dictionary_->kernel);
  if (!dictionary) {
    dictionary = Dictionary::Of(std::move(text), dictionary_->kernel);
    dictionary->Write(index_file, key);
  }
  dictionary_ = std::move(dictionary);
}

void QuenvarClass::LoadWordsFromText(std::string_view text) {
  // The bytes are copied, so the caller may release `text` once this returns.
  dictionary_ = Dictionary::Of(BigVector<char>(text.begin(), text.end()), dictionary_->kernel);
}

std::vector<std::string> QuenvarClass::AllWords() const {
  return std::vector<std::string>(dictionary_->words.begin(), dictionary_->words.end());
}

size_t QuenvarClass::WordCount() const { return dictionary_->words.size(); }

// Unchecked: the caller keeps `index` below WordCount().
std::string_view QuenvarClass::Word(size_t index) const { return dictionary_->words[index]; }

const ApproximizerClass& QuenvarClass::ProfileOf(size_t index) const {
  return dictionary_->profiles[index];
}

std::optional<size_t> QuenvarClass::IndexOf(std::string_view word) const {
  return dictionary_->exact.Find(dictionary_->words, word);
}

namespace {

/// The entries, in list order, whose character at one end (front or back,
/// as `end` picks it), upper-cased, is the letter `letter`.
template <class End>
std::vector<std::string_view> LetterList(std::span<const std::string_view> words,
                                         char letter, End end) {
  std::vector<std::string_view> list;
  const char upper = UpCase(letter);
  // A character that is no letter has no list, even when entries begin or end with it, as 'twas
  // does with its apostrophe.
  if (!IsLetter(upper)) return list;
  for (std::string_view word : words) {
    // An entry can be empty, as a file of blank lines gives one, and front() or back() on it would
    // be undefined.
    if (!word.empty() && UpCase(end(word)) == upper) list.push_back(word);
  }
  return list;
}

}  // namespace

std::vector<std::string_view> QuenvarClass::FirstLetterWords(char letter) const {
  return LetterList(dictionary_->words, letter, [](std::string_view word) { return word.front(); });
}

std::vector<std::string_view> QuenvarClass::LastLetterWords(char letter) const {
  return LetterList(dictionary_->words, letter, [](std::string_view word) { return word.back(); });
}

std::string QuenvarClass::RecognizeWord(std::string_view word,
                                        const WeightSet& weights) const {
  const PreparedWord prepared = PreparedWord::From(word);
  if (prepared.text.empty()) return {};
  const std::optional<std::string_view> entry = dictionary_->Recognized(prepared, weights);
  // The word goes back as typed, not as prepared: an unmatched " wrld " keeps its blanks.
  return std::string(entry ? *entry : word);
}

std::string QuenvarClass::RecognizeWord(std::string_view word) const {
  // Weights is read at each call, so a change to it counts from the next word on.
  return RecognizeWord(word, Weights);
}

std::vector<Suggestion> QuenvarClass::Suggest(std::string_view word, size_t count,
                                              const WeightSet& weights) const {
  std::vector<Suggestion> suggestions;
  const PreparedWord prepared = PreparedWord::From(word);
  if (prepared.text.empty() || count == 0) return suggestions;
  const Dictionary& dictionary = *dictionary_;
  // An exact match ends the search, yet it is still scored, so that its suggestion carries a total
  // on the same scale as the others.
  if (const auto exact = IndexOf(prepared.text)) {
    const auto index = static_cast<uint32_t>(*exact);
    const std::string_view text = dictionary.words[index];
    suggestions.push_back(
        {index, text, ScoreCandidate(prepared, text, dictionary.profiles[index], weights).Total()});
    return suggestions;
  }
  // The lowest possible floor lets negative totals through: for "helo", HELP stays in the list
  // with -460.
  const std::vector<ScoredCandidate> best = dictionary.Best(prepared, weights, count, INT32_MIN);
  // Sized by what was found, since `count` may be as large as SIZE_MAX.
  suggestions.reserve(best.size());
  for (const ScoredCandidate& candidate : best) {
    suggestions.push_back({candidate.index, dictionary.words[candidate.index], candidate.score});
  }
  return suggestions;
}

std::vector<uint32_t> QuenvarClass::CandidatesOf(const PreparedWord& word,
                                                 const WeightSet& weights) const {
  // Both letter lists, every length bucket; the filter is the one the
  // search applies, and index order is list order.
  const Dictionary& dictionary = *dictionary_;
  std::vector<uint32_t> candidates;
  for (const auto& [kind, letter] : {std::pair{ListKind::kFirstLetter, word.FirstLetter()},
                                     std::pair{ListKind::kLastLetter, word.LastLetter()}}) {
    for (int length = 1; length <= CandidateIndex::kLongLength; ++length) {
      const CandidateIndex::Range range = dictionary.index.Bucket(kind, letter, length);
      for (uint32_t slot = range.begin; slot < range.end; ++slot) {
        const uint32_t index = dictionary.index.WordAt(slot);
        // The filter sets the typed word's letter total, which wraps at 256, against the entry's
        // length in bytes.
        if (PassesLengthFilter(word.profile.LetterTotal, dictionary.words[index].size(),
                               weights.MinLengthRatio)) {
          candidates.push_back(index);
        }
      }
    }
  }
  // An entry that shares both end letters with the word turns up in both lists, as HELLO does for
  // HELO. unique() drops only neighbours, so the sort has to come first.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  return candidates;
}

std::string QuenvarClass::RecognizeLine(std::string_view line,
                                        const WeightSet& weights) const {
  std::string result;
  if (Trim(line).empty()) return result;
  // Each word is recognized as it is cut, so that a huge line costs no
  // list of its words on top of itself.
  bool first = true;
  ForEachWord(line, [&](std::string_view run) {
    // The blank goes in front of each word but the first, so the result never ends in one.
    if (!first) result += ' ';
    first = false;
    // A run holds letters alone: prepared, it is the run upper-cased, as
    // an unrecognized word comes back.
    const PreparedWord prepared = PreparedWord::From(run);
    // The entry comes out as stored: with Hello in the list and nothing matching wrld,
    // "helo,wrld!" gives "Hello WRLD".
    result += dictionary_->Recognized(prepared, weights).value_or(prepared.text);
  });
  return result;
}

std::string QuenvarClass::RecognizeLine(std::string_view line) const {
  return RecognizeLine(line, Weights);
}

}  // namespace quenvar
