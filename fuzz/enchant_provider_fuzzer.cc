// The Enchant provider's entry points as a host program might call them,
// with any bytes: a word list and weights become the user's own files, the
// dictionary is requested, and a run of calls follows (check, suggest, the
// three ways of adding and excluding a word, and a very long word). The
// callbacks must answer as the literal model of the rules says: a word is
// correct when it was added, is an entry, or each run of letters in it is;
// the suggestions are the model's eleven best minus the word itself, at most
// ten, valid UTF-8 alone.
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

#include "engine/testing/literal_model.h"
#include "engine/weight_set.h"
#include "fuzz/fuzz_support.h"
#include "settings/settings_file.h"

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
    if (accepted_.contains(word) || dictionary_.IndexOf(word) >= 0) return true;
    std::vector<std::string> runs;
    literal::SplitWords(word, runs);
    return std::all_of(runs.begin(), runs.end(),
                       [&](const std::string& run) { return dictionary_.IndexOf(run) >= 0; });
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
      for (const literal::Candidate& candidate : candidates) ranked.push_back(candidate.text);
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

  void Accept(const std::string& word) { accepted_.insert(word); }
  void Forget(const std::string& word) { accepted_.erase(word); }

 private:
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
  WriteBytes(ScratchFolder() / "quenvar" / "QuenvarWrds.txt", word_file);
  WriteBytes(ScratchFolder() / "quenvar" / "tuned.INI", NewSettingsText(weights));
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
      case 1:
        ExpectEqual("suggest", Joined(model.Suggest(word)),
                    Joined(Suggestions(dict, word, call_context)), call_context);
        break;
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
