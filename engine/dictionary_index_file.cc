// A dictionary kept in an index file, so that the next load of the same
// word list reads its arrays instead of building them; the file is checked
// as any outside input.
#include <algorithm>
#include <climits>

#include "engine/dictionary.h"

namespace quenvar {
namespace {

/// What an index file of a dictionary holds beside the list's own text, in
/// this order: each entry's offset in the text and its length, the
/// profiles, then the two indexes. The version goes up whenever any array
/// changes meaning; the constants change the arrays' shapes.
constexpr uint64_t kIndexFileVersion = 1;
constexpr uint64_t kIndexLayout = kIndexFileVersion << 48 | uint64_t{kScanBlock} << 40 |
                                  uint64_t{kColumnPadding} << 24 |
                                  uint64_t{CandidateIndex::kLongLength} << 8 | sizeof(ApproximizerClass);

}  // namespace

IndexFileKey QuenvarClass::Dictionary::IndexKeyOf(const BigVector<char>& text) {
  return IndexFileKey::Of(kIndexLayout, {text.data(), text.size()});
}

std::unique_ptr<QuenvarClass::Dictionary> QuenvarClass::Dictionary::Read(BigVector<char>& text,
                                                                         const std::string& index_file,
                                                                         const IndexFileKey& key,
                                                                         ScanKernel kernel) {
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

bool QuenvarClass::Dictionary::Write(const std::string& index_file, const IndexFileKey& key) const {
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

}  // namespace quenvar
