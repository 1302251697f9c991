// The Enchant provider's entry points as a host program might call them,
// with any bytes: a word list and weights become the user's own files, the
// dictionary is requested, and a run of calls follows (check, suggest, the
// three ways of adding and excluding a word, and a very long word). The
// callbacks must answer as the literal model of the rules says: a word (its
// typographic apostrophes read as plain ones) is correct when some entry or
// added word, as written, with its first letter raised or in capitals, is the word
// or the stem of its possessive or contraction (n't after the verbs that take
// it), or else is each part of it, a
// part holding a digit being correct. For a
// word of small letters a to z over a list of ASCII alone, the suggestions
// are the model's twenty best, ranked, the first eleven minus the word
// itself, at most ten; any word
// gets at most ten, each once, valid UTF-8, never the word itself.
//
// Input: weights from the last bytes, then the word file (a random-length
// string), then the calls, each a kind and a word.

#include <enchant-provider.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <glib.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/ranking_weights.h"
#include "engine/suggestion_ranking.h"
#include "engine/testing/literal_model.h"
#include "engine/testing/literal_ranking.h"
#include "enchant/unicode_letters.h"
#include "engine/weight_set.h"
#include "fuzz/fuzz_support.h"
#include "settings/settings_file.h"
#include "speller/shipped_files.h"

extern "C" EnchantProvider* init_enchant_provider();

namespace quenvar::fuzz {
namespace {

// The literal model loads in quadratic time; keep its lists short.
constexpr size_t kMaxWordFile = 4096;
constexpr size_t kMaxWord = 128;
constexpr size_t kMaxCalls = 32;
constexpr size_t kSuggestions = 10;

bool IsUtf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

std::string Joined(const std::vector<std::string>& strings) {
  std::string joined;
  for (const std::string& s : strings) joined += Escaped(s) + "\n";
  return joined;
}

/// What the model says a host should see.
class Model {
 public:
  Model(const std::string& word_file, const WeightSet& weights) : weights_(weights) {
    dictionary_.Load(word_file);
  }

  bool Check(const std::string& word) const {
    if (word.empty()) return false;
    const std::string plain = PlainApostrophes(word);
    if (IsRight(plain)) return true;
    // A very long word repeats its parts: judge each distinct one once.
    std::set<std::string> judged;
    for (const std::string& part : Parts(plain)) {
      if (HasDigit(part) || !judged.insert(part).second) continue;
      const size_t first = part.find_first_not_of('\'');
      if (first == std::string::npos) continue;
      const std::string bare = part.substr(first, part.find_last_not_of('\'') - first + 1);
      if (!IsRight(part) && !IsRight(bare)) return false;
    }
    return true;
  }

  /// True when the model can rank `word` itself: small letters a to z over
  /// a list with no accent to add or drop.
  bool RanksAlone(const std::string& word) const {
    const std::vector<std::string> entries = dictionary_.AllWords();
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
           std::all_of(entries.begin(), entries.end(), [](const std::string& entry) {
             return std::all_of(entry.begin(), entry.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; });
           });
  }

  std::vector<std::string> Suggest(const std::string& word) const {
    const std::string prepared = literal::PrepareWord(word);
    std::vector<std::string> ranked;
    if (prepared.empty()) return ranked;
    if (const int exact = dictionary_.IndexOf(prepared); exact >= 0) {
      ranked.push_back(dictionary_.AllWords()[exact]);
    } else {
      std::vector<literal::Candidate> candidates =
          dictionary_.ScoredCandidates(prepared, weights_);
      std::stable_sort(candidates.begin(), candidates.end(),
                       [](const auto& a, const auto& b) { return a.score > b.score; });
      // The twenty best by score, ranked with the default ranking weights and
      // no frequencies: the scratch folder holds no data beside the list.
      std::vector<literal::ScoredEntry> best;
      for (size_t i = 0; i < candidates.size() && i < kRankedCandidates; ++i) {
        best.push_back({candidates[i].text, candidates[i].score});
      }
      const RankingWeights defaults;
      literal::RankingData data;
      data.score_gap_weight = defaults.ScoreGap;
      data.edit_distance_weight = defaults.EditDistance;
      data.frequency_weight = defaults.Frequency;
      data.capitals_weight = defaults.Capitals;
      ranked = literal::RankedEntries(word, best, data, kSuggestions + 1);
    }
    ranked.resize(std::min(ranked.size(), kSuggestions + 1));
    std::vector<std::string> suggestions;
    for (const std::string& entry : ranked) {
      if (entry != word && suggestions.size() < kSuggestions && IsUtf8(entry)) {
        suggestions.push_back(entry);
      }
    }
    return suggestions;
  }

  void Accept(const std::string& word) { accepted_.insert(PlainApostrophes(word)); }
  void Forget(const std::string& word) { accepted_.erase(PlainApostrophes(word)); }

 private:
  static std::string PlainApostrophes(std::string word) {
    for (const std::string typographic : {"\xe2\x80\x99", "\xca\xbc"}) {
      for (size_t at; (at = word.find(typographic)) != std::string::npos;) word.replace(at, typographic.size(), "'");
    }
    return word;
  }

  /// `listed` with its first letter (a character glib calls alphabetic)
  /// raised, whatever comes before it.
  static std::string FirstLetterRaised(const std::string& listed) {
    for (size_t pos = 0; pos < listed.size();) {
      const gunichar c = g_utf8_get_char_validated(listed.data() + pos, static_cast<gssize>(listed.size() - pos));
      const bool valid = c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2);
      const size_t length = valid ? g_unichar_to_utf8(c, nullptr) : 1;
      if (valid && g_unichar_isalpha(c)) {
        return listed.substr(0, pos) + Upper(listed.substr(pos, length)) + listed.substr(pos + length);
      }
      pos += length;
    }
    return listed;
  }

  static bool IsFormOf(const std::string& word, const std::string& listed) {
    return word == listed || word == FirstLetterRaised(listed) || word == Upper(listed);
  }

  bool IsListedOrAccepted(const std::string& word) const {
    const std::vector<std::string> entries = dictionary_.AllWords();
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return IsFormOf(word, e); }) ||
           std::any_of(accepted_.begin(), accepted_.end(), [&](const auto& a) { return IsFormOf(word, a); });
  }

  /// Listed or accepted, or a possessive or contraction of such a word: the
  /// stem before 's, 'll, 've, 're, 'd or n't (any case), or before the
  /// apostrophe of s', neither empty nor ending in an apostrophe.
  bool IsRight(const std::string& word) const {
    if (IsListedOrAccepted(word)) return true;
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const std::string ending : {"'s", "'ll", "'ve", "'re", "'d", "n't", "s'"}) {
      if (lower.size() <= ending.size() || lower.compare(lower.size() - ending.size(), ending.size(), ending) != 0) {
        continue;
      }
      const std::string stem = word.substr(0, word.size() - (ending == "s'" ? 1 : ending.size()));
      if (ending == "n't") {
        const std::string verb = lower.substr(0, stem.size());
        const std::set<std::string> verbs = {"is",    "are",   "was",  "were",  "have",   "has",  "had",
                                             "do",    "does",  "did",  "could", "would",  "should",
                                             "must",  "might", "need", "dare",  "ought",  "may"};
        if (!verbs.contains(verb)) return false;
      }
      return stem.back() != '\'' && IsListedOrAccepted(stem);
    }
    return false;
  }

  /// Runs of letters, marks, digits and apostrophes; anything else, a byte
  /// that is no UTF-8 and NUL included, separates them.
  static std::vector<std::string> Parts(const std::string& word) {
    std::vector<std::string> parts;
    std::string part;
    for (size_t pos = 0; pos < word.size();) {
      const gunichar c = g_utf8_get_char_validated(word.data() + pos, static_cast<gssize>(word.size() - pos));
      const bool valid = c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2) && c != 0;
      const size_t length = valid ? g_unichar_to_utf8(c, nullptr) : 1;
      if (valid && (c == '\'' || g_unichar_isalpha(c) || g_unichar_ismark(c) || g_unichar_isdigit(c))) {
        part += word.substr(pos, length);
      } else if (!part.empty()) {
        parts.push_back(part);
        part.clear();
      }
      pos += length;
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
  }

  static bool HasDigit(const std::string& part) {
    for (const char* p = part.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
      if (g_unichar_isdigit(g_utf8_get_char(p))) return true;
    }
    return false;
  }

  literal::Dictionary dictionary_;
  WeightSet weights_;
  std::set<std::string> accepted_;
};

std::vector<std::string> Suggestions(EnchantDict* dict, const std::string& word,
                                     const std::string& context) {
  size_t count = 12345;
  char** list = dict->suggest(dict, word.data(), word.size(), &count);
  std::vector<std::string> suggestions;
  if (list == nullptr && count != 0) Fail("no list but a count", context);
  for (size_t i = 0; list != nullptr && i < count; ++i) {
    if (list[i] == nullptr) Fail("a list shorter than its count", context);
    suggestions.emplace_back(list[i]);
  }
  if (list != nullptr && list[count] != nullptr) Fail("a list not ended by NULL", context);
  g_strfreev(list);
  return suggestions;
}

EnchantProvider* Provider() {
  static EnchantProvider* provider = [] {
    ::setenv("ENCHANT_CONFIG_DIR", ScratchFolder().c_str(), 1);
    std::filesystem::create_directories(ScratchFolder() / "quenvar");
    return init_enchant_provider();
  }();
  return provider;
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  FuzzedDataProvider data(bytes.data(), bytes.size());
  auto [weights, word_file, context] = ConsumeWordFileInput(data, kMaxWordFile);

  EnchantProvider* provider = Provider();
  if (provider == nullptr) Fail("no provider", context);
  WriteBytes(ScratchFolder() / "quenvar" / kWordFileName, word_file);
  WriteBytes(ScratchFolder() / "quenvar" / kTunedSettingsName, NewSettingsText(weights));
  EnchantDict* dict = provider->request_dict(provider, "en_US");
  if (dict == nullptr) Fail("no dictionary", context);
  Model model(word_file, weights);

  for (size_t call = 0; call < kMaxCalls && data.remaining_bytes() > 0; ++call) {
    const int kind = data.ConsumeIntegralInRange(0, 5);
    std::string word = data.ConsumeRandomLengthString(kMaxWord);
    if (kind == 5) {  // a very long word: the same bytes many times over
      const size_t times = data.ConsumeIntegralInRange<size_t>(1, 2000);
      std::string repeated;
      for (size_t i = 0; i < times && !word.empty(); ++i) repeated += word;
      word = repeated;
    }
    const std::string call_context = context + "\ncall " + std::to_string(kind) + " \"" +
                                     Escaped(word.substr(0, 200)) + "\"";
    switch (kind) {
      case 0:
      case 5: {
        const int expected = word.empty() ? -1 : model.Check(word) ? 0 : 1;
        const int actual = dict->check(dict, word.data(), word.size());
        ExpectEqual("check", std::to_string(expected), std::to_string(actual), call_context);
        if (kind == 0) break;
        [[fallthrough]];
      }
      case 1: {
        const std::vector<std::string> suggestions = Suggestions(dict, word, call_context);
        if (model.RanksAlone(word)) {
          ExpectEqual("suggest", Joined(model.Suggest(word)), Joined(suggestions), call_context);
        }
        if (suggestions.size() > kSuggestions) Fail("more than ten suggestions", call_context);
        for (const std::string& suggestion : suggestions) {
          if (!IsUtf8(suggestion)) Fail("a suggestion that is no UTF-8", call_context);
          if (suggestion == word) Fail("the word itself suggested", call_context);
          if (std::count(suggestions.begin(), suggestions.end(), suggestion) > 1) {
            Fail("a suggestion twice", call_context);
          }
        }
        break;
      }
      case 2:
        dict->add_to_session(dict, word.data(), word.size());
        if (!word.empty()) model.Accept(word);
        break;
      case 3:
        dict->add_to_personal(dict, word.data(), word.size());
        if (!word.empty()) model.Accept(word);
        break;
      case 4:
        dict->add_to_exclude(dict, word.data(), word.size());
        if (!word.empty()) model.Forget(word);
        break;
    }
  }
  provider->dispose_dict(provider, dict);
  return 0;
}

}  // namespace quenvar::fuzz
