/*
 * Drives ProviderDictionary directly over small word lists held in memory, with neither Enchant
 * nor a module in between. A list goes from text into a QuenvarClass, then into SpellerWords read
 * by ProviderReading, and a Speller over those is what the dictionary under test asks. Tables of
 * words with expected answers cover Check and Suggest, and one test compares Check with a plain
 * search through the entries. Each test builds its own dictionary, so words accepted in one cannot
 * reach another. Letters beyond ASCII are mostly written as UTF-8 bytes, since the tests turn on
 * exact bytes.
 */
#include "enchant/provider_dictionary.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enchant/unicode_letters.h"
#include "engine/typed_case.h"

namespace quenvar {
namespace {

// The first two rows crowd around "helo" to give more candidates than kSuggestionCount, so that
// the limit is really reached. "naive" and "resume" are listed without accents and "café" with its
// own, which lets tests go both ways. "Paris" has no small-letter entry, so "paris" is a mistake
// of case alone. Changing entries here can change the expected order and counts below.
constexpr char kSmallList[] =
    "hello\nhelp\nhelm\nheld\nhell\nhallo\nhollow\nhero\nhelot\nhelix\nhelios\nhelve\n"
    "heal\nheap\nhear\n"
    "world\nwell\nknown\nwell-known\ndon't\nisn't\ndoesn't\nParis\ncaf\xc3\xa9\nthe\n"
    "naive\nresume\nBogot\xc3\xa1\nMcDonald\n";

/// A dictionary over the entries of `list`, read as the provider reads them.
ProviderDictionary DictionaryOver(std::string_view list, RankingData data = {}, const SettingsWeights& weights = {}) {
  // The words must be loaded before the move into SpellerWords, which is const from then on.
  // Ranking data and weights are empty defaults unless a test is about ranking.
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(list);
  return ProviderDictionary(
      Speller(std::make_shared<const SpellerWords>(std::move(dictionary), std::move(data), ProviderReading()), weights));
}

ProviderDictionary SmallDictionary() { return DictionaryOver(kSmallList); }

TEST(ProviderDictionaryTest, AWordIsRightAsListedWithAFirstCapitalOrInCapitals) {
  const ProviderDictionary speller = SmallDictionary();
  // An entry allows three spellings: as listed, with its first letter raised, and all in capitals.
  // "McDonald" therefore takes "MCDONALD", but not "Mcdonald", which lowers the inner D. The empty
  // word is turned down by Check's own first test; cut into parts it would have none and pass.
  const struct {
    const char* word;
    bool correct;
  } cases[] = {
      {"hello", true}, {"Hello", true}, {"HELLO", true}, {"HeLLo", false}, {"hELLO", false},
      {"Paris", true}, {"PARIS", true}, {"paris", false}, {"pARIS", false},
      {"the", true}, {"The", true}, {"THE", true}, {"tHe", false},
      {"McDonald", true}, {"MCDONALD", true}, {"Mcdonald", false}, {"mcdonald", false},
      {"caf\xc3\xa9", true}, {"Caf\xc3\xa9", true}, {"CAF\xc3\x89", true},
      {"Bogot\xc3\xa1", true}, {"BOGOT\xc3\x81", true}, {"bogot\xc3\xa1", false},
      {"helo", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(speller.Check(c.word), c.correct) << c.word;
}

TEST(ProviderDictionaryTest, AWordIsItsLettersInAnyScript) {
  const ProviderDictionary speller = SmallDictionary();
  // A word without parts counts as right, because all_of over nothing is true. The Cyrillic and
  // Japanese words must come out wrong, which shows that their letters do form parts. The literal
  // for "naïf" is split in two because f is a hex digit and would be read into the escape before
  // it.
  const struct {
    const char* word;
    bool correct;
  } cases[] = {
      {"cafe", false},                            // the list spells it with its accent
      {"CAFE", false},
      {"na\xc3\xafve", false},                    // "naïve": the list has "naive"
      {"r\xc3\xa8sum\xc3\xa9", false},            // "rèsumé"
      {"na\xc3\xaf" "f", false},                  // "naïf"
      {"\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", false},  // "привет"
      {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", false},              // "日本語"
      {"cafe\xcc\x81", false},                    // "café" decomposed is not the entry
      {"caf\xe9", false},                         // no UTF-8: "caf" is the only part
  };
  for (const auto& c : cases) EXPECT_EQ(speller.Check(c.word), c.correct) << c.word;
}

TEST(ProviderDictionaryTest, ApostrophesOfEveryKindAreOne) {
  const ProviderDictionary speller = SmallDictionary();
  // U+2019 and U+02BC become the plain apostrophe before anything is looked up. "'hello'" is no
  // entry as it stands, and passes once its outer apostrophes are taken off. "dont" stays wrong:
  // an apostrophe may change its kind but not go missing.
  const struct {
    const char* word;
    bool correct;
  } cases[] = {
      {"don't", true}, {"don\xe2\x80\x99t", true}, {"don\xca\xbct", true},
      {"DON\xe2\x80\x99T", true}, {"Isn\xe2\x80\x99t", true}, {"doesn\xe2\x80\x99t", true},
      {"dont", false}, {"helo's", false}, {"helo\xe2\x80\x99s", false},
      {"'hello'", true}, {"\xe2\x80\x99hello\xe2\x80\x99", true},  // quotation marks
      {"'''", true},
  };
  for (const auto& c : cases) EXPECT_EQ(speller.Check(c.word), c.correct) << c.word;
}

TEST(ProviderDictionaryTest, EachPartOfAHyphenatedWordMustBeRight) {
  const ProviderDictionary speller = SmallDictionary();
  // "well-known" is an entry itself, while "known-well" is right only because both halves are. The
  // case rule holds within parts too, so "known-paris" fails on "paris". Doubled or leading
  // hyphens add no wrong part.
  const struct {
    const char* word;
    bool correct;
  } cases[] = {
      {"well-known", true}, {"Well-known", true}, {"WELL-KNOWN", true},
      {"known-well", true}, {"Known-Well", true}, {"hello--world", true}, {"-hello", true},
      {"hello world", true}, {"wel-known", false}, {"well-knwn", false}, {"known-paris", false},
      {"hello-\xd0\xbf\xd1\x80\xd0\xb8", false},
  };
  for (const auto& c : cases) EXPECT_EQ(speller.Check(c.word), c.correct) << c.word;
}

TEST(ProviderDictionaryTest, WordsWithDigitsAreNotJudged) {
  const ProviderDictionary speller = SmallDictionary();
  // One digit is enough to let a whole part through, so even "h3llo" passes. The digit excuses its
  // own part only: in "helo-2" the 2 passes and "helo" is still looked up.
  for (const char* word : {"123", "a1b2c3", "x1y", "h3llo", "mp3", "4th", "hello-2"}) {
    EXPECT_TRUE(speller.Check(word)) << word;
  }
  EXPECT_FALSE(speller.Check("helo-2")) << "the part without a digit is still judged";
}

TEST(ProviderDictionaryTest, AcceptedWordsFollowTheCaseRuleUntilForgotten) {
  ProviderDictionary speller = SmallDictionary();
  EXPECT_FALSE(speller.Check("Qwzxy"));
  speller.Accept("Qwzxy");
  // Accepted as one whole word. Check tries the whole before cutting it, so "ray's" need not be
  // right by itself.
  speller.Accept("x-ray's");
  speller.Accept("Quen\xe2\x80\x99var");
  // Accepted words are found by their capitals and then held to the case rule: "QwZxy" reaches the
  // form "Qwzxy" under QWZXY, but is none of its typed cases. "Quen’var" was stored with a plain
  // apostrophe, so either kind finds it.
  const struct {
    const char* word;
    bool correct;
  } cases[] = {
      {"Qwzxy", true}, {"QWZXY", true}, {"qwzxy", false}, {"QwZxy", false},
      {"x-ray's", true}, {"X-ray\xe2\x80\x99s", true}, {"Quen'var", true}, {"quen'var", false},
  };
  for (const auto& c : cases) EXPECT_EQ(speller.Check(c.word), c.correct) << c.word;
  speller.Forget("Qwzxy");
  // No accepted word is kept under HELLO, so Forget returns without changing anything.
  speller.Forget("hello");
  EXPECT_FALSE(speller.Check("Qwzxy"));
  // The capitals were right only by way of the accepted "Qwzxy", and go with it.
  EXPECT_FALSE(speller.Check("QWZXY"));
  EXPECT_TRUE(speller.Check("hello")) << "forgetting never removes an entry";
}

/// True when `list` starts with `first`, in order.
bool StartsWith(const std::vector<std::string>& list, const std::vector<std::string>& first) {
  // The sizes are compared first, since std::equal reads as many items from `list` as `first` has.
  // An empty `first` fits any list.
  return list.size() >= first.size() && std::equal(first.begin(), first.end(), list.begin());
}

TEST(ProviderDictionaryTest, SuggestionsComeInTheTypedCaseAndApostropheWithoutTheWordItself) {
  const ProviderDictionary speller = SmallDictionary();
  const struct {
    const char* word;
    // Where this is empty, as for "DON" with a modifier apostrophe, only the general checks in the
    // loop apply: the limit, no repeats, and not the word itself.
    std::vector<std::string> first;  // the first suggestions, in order
  } cases[] = {
      {"helo", {"hello"}},
      {"Helo", {"Hello"}},
      {"HELO", {"HELLO"}},
      {"paris", {"Paris"}},  // a correction of case only
      {"tHe", {"the"}},
      {"PARS", {"PARIS"}},
      {"na\xc3\xafve", {"naive"}},        // accents dropped
      {"Na\xc3\xafve", {"Naive"}},
      {"cafe", {"caf\xc3\xa9"}},          // accents added
      {"CAFE", {"CAF\xc3\x89"}},
      {"Bogota", {"Bogot\xc3\xa1"}},
      {"bogot\xc3\xa1", {"Bogot\xc3\xa1"}},
      {"r\xc3\xa9sum\xc3\xa9", {"resume"}},
      {"dosn\xe2\x80\x99t", {"don\xe2\x80\x99t"}},  // the apostrophe typed
      {"DON\xca\xbc", {}},
      {"helo-world", {"hello-world"}},    // only the wrong part changes
      {"Helo-world", {"Hello-world"}},
      {"world-helo", {"world-hello"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::vector<std::string> suggestions = speller.Suggest(c.word);
    EXPECT_TRUE(StartsWith(suggestions, c.first)) << (suggestions.empty() ? "none" : suggestions.front());
    EXPECT_LE(suggestions.size(), kSuggestionCount);
    EXPECT_EQ(std::count(suggestions.begin(), suggestions.end(), std::string(c.word)), 0);
    for (const std::string& suggestion : suggestions) {
      EXPECT_EQ(std::count(suggestions.begin(), suggestions.end(), suggestion), 1) << suggestion;
    }
  }
}

TEST(ProviderDictionaryTest, EntriesEqualButForAccentsComeBeforeTheRankedOnes) {
  // Ranked alone, the nearer "cage" and the rest would come before "café",
  // whose É is two bytes from the E typed.
  const ProviderDictionary dictionary = DictionaryOver("caf\xc3\xa9\ncage\ncake\ncane\ncape\ncare\ncase\ncave\n");
  // "cafe" is plain ASCII, so its match comes from the entries alike beyond ASCII. "naïve" below
  // takes the other way: its accents are dropped and the result, "naive", is looked up as an
  // entry.
  EXPECT_EQ(dictionary.Suggest("cafe").front(), "caf\xc3\xa9");
  EXPECT_EQ(dictionary.Suggest("CAFE").front(), "CAF\xc3\x89");
  const ProviderDictionary accented = DictionaryOver("naive\nnave\nnavy\nnaval\n");
  EXPECT_EQ(accented.Suggest("na\xc3\xafve").front(), "naive");
}

TEST(ProviderDictionaryTest, SuggestionsKeepTheApostropheTypedAndTheRightParts) {
  const ProviderDictionary speller = SmallDictionary();
  const std::vector<std::string> curly = speller.Suggest("dosn\xe2\x80\x99t");
  for (const std::string& suggestion : curly) {
    EXPECT_EQ(suggestion.find('\''), std::string::npos) << suggestion;
  }
  for (const std::string& suggestion : speller.Suggest("helo-world")) {
    EXPECT_TRUE(suggestion.ends_with("-world")) << suggestion;
  }
  // Both parts are wrong. The later one, "wrold" at offset 5, is replaced by its best suggestion,
  // which makes the ending "-world"; each suggestion for "helo" is then put before that same
  // ending. So the first and the last suggestion end alike.
  const std::vector<std::string> both = speller.Suggest("helo-wrold");
  ASSERT_FALSE(both.empty());
  EXPECT_EQ(both.front(), "hello-world") << "a later wrong part takes its best suggestion";
  EXPECT_TRUE(both.back().ends_with("-world"));
}

TEST(ProviderDictionaryTest, SuggestionsAreRankedByTheRankingDataBesideTheList) {
  const std::string list = "tech\nthe\nthesis\nthis\nshits\n";
  // Serves only to read the ranking data against. DictionaryOver loads the same text again, so
  // that the data meets the same entries there; a different list would not fit it.
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(list);
  RankingData data;
  data.frequencies = WordFrequencies::FromText(dictionary, "the\t124\nthis\t112\nthesis\t45\ntech\t40\n");
  data.never_suggest = NeverSuggestList::FromText(dictionary, "shits\n");
  const WeightSet tuned{225, 12, -10, 241, 51, 256, 198, 47, 36, 297, 72};
  const ProviderDictionary speller = DictionaryOver(list, std::move(data), {tuned, RankingWeights{4, 1000, 25}});
  // By score alone the tuned weights put tech before the and thesis before this.
  EXPECT_EQ(speller.Suggest("Teh").front(), "The");
  EXPECT_EQ(speller.Suggest("Thiss").front(), "This");
  // The list has five entries and a word may get ten suggestions, so the limit cannot be what
  // keeps this one out.
  for (const std::string& suggestion : speller.Suggest("thiss")) EXPECT_NE(suggestion, "shits");
}

TEST(ProviderDictionaryTest, RightWordsAndBlanksGetNoSuggestion) {
  const ProviderDictionary speller = SmallDictionary();
  // "hello" has close neighbours such as "hell", yet a right word gets no suggestions at all.
  // "zzzz" is wrong, but nothing in the list is near enough.
  for (const char* word : {"Paris", "PARIS", "hello", "HELLO", "caf\xc3\xa9", "", "zzzz"}) {
    EXPECT_TRUE(speller.Suggest(word).empty()) << word;
  }
  // The speller is asked for eleven, one spare in case the word itself is among them, and Suggest
  // stops at ten.
  EXPECT_EQ(speller.Suggest("helo").size(), kSuggestionCount) << "thirteen candidates";
}

/// `entry` with its first letter raised, spelled out with glib.
std::string FirstLetterRaised(const std::string& entry) {
  // Goes by characters and not bytes, so the entry must be valid UTF-8. Signs before the first
  // letter are passed over: "'twas" becomes "'Twas". An entry without letters comes back
  // unchanged.
  for (const char* p = entry.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    if (!g_unichar_isalpha(g_utf8_get_char(p))) continue;
    const size_t at = static_cast<size_t>(p - entry.c_str());
    // The letter may take several bytes: in "école" it is two, and raising the first byte alone
    // would break it.
    const size_t length = static_cast<size_t>(g_utf8_next_char(p) - p);
    return entry.substr(0, at) + Upper(entry.substr(at, length)) + entry.substr(at + length);
  }
  return entry;
}

/// The case rule by brute force: some entry or its first-capital or capital form is the word.
bool LiterallyListed(const std::vector<std::string>& entries, const std::string& word) {
  // Works the opposite way to the dictionary: it spells out the three forms of each entry and
  // compares them, where the dictionary starts from the word.
  return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
    return word == entry || word == FirstLetterRaised(entry) || word == Upper(entry);
  });
}

TEST(ProviderDictionaryTest, TheLookUpAgreesWithTryingEveryEntry) {
  // None of these has a hyphen, space or digit. Check would also accept such words part by part,
  // which LiterallyListed knows nothing of, and the two would disagree. "resume" stands beside
  // "résumé", so the accented entry stripped of its accents is right by way of the other one.
  const std::vector<std::string> entries = {
      "hello", "Paris", "McDonald", "iPhone", "caf\xc3\xa9", "Bogot\xc3\xa1", "\xc3\xa9" "cole",
      "\xc3\x85ngstr\xc3\xb6m", "stra\xc3\x9f" "e", "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
      "don't", "'twas", "resume", "r\xc3\xa9sum\xc3\xa9"};
  std::string text;
  for (const std::string& entry : entries) text += entry + "\n";
  const ProviderDictionary speller = DictionaryOver(text);
  for (const std::string& entry : entries) {
    // Lowers the first letter and leaves the rest: "McDonald" gives "mcDonald", which no entry
    // allows.
    const std::string first_small = Lower(entry.substr(0, 1)) + entry.substr(1);
    for (const std::string& word : {entry, Lower(entry), Upper(entry), FirstLetterRaised(entry),
                                    FirstLetterRaised(Lower(entry)), first_small, WithoutAccents(entry),
                                    Upper(WithoutAccents(entry))}) {
      // Fourteen entries in eight spellings make 112 comparisons. Many of the spellings are wrong,
      // so the look-up is tested for what it refuses as well as for what it finds.
      EXPECT_EQ(speller.Check(word), LiterallyListed(entries, word)) << word;
    }
  }
}

}  // namespace
}  // namespace quenvar
