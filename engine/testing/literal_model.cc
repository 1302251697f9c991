/*
 * Rebuilds the dictionary and the recognizer with plain lists and loops, as a reference to compare
 * the engine with. Loading cuts the bytes into lines, keeps them in one sorted list without
 * duplicates, then gives each entry a letter profile and a place in the lists of its first and
 * last letter. Recognizing prepares the word, tries an exact look-up, and otherwise scores the
 * entries that share its first or last letter. Scoring reads the first and last byte of the
 * prepared word, so the public paths for words return early when it is empty.
 */
#include "engine/testing/literal_model.h"

#include <algorithm>

namespace quenvar::literal {
namespace {

// Changes only a to z, whatever the locale; bytes above 127 stay as they are.
char UpCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  return c;
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

std::string UpperCase(const std::string& s) {
  std::string result;
  for (char c : s) result += UpCase(c);
  return result;
}

// The cast matters where char is signed: a byte above 127 would be negative and be trimmed as a
// blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Trim(const std::string& s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsBlank(s[begin])) begin = begin + 1;
  while (end > begin && IsBlank(s[end - 1])) end = end - 1;
  return s.substr(begin, end - begin);
}

// Signed 32-bit arithmetic that wraps: done on unsigned 32-bit numbers.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int32_t Plus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t Minus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Times(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

// Equality ignores case, so "The" and "the" are one entry. Folding to upper case also places '_'
// (95) after the letters: "ab" sorts before "a_", because 'B' is 66.
int CompareText(const std::string& a, const std::string& b) {
  size_t i = 0;
  for (;;) {
    if (i == a.size() && i == b.size()) return 0;
    if (i == a.size()) return -1;
    if (i == b.size()) return 1;
    const int x = static_cast<unsigned char>(UpCase(a[i]));
    const int y = static_cast<unsigned char>(UpCase(b[i]));
    if (x < y) return -1;
    if (x > y) return 1;
    i = i + 1;
  }
}

// Division truncates: lengths 3 and 7 give 300 / 7 = 42 in either order. The divisor is the larger
// length, so for lengths it is 0 only when both are.
int32_t LengthRatio(int32_t a, int32_t b) {
  int64_t numerator;
  int64_t divisor;
  if (b < a) {
    numerator = Wrap(int64_t{b} * 100);
    divisor = a;
  } else {
    numerator = Wrap(int64_t{a} * 100);
    divisor = b;
  }
  if (divisor == 0) return 0;
  return Wrap(numerator / divisor);
}

// Only letters count, so "didn't" has a total of 5. The counters are bytes, and 256 letters bring
// the total back to 0.
Profile MakeProfile(const std::string& text) {
  Profile profile;
  const std::string upper = UpperCase(text);
  for (size_t i = 0; i < upper.size(); i = i + 1) {
    const char c = upper[i];
    if (!IsLetter(c)) continue;
    profile.LetterCounts[c - 'A'] = static_cast<uint8_t>(profile.LetterCounts[c - 'A'] + 1);
    profile.LetterTotal = static_cast<uint8_t>(profile.LetterTotal + 1);
  }
  return profile;
}

std::vector<std::string> CutLines(const std::string& bytes) {
  // A NUL after the data stops the walk at the end, as a NUL inside does.
  const std::string text = bytes + '\0';
  std::vector<std::string> lines;
  size_t p = 0;
  while (text[p] != '\0') {
    const size_t start = p;
    while (text[p] != '\0' && text[p] != '\n' && text[p] != '\r') p = p + 1;
    // An empty line is kept as an empty string: "a\n\nb" gives three lines. A line break at the
    // very end adds none.
    lines.push_back(text.substr(start, p - start));
    // Testing CR before LF takes CR LF as one break; LF CR counts as two, with an empty line
    // between.
    if (text[p] == '\r') p = p + 1;
    if (text[p] == '\n') p = p + 1;
  }
  return lines;
}

// Each turn takes the letters at the front, then drops the one byte that stopped them, which
// ensures progress. "didn't 5" gives DIDN and T.
void SplitWords(std::string line, std::vector<std::string>& list) {
  if (line.empty()) return;
  std::string copy = UpperCase(line);
  for (;;) {
    std::string word;
    while (!copy.empty() && IsLetter(copy[0])) {
      word += copy[0];
      copy.erase(0, 1);
    }
    if (!word.empty()) list.push_back(word);
    if (!copy.empty()) copy.erase(0, 1);
    if (copy.empty()) return;
  }
}

void Dictionary::Load(const std::string& bytes) {
  all_words_.Clear();
  for (LetterList& list : first_letter_words_) list.Clear();
  for (LetterList& list : last_letter_words_) list.Clear();

  const std::vector<std::string> lines = CutLines(bytes);
  // Add ignores an entry that is already there in another case, so the first spelling in the file
  // is the one kept.
  for (size_t i = 0; i < lines.size(); i = i + 1) all_words_.Add(lines[i]);

  const int n = all_words_.Count();
  // Profiles are filled once the list is complete, because each insertion moves the indexes after
  // it.
  for (int i = 0; i < n; i = i + 1) {
    const std::string entry = all_words_[i];
    all_words_.Objects(i) = MakeProfile(entry);
    // An empty line stays in the main list but has no end letters, so it never becomes a
    // candidate.
    if (entry.empty()) continue;
    const char first = UpCase(entry[0]);
    const char last = UpCase(entry[entry.size() - 1]);
    // An entry that starts or ends with another byte is missing from that end's lists, and one
    // with a letter at neither end can be found by exact look-up only.
    if (IsLetter(first)) first_letter_words_[first - 'A'].Add(entry);
    if (IsLetter(last)) last_letter_words_[last - 'A'].Add(entry);
  }
}

// Expects an upper-case letter; a lower-case one gets no list either.
const Dictionary::LetterList* Dictionary::ListOf(const LetterList (&lists)[26], char c) {
  if (!IsLetter(c)) return nullptr;
  return &lists[c - 'A'];
}

const std::vector<std::string>& Dictionary::FirstLetterWords(char letter) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<std::string> kNone;
  const LetterList* list = ListOf(first_letter_words_, letter);
  return list != nullptr ? list->Strings() : kNone;
}

const std::vector<std::string>& Dictionary::LastLetterWords(char letter) const {
  static const std::vector<std::string> kNone;
  const LetterList* list = ListOf(last_letter_words_, letter);
  return list != nullptr ? list->Strings() : kNone;
}

std::string PrepareWord(const std::string& text) { return Trim(UpperCase(text)); }

// Needs a non-empty `prepared` and a `candidate` that is in the main list, since its index is used
// unchecked. For TEH against "the" the score is RightFirstLet - NotRightLastLet + RightLength + 3
// * RightLetter + RightLetPos, the last for the T alone.
int32_t Dictionary::Score(const std::string& prepared, const std::string& candidate,
                          const WeightSet& weights) const {
  // The terms are added in their fixed order.
  const LetterList* first_list = ListOf(first_letter_words_, prepared[0]);
  const LetterList* last_list = ListOf(last_letter_words_, prepared[prepared.size() - 1]);
  const Profile word_profile = MakeProfile(prepared);
  const Profile& profile = all_words_.Objects(all_words_.IndexOf(candidate));
  int32_t score = 0;
  // A word that starts with no letter has no list and takes the penalty.
  if (first_list != nullptr && first_list->IndexOf(candidate) >= 0) {
    score = Plus(score, weights.RightFirstLet);
  } else {
    score = Minus(score, weights.NotRightFirstLet);
  }
  if (last_list != nullptr && last_list->IndexOf(candidate) >= 0) {
    score = Plus(score, weights.RightLastLet);
  } else {
    score = Minus(score, weights.NotRightLastLet);
  }
  if (word_profile.LetterTotal == profile.LetterTotal) {
    // One weight serves both ways, added for equal letter totals and subtracted for any
    // difference.
    score = Plus(score, weights.RightLength);
  } else {
    score = Minus(score, weights.RightLength);
  }
  for (int letter = 0; letter < 26; letter = letter + 1) {
    const int32_t w = word_profile.LetterCounts[letter];
    const int32_t c = profile.LetterCounts[letter];
    // Letters of the entry that the word lacks cost WrongLetter each. Letters in both earn
    // RightLetter for the smaller count and lose NotRightLetter for the difference: 2 against 1 is
    // one of each. A letter the word has and the entry lacks changes nothing here.
    if (w == 0 && c > 0) {
      score = Minus(score, Times(c, weights.WrongLetter));
    } else if (w > 0 && c > 0 && w == c) {
      score = Plus(score, Times(w, weights.RightLetter));
    } else if (w > 0 && c > 0 && w > c) {
      score = Plus(score, Times(c, weights.RightLetter));
      score = Minus(score, Times(w - c, weights.NotRightLetter));
    } else if (w > 0 && c > 0 && w < c) {
      score = Plus(score, Times(w, weights.RightLetter));
      score = Minus(score, Times(c - w, weights.NotRightLetter));
    }
  }
  // Compares place by place without shifting, so one letter too many early in the word loses the
  // matches after it.
  for (size_t p = 1; p <= prepared.size(); p = p + 1) {
    if (p <= candidate.size() && UpCase(candidate[p - 1]) == prepared[p - 1]) {
      score = Plus(score, weights.RightLetPos);
    }
  }
  return score;
}

std::vector<Candidate> Dictionary::ScoredCandidates(const std::string& prepared,
                                                    const WeightSet& weights) const {
  // The first and last letter, and the word's profile. A word whose end is
  // no letter simply has no list for that end.
  const LetterList* first_list = ListOf(first_letter_words_, prepared[0]);
  const LetterList* last_list = ListOf(last_letter_words_, prepared[prepared.size() - 1]);
  const Profile word_profile = MakeProfile(prepared);
  const int32_t total = word_profile.LetterTotal;

  // Gather candidates: the first-letter list, then the last-letter list.
  SortedStringList<int32_t> candidates;
  // An entry may be in both lists; the sorted list keeps it once. It also puts the candidates in
  // dictionary order, on which the choice between equal scores rests.
  for (const LetterList* list : {first_list, last_list}) {
    if (list == nullptr) continue;
    for (int i = 0; i < list->Count(); i = i + 1) {
      const std::string& entry = (*list)[i];
      const int32_t length = static_cast<int32_t>(entry.size());
      // The word is measured by its letters, the entry by its bytes: DIDNT against "didn't" is 500
      // / 6 = 83.
      if (LengthRatio(total, length) >= weights.MinLengthRatio) candidates.Add(entry);
    }
  }

  // Scores are stored after gathering, when no insertion can move the indexes any more.
  for (int i = 0; i < candidates.Count(); i = i + 1) {
    candidates.Objects(i) = Score(prepared, candidates[i], weights);
  }

  std::vector<Candidate> scored;
  for (int i = 0; i < candidates.Count(); i = i + 1) {
    scored.push_back({candidates[i], candidates.Objects(i)});
  }
  return scored;
}

// Gives an empty string for a blank word, the dictionary's spelling for a match, and otherwise the
// best candidate or the word exactly as passed in, not its prepared form.
std::string Dictionary::RecognizeWord(const std::string& word,
                                      const WeightSet& weights) const {
  const std::string prepared = PrepareWord(word);
  if (prepared.empty()) return "";

  const int found = all_words_.IndexOf(prepared);
  if (found >= 0) return all_words_[found];

  // The first of the best scores above -1 is chosen.
  const std::vector<Candidate> candidates = ScoredCandidates(prepared, weights);
  // Starting at -1 means a negative score is never chosen, even if MinimumScore is lower. The
  // strict comparison keeps the earlier of equals: 5, 9, 9 picks the second.
  int32_t best_score = -1;
  int chosen = -1;
  for (size_t i = 0; i < candidates.size(); i = i + 1) {
    if (candidates[i].score > best_score) {
      best_score = candidates[i].score;
      chosen = static_cast<int>(i);
    }
  }

  if (chosen >= 0 && best_score >= weights.MinimumScore) return candidates[chosen].text;
  return word;
}

// Unlike RecognizeWord this has no lower limit on the score, so candidates with negative scores
// are listed too.
std::vector<Candidate> Dictionary::Suggest(const std::string& word, size_t count,
                                           const WeightSet& weights) const {
  const std::string prepared = PrepareWord(word);
  if (prepared.empty() || count == 0) return {};
  const int found = all_words_.IndexOf(prepared);
  if (found >= 0) return {{all_words_[found], Score(prepared, all_words_[found], weights)}};
  // Every candidate, best score first; the stable sort keeps list order
  // among equal scores.
  std::vector<Candidate> ranked = ScoredCandidates(prepared, weights);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  if (ranked.size() > count) ranked.resize(count);
  return ranked;
}

// Only runs of letters survive, joined by single spaces; digits and punctuation are lost.
// SplitWords upper-cases the runs, so a word that finds no candidate comes back in capitals. A
// line without letters gives an empty string.
std::string Dictionary::RecognizeLine(const std::string& line,
                                      const WeightSet& weights) const {
  std::string result;
  if (Trim(line).empty()) return result;
  std::vector<std::string> words;
  SplitWords(line, words);
  if (words.empty()) return result;
  for (size_t i = 0; i < words.size(); i = i + 1) {
    words[i] = RecognizeWord(words[i], weights);
  }
  for (size_t i = 0; i < words.size(); i = i + 1) {
    if (i > 0) result += ' ';
    result += words[i];
  }
  return result;
}

}  // namespace quenvar::literal
