#include "engine/quenvar.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <span>

#include "engine/candidate_index.h"
#include "engine/candidate_search.h"
#include "engine/exact_index.h"
#include "engine/file_bytes.h"
#include "engine/huge_page_allocator.h"
#include "engine/index_file.h"
#include "engine/score_scan.h"
#include "engine/side_by_side.h"
#include "engine/split_words.h"
#include "engine/text.h"
#include "engine/word_file.h"

namespace quenvar {
namespace {

/// A line of the word file by its place in the text. The first
/// kKeyPrefixLength bytes of its key (upper-cased, big-endian) settle most
/// comparisons at once; lines hold no NUL, so the zero padding of a short
/// key sorts it before every longer key it begins.
struct SortLine {
  uint64_t prefix;
  size_t offset;
  size_t length;
};

constexpr size_t kKeyPrefixLength = sizeof(SortLine::prefix);

uint64_t KeyPrefix(std::string_view line) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < kKeyPrefixLength; ++i) {
    const char byte = i < line.size() ? UpCase(line[i]) : '\0';
    prefix = prefix << CHAR_BIT | static_cast<uint8_t>(byte);
  }
  return prefix;
}

/// Sorts `lines` with `before`, which orders by prefix first: the lines
/// are split at a sampled prefix into two parts that are sorted side by side
/// and need no merging.
template <class Before>
void SortOnTwoCores(BigVector<SortLine>& lines, Before before) {
  constexpr size_t kSamples = 63;
  if (lines.size() < 4 * kSamples) {
    std::sort(lines.begin(), lines.end(), before);
    return;
  }
  std::array<uint64_t, kSamples> samples;
  for (size_t i = 0; i < kSamples; ++i) samples[i] = lines[i * lines.size() / kSamples].prefix;
  std::nth_element(samples.begin(), samples.begin() + kSamples / 2, samples.end());
  const uint64_t pivot = samples[kSamples / 2];
  const auto middle = std::partition(lines.begin(), lines.end(),
                                     [&](const SortLine& line) { return line.prefix < pivot; });
  RunSideBySide([&] { std::sort(lines.begin(), middle, before); },
                [&] { std::sort(middle, lines.end(), before); });
}

/// The lines of a word file in the order they come, each equal spelling
/// once, provided they come in list order; none otherwise. A file kept in
/// list order, as the shipped one is, needs no sorting at all.
std::optional<BigVector<std::string_view>> LinesInListOrder(std::string_view text,
                                                            size_t line_bound) {
  BigVector<std::string_view> unique;
  unique.reserve(line_bound);
  bool in_order = true;
  ForEachWordFileLine(text, [&](std::string_view line) {
    if (!in_order) return;
    const int order = unique.empty() ? -1 : CompareText(unique.back(), line);
    if (order < 0) unique.push_back(line);
    in_order = order <= 0;  // an equal spelling later in the file is dropped
  });
  if (!in_order) return std::nullopt;
  return unique;
}

/// The lines of a word file, sorted, each equal spelling once: the first in
/// the file wins, as if each line were inserted into a sorted list in turn.
BigVector<std::string_view> SortedUniqueLines(std::string_view text) {
  // Room for every line at once: growing would map fresh memory each time.
  const size_t line_bound = std::count(text.begin(), text.end(), '\n') +
                            std::count(text.begin(), text.end(), '\r') + 1;
  if (auto lines = LinesInListOrder(text, line_bound)) return std::move(*lines);
  BigVector<SortLine> lines;
  lines.reserve(line_bound);
  ForEachWordFileLine(text, [&](std::string_view line) {
    lines.push_back({KeyPrefix(line), static_cast<size_t>(line.data() - text.data()), line.size()});
  });
  auto view = [&](const SortLine& line) { return text.substr(line.offset, line.length); };
  SortOnTwoCores(lines, [&](const SortLine& a, const SortLine& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int order = CompareText(view(a), view(b));
    return order != 0 ? order < 0 : a.offset < b.offset;
  });
  BigVector<std::string_view> unique;
  unique.reserve(lines.size());
  for (const SortLine& line : lines) {
    if (!unique.empty() && SameText(unique.back(), view(line))) continue;
    unique.push_back(view(line));
  }
  return unique;
}

}  // namespace

/// The word list with everything recognition reads of it. Entries point
/// into `text`, which a move of the vector keeps in place.
struct QuenvarClass::Dictionary {
  ScanKernel kernel;
  BigVector<char> text;
  BigVector<std::string_view> words;
  BigVector<ApproximizerClass> profiles;
  CandidateIndex index;
  ExactIndex exact;

  explicit Dictionary(ScanKernel scan_kernel) : kernel(scan_kernel) {}

  /// A dictionary of the lines of `text`, which it keeps.
  static std::unique_ptr<Dictionary> Of(BigVector<char> text, ScanKernel kernel) {
    auto dictionary = std::make_unique<Dictionary>(kernel);
    dictionary->words = SortedUniqueLines({text.data(), text.size()});
    dictionary->profiles.reserve(dictionary->words.size());
    for (std::string_view word : dictionary->words) {
      dictionary->profiles.push_back(MakeApproximizer(word));
    }
    RunSideBySide([&] { dictionary->exact.Build(dictionary->words); },
                  [&] { dictionary->index.Build(dictionary->words, dictionary->profiles); });
    dictionary->text = std::move(text);
    return dictionary;
  }

  /// What an index file of a dictionary holds beside the list's own text,
  /// in this order: each entry's offset in the text and its length, the
  /// profiles, then the two indexes. The version goes up whenever any array
  /// changes meaning; the constants change the arrays' shapes.
  static constexpr uint64_t kIndexFileVersion = 1;
  static constexpr uint64_t kIndexLayout =
      kIndexFileVersion << 48 | uint64_t{kScanBlock} << 40 | uint64_t{kColumnPadding} << 24 |
      uint64_t{CandidateIndex::kLongLength} << 8 | sizeof(ApproximizerClass);

  /// The key of the index file of a dictionary of the lines of `text`.
  static IndexFileKey IndexKeyOf(const BigVector<char>& text) {
    return IndexFileKey::Of(kIndexLayout, {text.data(), text.size()});
  }

  /// The dictionary of the lines of `text`, which it takes, read from
  /// `index_file`; null, leaving `text` alone, when that file is not the
  /// index of this text (`key`, from IndexKeyOf).
  static std::unique_ptr<Dictionary> Read(BigVector<char>& text, const std::string& index_file,
                                          const IndexFileKey& key, ScanKernel kernel) {
    IndexFileReader file(index_file, key);
    auto dictionary = std::make_unique<Dictionary>(kernel);
    BigVector<uint32_t> starts;
    BigVector<uint32_t> lengths;
    // No list holds more entries than its text has bytes, and one more, and
    // entries are counted in 32 bits.
    const uint64_t most_words = std::min<uint64_t>(uint64_t{text.size()} + 1, UINT32_MAX);
    if (!file.ReadUpTo(starts, most_words) || !file.Read(lengths, starts.size()) ||
        !file.Read(dictionary->profiles, starts.size())) {
      return nullptr;
    }
    const auto count = static_cast<uint32_t>(starts.size());
    dictionary->words.resize(count);
    for (uint32_t w = 0; w < count; ++w) {
      if (lengths[w] > text.size() || starts[w] > text.size() - lengths[w]) return nullptr;
      dictionary->words[w] = {text.data() + starts[w], lengths[w]};
    }
    if (!dictionary->index.Read(file, count) || !dictionary->exact.Read(file, count) ||
        !file.Finish()) {
      return nullptr;
    }
    dictionary->text = std::move(text);
    return dictionary;
  }

  /// Keeps the dictionary in `index_file` for Read, under `key` (from
  /// IndexKeyOf of its text); false when it cannot.
  bool Write(const std::string& index_file, const IndexFileKey& key) const {
    // Offsets are kept in 32 bits.
    if (text.size() > UINT32_MAX) return false;
    IndexFileWriter file(index_file, key);
    BigVector<uint32_t> starts(words.size());
    BigVector<uint32_t> lengths(words.size());
    for (size_t w = 0; w < words.size(); ++w) {
      starts[w] = static_cast<uint32_t>(words[w].data() - text.data());
      lengths[w] = static_cast<uint32_t>(words[w].size());
    }
    file.Add(starts);
    file.Add(lengths);
    file.Add(profiles);
    index.Write(file);
    exact.Write(file);
    return file.Commit();
  }

  DictionaryView View() const { return {words, profiles, index}; }

  /// The entry that recognition answers `prepared` (not empty) with, if
  /// any: the exact look-up's, else the best candidate that scores enough.
  std::optional<std::string_view> Recognized(const PreparedWord& prepared,
                                             const WeightSet& weights) const {
    if (const auto found = exact.Find(words, prepared.text)) return words[*found];
    const std::vector<ScoredCandidate> best =
        Best(prepared, weights, 1, std::max(0, weights.MinimumScore));
    if (best.empty()) return std::nullopt;
    return words[best.front().index];
  }

  /// The request's best candidates of `prepared`, which the exact look-up
  /// did not find.
  std::vector<ScoredCandidate> Best(const PreparedWord& prepared, const WeightSet& weights,
                                    size_t count, int32_t floor) const {
    return FindBestCandidates(View(), prepared, weights, {count, floor, kernel});
  }
};

QuenvarClass::QuenvarClass() : QuenvarClass(FastestScanKernel()) {}

QuenvarClass::QuenvarClass(const NamedScanKernel& kernel)
    : dictionary_(std::make_unique<Dictionary>(kernel.kernel)) {}

QuenvarClass::~QuenvarClass() = default;
QuenvarClass::QuenvarClass(QuenvarClass&&) noexcept = default;
QuenvarClass& QuenvarClass::operator=(QuenvarClass&&) noexcept = default;

void QuenvarClass::LoadWords(const std::string& file_name, NonRegular non_regular) {
  dictionary_ = Dictionary::Of(ReadFileBytes(file_name, kWordListFile, non_regular), dictionary_->kernel);
}

void QuenvarClass::LoadWords(const std::string& file_name, const std::string& index_file,
                             NonRegular non_regular) {
  if (index_file.empty()) return LoadWords(file_name, non_regular);
  BigVector<char> text = ReadFileBytes(file_name, kWordListFile, non_regular);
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
  dictionary_ = Dictionary::Of(BigVector<char>(text.begin(), text.end()), dictionary_->kernel);
}

std::vector<std::string> QuenvarClass::AllWords() const {
  return std::vector<std::string>(dictionary_->words.begin(), dictionary_->words.end());
}

size_t QuenvarClass::WordCount() const { return dictionary_->words.size(); }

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
  if (!IsLetter(upper)) return list;
  for (std::string_view word : words) {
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
  return std::string(entry ? *entry : word);
}

std::string QuenvarClass::RecognizeWord(std::string_view word) const {
  return RecognizeWord(word, Weights);
}

std::vector<Suggestion> QuenvarClass::Suggest(std::string_view word, size_t count,
                                              const WeightSet& weights) const {
  std::vector<Suggestion> suggestions;
  const PreparedWord prepared = PreparedWord::From(word);
  if (prepared.text.empty() || count == 0) return suggestions;
  const Dictionary& dictionary = *dictionary_;
  if (const auto exact = IndexOf(prepared.text)) {
    const auto index = static_cast<uint32_t>(*exact);
    const std::string_view text = dictionary.words[index];
    suggestions.push_back(
        {index, text, ScoreCandidate(prepared, text, dictionary.profiles[index], weights).Total()});
    return suggestions;
  }
  const std::vector<ScoredCandidate> best = dictionary.Best(prepared, weights, count, INT32_MIN);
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
        if (PassesLengthFilter(word.profile.LetterTotal, dictionary.words[index].size(),
                               weights.MinLengthRatio)) {
          candidates.push_back(index);
        }
      }
    }
  }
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
    if (!first) result += ' ';
    first = false;
    // A run holds letters alone: prepared, it is the run upper-cased, as
    // an unrecognized word comes back.
    const PreparedWord prepared = PreparedWord::From(run);
    result += dictionary_->Recognized(prepared, weights).value_or(prepared.text);
  });
  return result;
}

std::string QuenvarClass::RecognizeLine(std::string_view line) const {
  return RecognizeLine(line, Weights);
}

}  // namespace quenvar
