#include "engine/context_model.h"

#include <algorithm>
#include <array>

#include "engine/file_bytes.h"
#include "engine/index_file.h"
#include "engine/text.h"

namespace quenvar {

uint64_t ContextWordHash(std::string_view word) {
  // Words are short: raise them on the stack, and only a very long one on
  // the heap.
  std::array<char, 64> small;
  if (word.size() > small.size()) return HashBytes(UpperCase(word));
  for (size_t i = 0; i < word.size(); ++i) small[i] = UpCase(word[i]);
  return HashBytes(std::span<const char>(small.data(), word.size()));
}

ContextModel ContextModel::Read(const std::string& file_name) {
  try {
    const BigVector<char> bytes = ReadFileBytes(file_name);
    return ContextModel(ParseContextFile(bytes));
  } catch (const FileOpenError& error) {
    throw ContextModelError(error.what());
  } catch (const ContextModelError& error) {
    throw ContextModelError(file_name + ": " + error.what());
  }
}

ContextWord ContextModel::Find(std::string_view word) const {
  const size_t slots = tables_.slot_hash.size();
  if (slots == 0) return kUnseenWord;
  const uint64_t hash = ContextWordHash(word);
  // The file holds at least one empty slot, so the search ends.
  for (size_t slot = hash & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
    const uint32_t found = tables_.slot_word[slot];
    if (found == kEmptySlot) return kUnseenWord;
    if (tables_.slot_hash[slot] == hash) return found;
  }
}

int64_t ContextModel::PairIndex(ContextWord previous, ContextWord word) const {
  if (previous >= tables_.unigram_log.size() || word == kUnseenWord) return -1;
  const auto begin = tables_.pair_word.begin() + tables_.first_pair[previous];
  const auto end = tables_.pair_word.begin() + tables_.first_pair[previous + 1];
  const auto found = std::lower_bound(begin, end, word);
  if (found == end || *found != word) return -1;
  return found - tables_.pair_word.begin();
}

int32_t ContextModel::LogProbability(ContextWord previous, ContextWord word) const {
  if (const int64_t pair = PairIndex(previous, word); pair >= 0) return tables_.pair_log[pair];
  const int32_t alone = word < tables_.unigram_log.size() ? tables_.unigram_log[word] : tables_.unseen_log;
  const int32_t backoff = previous < tables_.backoff_log.size() ? tables_.backoff_log[previous] : 0;
  return alone + backoff;
}

bool ContextModel::SawPair(ContextWord previous, ContextWord word) const {
  return PairIndex(previous, word) >= 0;
}

size_t LetterKind(char c) {
  const auto raised = static_cast<unsigned char>(UpCase(c));
  return IsLetter(raised) ? size_t{raised} - 'A' + 1 : 0;
}

int32_t ContextModel::SpellingLogProbability(std::string_view word) const {
  if (tables_.letter_log.empty()) return 0;
  int64_t total = 0;
  size_t first = 0, second = 0;
  for (const char c : word) {
    const size_t letter = LetterKind(c);
    if (letter == 0) continue;
    total += tables_.letter_log[LetterTriple(first, second, letter)];
    first = second;
    second = letter;
  }
  total += tables_.letter_log[LetterTriple(first, second, 0)];
  // Held far inside 32 bits, whatever the word's length.
  return static_cast<int32_t>(std::max<int64_t>(total, kLeastSpellingLog));
}

uint32_t ContextModel::TimesSeen(ContextWord word) const {
  return word < tables_.times_seen.size() ? tables_.times_seen[word] : 0;
}

size_t ContextModel::LearnedWords() const {
  return tables_.unigram_log.empty() ? 0 : tables_.unigram_log.size() - 2;
}

}  // namespace quenvar
