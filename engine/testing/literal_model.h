// A slow, literal model of the dictionary and the recognizer, written step by
// step from the rules, for differential tests of QuenvarClass. It shares no
// code with the engine except the WeightSet record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/weight_set.h"

namespace quenvar::literal {

/// The list order: a to z as A to Z, bytes unsigned, a prefix first.
int CompareText(const std::string& a, const std::string& b);

/// Shorter over longer times 100 in 32-bit arithmetic; 0 for a zero divisor.
int32_t LengthRatio(int32_t a, int32_t b);

/// A sorted string list that ignores duplicates, each entry with one object.
template <typename Object>
class SortedStringList {
 public:
  /// Binary search: true when an equal entry exists; `index` is its place,
  /// or the place where the string belongs.
  bool Find(const std::string& s, int& index) const {
    bool found = false;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
      const int middle = (low + high) / 2;
      const int c = CompareText(strings_[middle], s);
      if (c < 0) {
        low = middle + 1;
      } else {
        high = middle - 1;
        if (c == 0) {
          found = true;
          low = middle;
        }
      }
    }
    index = low;
    return found;
  }

  /// Inserts `s` where Find puts it, unless an equal entry is there already.
  void Add(const std::string& s) {
    int index = 0;
    if (Find(s, index)) return;
    strings_.insert(strings_.begin() + index, s);
    objects_.insert(objects_.begin() + index, Object{});
  }

  /// The index of the entry equal to `s`, or -1.
  int IndexOf(const std::string& s) const {
    int index = 0;
    return Find(s, index) ? index : -1;
  }

  int Count() const { return static_cast<int>(strings_.size()); }
  const std::string& operator[](int index) const { return strings_[index]; }
  Object& Objects(int index) { return objects_[index]; }
  const Object& Objects(int index) const { return objects_[index]; }
  const std::vector<std::string>& Strings() const { return strings_; }
  void Clear() {
    strings_.clear();
    objects_.clear();
  }

 private:
  std::vector<std::string> strings_;
  std::vector<Object> objects_;
};

/// How often each letter A to Z occurs, every counter modulo 256.
struct Profile {
  uint8_t LetterTotal = 0;
  uint8_t LetterCounts[26] = {};
};

/// The profile of `text`.
Profile MakeProfile(const std::string& text);

/// The lines of a word file's bytes, cut by CR, LF and CR LF, up to a NUL.
std::vector<std::string> CutLines(const std::string& bytes);

/// `text` upper-cased (a to z only) and trimmed of the bytes 0 to 32.
std::string PrepareWord(const std::string& text);

/// Appends the maximal runs of letters of the upper-cased `line` to `list`.
void SplitWords(std::string line, std::vector<std::string>& list);

/// One candidate of a word with its score.
struct Candidate {
  std::string text;
  int32_t score = 0;
};

/// The dictionary and recognizer, done the slow and obvious way.
class Dictionary {
 public:
  /// Replaces everything with the lines of the word-file bytes `bytes`.
  void Load(const std::string& bytes);

  /// The candidates of the prepared `prepared` in list order, each scored.
  std::vector<Candidate> ScoredCandidates(const std::string& prepared,
                                          const WeightSet& weights) const;
  std::string RecognizeWord(const std::string& word, const WeightSet& weights) const;
  /// The `count` best candidates of `word`, highest score first, ties in
  /// list order; the entry alone when the exact look-up finds the word.
  std::vector<Candidate> Suggest(const std::string& word, size_t count,
                                 const WeightSet& weights) const;
  std::string RecognizeLine(const std::string& line, const WeightSet& weights) const;

  const std::vector<std::string>& AllWords() const { return all_words_.Strings(); }
  const Profile& ProfileOf(int index) const { return all_words_.Objects(index); }
  int IndexOf(const std::string& word) const { return all_words_.IndexOf(word); }
  /// The first-letter list of `letter`; empty for anything but A to Z.
  const std::vector<std::string>& FirstLetterWords(char letter) const;
  /// The last-letter list of `letter`; empty for anything but A to Z.
  const std::vector<std::string>& LastLetterWords(char letter) const;

 private:
  struct NoObject {};
  using LetterList = SortedStringList<NoObject>;

  /// The score of the entry `candidate` against the prepared word.
  int32_t Score(const std::string& prepared, const std::string& candidate,
                const WeightSet& weights) const;
  /// The letter list of `c` in `lists`, or none when `c` is no letter.
  static const LetterList* ListOf(const LetterList (&lists)[26], char c);

  SortedStringList<Profile> all_words_;
  LetterList first_letter_words_[26];
  LetterList last_letter_words_[26];
};

}  // namespace quenvar::literal
