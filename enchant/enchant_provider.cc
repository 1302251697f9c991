// The Enchant provider "quenvar": the C entry point Enchant looks for in its
// module folder, and the provider and dictionary callbacks over a ProviderDictionary.
// No exception may cross into the C caller: every callback catches them and
// answers as Enchant expects of a failure.
#include <enchant-provider.h>
#include <glib.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enchant/provider_dictionary.h"
#include "enchant/speller_files.h"
#include "speller/shipped_files.h"
#include "speller/vocabularies.h"

namespace quenvar {
namespace {

constexpr char kTag[] = "en_US";  // the shipped list is American English

std::string_view WordOf(const char* word, size_t length) {
  return word == nullptr ? std::string_view() : std::string_view(word, length);
}

ProviderDictionary& DictionaryOf(EnchantDict* dict) { return *static_cast<ProviderDictionary*>(dict->user_data); }

/// The user's own files: a "quenvar" folder in Enchant's configuration
/// folder ($ENCHANT_CONFIG_DIR, else ~/.config/enchant).
std::string UserFolder() {
  char* config = enchant_get_user_config_dir();
  if (config == nullptr) return {};
  std::string folder = std::string(config) + "/quenvar";
  g_free(config);
  return folder;
}

SpellerFiles Files() {
  SpellerFiles files = FindSpellerFiles(UserFolder(), InstalledDataFolder());
  files.user_vocabularies = UserVocabularyFolder();
  return files;
}

bool HasWordList() { return g_file_test(Files().words.c_str(), G_FILE_TEST_IS_REGULAR); }

int Check(EnchantDict* dict, const char* word, size_t length) {
  if (word == nullptr || length == 0) return -1;
  try {
    return DictionaryOf(dict).Check(WordOf(word, length)) ? 0 : 1;
  } catch (...) {
    return -1;
  }
}

/// A NULL-terminated list that Enchant frees with g_strfreev. Suggestions
/// that are no valid UTF-8 (a user's word list may hold any bytes) are left
/// out, since Enchant hands UTF-8 on to its callers.
char** StringList(const std::vector<std::string>& strings, size_t* count) {
  std::vector<const std::string*> valid;
  for (const std::string& text : strings) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
      valid.push_back(&text);
    }
  }
  if (count != nullptr) *count = valid.size();
  if (valid.empty()) return nullptr;
  char** list = g_new0(char*, valid.size() + 1);
  for (size_t i = 0; i < valid.size(); ++i) {
    list[i] = g_strndup(valid[i]->data(), valid[i]->size());
  }
  return list;
}

char** Suggest(EnchantDict* dict, const char* word, size_t length, size_t* count) {
  if (count != nullptr) *count = 0;
  if (word == nullptr || length == 0) return nullptr;
  try {
    return StringList(DictionaryOf(dict).Suggest(WordOf(word, length)), count);
  } catch (...) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
}

void Accept(EnchantDict* dict, const char* word, size_t length) {
  if (word == nullptr || length == 0) return;
  try {
    DictionaryOf(dict).Accept(WordOf(word, length));
  } catch (...) {
    // Out of memory: the word stays unknown.
  }
}

void Exclude(EnchantDict* dict, const char* word, size_t length) {
  if (word == nullptr || length == 0) return;
  try {
    DictionaryOf(dict).Forget(WordOf(word, length));
  } catch (...) {
    // Out of memory: the word stays as it was.
  }
}

/// Characters besides letters that words hold: Enchant's clients (Emacs's
/// ispell, for one) cut words at every other character, and the checks
/// judge apostrophes, hyphenated words and words with digits whole.
const char* ExtraWordCharacters(EnchantDict*) { return "0123456789'\u2019\u02bc-"; }

void SetError(EnchantProvider* provider, const char* message) {
  // Enchant keeps errors per broker; one that is not UTF-8 is refused.
  if (provider->owner != nullptr && g_utf8_validate(message, -1, nullptr)) {
    enchant_provider_set_error(provider, message);
  }
}

EnchantDict* RequestDict(EnchantProvider* provider, const char* tag) {
  if (tag == nullptr || std::string_view(tag) != kTag) return nullptr;
  try {
    auto dictionary = std::make_unique<ProviderDictionary>(OpenDictionary(Files()));
    auto dict = std::make_unique<EnchantDict>();
    dict->check = Check;
    dict->suggest = Suggest;
    dict->add_to_personal = Accept;
    dict->add_to_session = Accept;
    dict->add_to_exclude = Exclude;
    dict->get_extra_word_characters = ExtraWordCharacters;
    dict->user_data = dictionary.release();  // DisposeDict takes it back
    return dict.release();
  } catch (const std::exception& error) {
    SetError(provider, error.what());
  } catch (...) {
    SetError(provider, "the quenvar dictionary could not be loaded");
  }
  return nullptr;
}

void DisposeDict(EnchantProvider*, EnchantDict* dict) {
  if (dict == nullptr) return;
  std::unique_ptr<ProviderDictionary> dictionary(static_cast<ProviderDictionary*>(dict->user_data));
  std::unique_ptr<EnchantDict> owned(dict);
}

int DictionaryExists(EnchantProvider*, const char* tag) {
  try {
    return tag != nullptr && std::string_view(tag) == kTag && HasWordList();
  } catch (...) {
    return 0;
  }
}

char** ListDicts(EnchantProvider*, size_t* count) {
  try {
    return StringList(HasWordList() ? std::vector<std::string>{kTag}
                                    : std::vector<std::string>{},
                      count);
  } catch (...) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
}

const char* Identify(EnchantProvider*) { return "quenvar"; }

const char* Describe(EnchantProvider*) { return "Quenvar approximate word recognition"; }

void Dispose(EnchantProvider* provider) { std::unique_ptr<EnchantProvider> owned(provider); }

}  // namespace
}  // namespace quenvar

/// The entry point Enchant calls when it loads the module.
extern "C" __attribute__((visibility("default"))) EnchantProvider* init_enchant_provider() {
  try {
    auto provider = std::make_unique<EnchantProvider>();
    provider->dispose = quenvar::Dispose;
    provider->request_dict = quenvar::RequestDict;
    provider->dispose_dict = quenvar::DisposeDict;
    provider->dictionary_exists = quenvar::DictionaryExists;
    provider->identify = quenvar::Identify;
    provider->describe = quenvar::Describe;
    provider->list_dicts = quenvar::ListDicts;
    return provider.release();  // Dispose takes it back
  } catch (...) {
    return nullptr;
  }
}
