// The built module as Enchant loads it: opened with dlopen, driven only
// through its entry point and the callbacks it fills in.
#include <dlfcn.h>
#include <enchant-provider.h>
#include <glib.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "enchant/provider_dictionary.h"
#include "testing/shipped_list.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

using InitFunction = EnchantProvider* (*)();

/// The module, loaded once for all tests, as Enchant does.
void* Module() {
  // RTLD_NOW resolves all symbols at load, so a module with a missing one fails here and not at
  // some later call. The handle is kept in a static and never closed; a failed load stays null,
  // which SetUp reports.
  static void* module = ::dlopen(QUENVAR_ENCHANT_MODULE, RTLD_NOW | RTLD_LOCAL);
  return module;
}

// Takes over `list`: the strings are copied first, then the whole list is freed, so a caller must
// not touch it afterwards. A null list is fine as long as `count` is 0, since the loop reads
// `count` entries.
std::vector<std::string> Strings(char** list, size_t count) {
  std::vector<std::string> strings;
  for (size_t i = 0; i < count; ++i) strings.emplace_back(list[i]);
  EXPECT_TRUE(list == nullptr || list[count] == nullptr) << "the list must end in NULL";
  g_strfreev(list);  // as Enchant frees it
  return strings;
}

/// A provider over a configuration folder of the test's own, holding the
/// shipped word list and tuned settings as the user's files.
class EnchantProviderTest : public testing::Test {
 protected:
  // The folder, its files and ENCHANT_CONFIG_DIR are in place before any dictionary is asked for.
  // The provider looks for its files anew at each request, so a test may still swap the word list
  // until its first call of Dict().
  void SetUp() override {
    ASSERT_NE(Module(), nullptr) << ::dlerror();
    auto init = reinterpret_cast<InitFunction>(::dlsym(Module(), "init_enchant_provider"));
    ASSERT_NE(init, nullptr);
    fs::create_directory(config_.path() / "quenvar");
    UseWordList(test_support::ShippedWordListPath());
    fs::copy_file(test_support::TunedSettingsPath(), config_.path() / "quenvar" / "tuned.INI");
    ::setenv("ENCHANT_CONFIG_DIR", config_.path().c_str(), 1);
    provider_ = init();
    ASSERT_NE(provider_, nullptr);
  }
  // Runs even when an assertion in SetUp failed, hence the null checks. The dictionary goes first,
  // because it is disposed of through the provider.
  void TearDown() override {
    if (dict_ != nullptr) provider_->dispose_dict(provider_, dict_);
    if (provider_ != nullptr) provider_->dispose(provider_);
    ::unsetenv("ENCHANT_CONFIG_DIR");
  }

  void UseWordList(const fs::path& words) {
    const fs::path target = config_.path() / "quenvar" / "QuenvarWrds.txt";
    // Without an overwrite option copy_file fails on an existing target, so the old list is
    // removed first. In SetUp there is none yet, and remove then does nothing.
    fs::remove(target);
    fs::copy_file(words, target);
  }

  // Opened at first use and kept until TearDown. After a failed request the pointer stays null,
  // and the next call asks again.
  EnchantDict* Dict() {
    if (dict_ == nullptr) dict_ = provider_->request_dict(provider_, "en_US");
    return dict_;
  }
  int Check(std::string_view word) { return Dict()->check(Dict(), word.data(), word.size()); }
  std::vector<std::string> Suggest(std::string_view word) {
    // 99 is a marker the callback must overwrite with the real count; Strings would otherwise read
    // past the end of the list.
    size_t count = 99;
    char** list = Dict()->suggest(Dict(), word.data(), word.size(), &count);
    return Strings(list, count);
  }

  TempDir config_;
  EnchantProvider* provider_ = nullptr;
  EnchantDict* dict_ = nullptr;
};

TEST_F(EnchantProviderTest, TheModuleShowsItsEntryPointAndNothingElse) {
  EXPECT_NE(::dlsym(Module(), "init_enchant_provider"), nullptr);
  // Mangled C++ names from inside the module. Only init_enchant_provider is marked visible, so
  // looking these up must give null.
  for (const char* hidden : {"_ZN7quenvar12QuenvarClass9LoadWordsERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE",
                             "_ZN7quenvar7WeightsE"}) {
    EXPECT_EQ(::dlsym(Module(), hidden), nullptr) << hidden;
  }
}

TEST_F(EnchantProviderTest, OneAmericanEnglishDictionaryNamedQuenvar) {
  EXPECT_STREQ(provider_->identify(provider_), "quenvar");
  EXPECT_TRUE(g_utf8_validate(provider_->describe(provider_), -1, nullptr));
  size_t count = 99;
  char** tags = provider_->list_dicts(provider_, &count);
  EXPECT_EQ(Strings(tags, count), std::vector<std::string>{"en_US"});
  EXPECT_TRUE(provider_->dictionary_exists(provider_, "en_US"));
  // The tag is compared whole, so "en" and "en_GB" are refused just as "de_DE" is.
  for (const char* tag : {"en_GB", "en", "de_DE", ""}) {
    EXPECT_FALSE(provider_->dictionary_exists(provider_, tag)) << tag;
    EXPECT_EQ(provider_->request_dict(provider_, tag), nullptr) << tag;
  }
  EXPECT_EQ(provider_->request_dict(provider_, nullptr), nullptr);
  EXPECT_NE(Dict(), nullptr);
}

TEST_F(EnchantProviderTest, ChecksAndSuggestsWithTheShippedListAndTunedWeights) {
  const struct {
    const char* word;
    int check;
  } checks[] = {
      {"the", 0}, {"The", 0}, {"helo", 1}, {"don't", 0}, {"well-known", 0},
      {"recognitoin", 1}, {"Bogot\xc3\xa1", 0}, {"123", 0},
  };
  for (const auto& c : checks) EXPECT_EQ(Check(c.word), c.check) << c.word;

  const std::vector<std::string> helo = Suggest("helo");
  ASSERT_FALSE(helo.empty());
  EXPECT_EQ(helo.front(), "hello");
  EXPECT_LE(helo.size(), 10u);
  EXPECT_EQ(Suggest("recognitoin").front(), "recognition");
  EXPECT_TRUE(Suggest("the").empty()) << "the word itself is never suggested";
}

TEST_F(EnchantProviderTest, WordsHoldApostrophesHyphensAndDigits) {
  const std::string extra = Dict()->get_extra_word_characters(Dict());
  // In a regular expression's bracket a dash between two characters means a range; at the end it
  // stands for itself.
  EXPECT_EQ(extra, "0123456789'\u2019\u02bc-") << "a dash, if any, goes last";
  EXPECT_EQ(Check("isn\u2019t"), 0);
  // Wrong although "naive" is listed: accents count when checking. They are dropped only when
  // looking for suggestions, which puts "naive" first.
  EXPECT_EQ(Check("na\u00efve"), 1);
  EXPECT_EQ(Suggest("na\u00efve").front(), "naive");
}

TEST_F(EnchantProviderTest, DictionariesOnTheSameFilesShareOneWordList) {
  EnchantDict* second = provider_->request_dict(provider_, "en_US");
  ASSERT_NE(second, nullptr);
  const auto& words = [](EnchantDict* dict) { return &static_cast<ProviderDictionary*>(dict->user_data)->Words(); };
  // Compares addresses, so two equal lists loaded separately would fail.
  EXPECT_EQ(words(second), words(Dict()));
  Dict()->add_to_session(Dict(), "Qwzxy", 5);
  EXPECT_EQ(second->check(second, "Qwzxy", 5), 1) << "added words stay with their dictionary";
  provider_->dispose_dict(provider_, second);
  EXPECT_EQ(Check("hello"), 0) << "the list outlives a dictionary that goes";
}

TEST_F(EnchantProviderTest, AddedWordsAreCorrectAndExcludedOnesNoLonger) {
  EXPECT_EQ(Check("Quenvar"), 1);
  // Session and personal additions both end in Accept, which keeps the word in this dictionary's
  // memory.
  Dict()->add_to_session(Dict(), "Quenvar", 7);
  Dict()->add_to_personal(Dict(), "Enchantment-ish", 15);
  EXPECT_EQ(Check("Quenvar"), 0);
  EXPECT_EQ(Check("Enchantment-ish"), 0);
  Dict()->add_to_exclude(Dict(), "Quenvar", 7);
  EXPECT_EQ(Check("Quenvar"), 1);
}

TEST_F(EnchantProviderTest, HostileWordsNeitherCrashNorHangNorReturnBadText) {
  const std::string long_word(1 << 20, 'e');
  const std::string long_mixed = [] {
    std::string word;
    for (int i = 0; i < 100000; ++i) word += "ab-\xff";
    return word;
  }();
  // There are 100,000 parts but only two distinct ones. The first "wrold" is looked up for its
  // whole list, and later "wrold" and "helo" once each for their best, so three look-ups serve the
  // entire word.
  std::string many_wrong_parts;  // each part wrong: suggestions must not cost the square
  for (int i = 0; i < 100000; ++i) many_wrong_parts += i % 2 ? "helo-" : "wrold-";
  // The explicit lengths keep the NUL bytes, at which a string made from a plain char pointer
  // would end.
  const std::vector<std::string> words = {
      std::string("\0\0", 2), "\xff\xfe", "\xc3", "caf\xe9", std::string("he\0lo", 5),
      "\xe2\x80\x99", "'''", "-", long_word, long_mixed, many_wrong_parts,
  };
  for (const std::string& word : words) {
    SCOPED_TRACE(word.substr(0, 20));
    const auto start = std::chrono::steady_clock::now();
    const int check = Check(word);
    // For a word that is not empty, -1 would mean that the callback caught an exception.
    EXPECT_TRUE(check == 0 || check == 1);
    for (const std::string& suggestion : Suggest(word)) {
      EXPECT_TRUE(g_utf8_validate(suggestion.data(), -1, nullptr));
      EXPECT_NE(suggestion, word);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  // An empty word and a null one are refused before the dictionary is asked. Suggest sets the
  // count to 0 even then, so the 99 below must be gone.
  EXPECT_EQ(Dict()->check(Dict(), "", 0), -1);
  EXPECT_EQ(Dict()->check(Dict(), nullptr, 3), -1);
  size_t count = 99;
  EXPECT_EQ(Dict()->suggest(Dict(), nullptr, 3, &count), nullptr);
  EXPECT_EQ(count, 0u);
  char** without_count = Dict()->suggest(Dict(), "helo", 4, nullptr);
  EXPECT_NE(without_count, nullptr);
  g_strfreev(without_count);
}

TEST_F(EnchantProviderTest, SuggestionsThatAreNoUtf8AreLeftOut) {
  TempDir words;
  // Must come before Suggest, which opens the dictionary. The byte E9 followed by a line end is no
  // valid UTF-8, so that entry may be a candidate but is dropped when the list for Enchant is
  // built.
  UseWordList(words.WriteFile("words.txt", "hell\xe9\nhello\nhelp\n"));
  const std::vector<std::string> suggestions = Suggest("helo");
  EXPECT_EQ(suggestions, (std::vector<std::string>{"hello", "help"}));
}

TEST_F(EnchantProviderTest, WithoutAWordListThereIsNoDictionary) {
  // An installed list would stand in for the user's file removed below, and the dictionary would
  // exist after all.
  if (fs::exists(QUENVAR_INSTALLED_WORD_LIST)) GTEST_SKIP() << "an installed list exists";
  fs::remove(config_.path() / "quenvar" / "QuenvarWrds.txt");
  EXPECT_FALSE(provider_->dictionary_exists(provider_, "en_US"));
  size_t count = 99;
  EXPECT_EQ(provider_->list_dicts(provider_, &count), nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(Dict(), nullptr);
}

}  // namespace
}  // namespace quenvar
