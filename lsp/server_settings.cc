/*
 * Turns a JSON value into ServerSettings by walking a table of named readers, and keeps no state
 * between calls. ApplySettings first unwraps the object, then lets each reader overwrite its field
 * in a copy of `base`; a reader that refuses a value leaves the field as it was and one line goes
 * to `problems`. ApplyProjectSettings does the same and then joins the relative paths that came
 * from this object to the project's root. Channels are layered by passing one call's result as the
 * next call's `base`.
 */
#include "lsp/server_settings.h"

#include <filesystem>

#include <nlohmann/json.hpp>

namespace quenvar::lsp {
namespace {

using nlohmann::json;

constexpr int kMaxSuggestions = 50;
constexpr size_t kMaxMinWordLength = 1000;

std::optional<int> SeverityOf(const json& value) {
  if (value.is_number_integer()) {
    // Range-checked while still wide: 4294967297 narrowed to int first would commonly come out as
    // 1 and pass for an error.
    const auto number = value.get<long long>();
    if (number >= 1 && number <= 4) return static_cast<int>(number);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string name = value.get<std::string>();
  if (name == "error") return 1;
  if (name == "warning") return 2;
  if (name == "information" || name == "info") return 3;
  if (name == "hint") return 4;
  return std::nullopt;
}

// All or nothing: one item that is no string rejects the whole array. An empty array is a valid
// value and yields an empty list, which replaces the one in `base`.
std::optional<std::vector<std::string>> StringsOf(const json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<std::string> strings;
  for (const json& item : value) {
    if (!item.is_string()) return std::nullopt;
    strings.push_back(item.get<std::string>());
  }
  return strings;
}

/// One setting's reader: true when `value` had the right shape.
struct SettingReader {
  const char* name;
  // Must write to `settings` only when it returns true, since ApplySettings passes the very object
  // it will return. The lambdas capture nothing, which lets them convert to this plain function
  // pointer.
  bool (*apply)(const json& value, ServerSettings& settings);
};

constexpr SettingReader kReaders[] = {
    {"wordList", [](const json& v, ServerSettings& s) {
       if (!v.is_string()) return false;
       s.word_list = v.get<std::string>();
       return true;
     }},
    {"weights", [](const json& v, ServerSettings& s) {
       if (!v.is_string()) return false;
       s.weights_file = v.get<std::string>();
       return true;
     }},
    {"severity", [](const json& v, ServerSettings& s) {
       const auto severity = SeverityOf(v);
       if (severity) s.severity = *severity;
       return severity.has_value();
     }},
    {"minWordLength", [](const json& v, ServerSettings& s) {
       if (!v.is_number_integer() || v.get<long long>() < 1) return false;
       // The test for at least 1 comes before the cast, as a negative number would turn into a
       // huge size_t. Large values are lowered without a problem being reported: 5000 becomes
       // 1000.
       s.min_word_length = std::min(static_cast<size_t>(v.get<long long>()), kMaxMinWordLength);
       return true;
     }},
    {"ignorePatterns", [](const json& v, ServerSettings& s) {
       auto strings = StringsOf(v);
       if (strings) s.ignore_patterns = std::move(*strings);
       return strings.has_value();
     }},
    {"commentsAndStringsOnly", [](const json& v, ServerSettings& s) {
       if (!v.is_boolean()) return false;
       s.comments_and_strings_only = v.get<bool>();
       return true;
     }},
    {"languages", [](const json& v, ServerSettings& s) {
       auto strings = StringsOf(v);
       if (strings) s.languages = std::move(*strings);
       return strings.has_value();
     }},
    {"checkOn", [](const json& v, ServerSettings& s) {
       // Needs no type check: a JSON value that is no string differs from both names and is
       // refused here.
       if (v != "change" && v != "save") return false;
       s.check_while_typing = v == "change";
       return true;
     }},
    {"suggestionCount", [](const json& v, ServerSettings& s) {
       if (!v.is_number_integer() || v.get<long long>() < 0) return false;
       // The minimum is taken as long long, before narrowing, so 3000000000 gives 50 rather than
       // an overflowed int. Zero is accepted.
       s.suggestion_count = static_cast<int>(std::min<long long>(v.get<long long>(), kMaxSuggestions));
       return true;
     }},
    {"maxRepeatsPerWord", [](const json& v, ServerSettings& s) {
       if (!v.is_number_integer() || v.get<long long>() < 0) return false;
       s.max_repeats_per_word = static_cast<size_t>(v.get<long long>());
       return true;
     }},
    {"vocabularies", [](const json& v, ServerSettings& s) {
       auto strings = StringsOf(v);
       if (strings) s.vocabularies = std::move(*strings);
       return strings.has_value();
     }},
    {"positionEncoding", [](const json& v, ServerSettings& s) {
       // The type is tested first because get<std::string>() throws on any other type.
       const auto encoding = v.is_string() ? PositionEncodingNamed(v.get<std::string>()) : std::nullopt;
       if (encoding) s.position_encoding = *encoding;
       return encoding.has_value();
     }},
};

/// The object that holds the settings: `given`, or the member "quenvar" of
/// it, and so on down. Followed in a loop: a hostile file may nest it deep.
const json& SettingsObject(const json& given) {
  const json* object = &given;
  for (;;) {
    // A value that is no object is returned as it is, so the caller can tell {"quenvar": null},
    // which sets nothing, from {"quenvar": 5}, which is a problem.
    if (!object->is_object()) return *object;
    // Where the member exists its siblings are ignored: {"severity": 1, "quenvar": {"severity":
    // 2}} sets 2.
    const auto inner = object->find("quenvar");
    if (inner == object->end()) return *object;
    object = &*inner;
  }
}

}  // namespace

ServerSettings ApplySettings(ServerSettings base, const json& given, std::vector<std::string>& problems) {
  const json& object = SettingsObject(given);
  if (object.is_null()) return base;
  if (!object.is_object()) {
    problems.push_back("settings are no JSON object");
    return base;
  }
  // Driven by the table, not by the object, so members with unknown names are passed over without
  // a report. A null member counts as absent and keeps the value from `base`, not the default.
  for (const SettingReader& reader : kReaders) {
    const auto found = object.find(reader.name);
    if (found == object.end() || found->is_null()) continue;
    if (!reader.apply(*found, base)) problems.push_back(std::string("setting ") + reader.name + " has a bad value");
  }
  return base;
}

ServerSettings ApplyProjectSettings(ServerSettings base, const json& given, const std::string& root,
                                    std::vector<std::string>& problems) {
  ServerSettings settings = ApplySettings(std::move(base), given, problems);
  // Unwrapped a second time because the merged settings no longer show which values came from this
  // object and which from `base`.
  const json& object = SettingsObject(given);
  if (!object.is_object() || root.empty()) return settings;
  // The project's files are named from its own root, wherever the editor
  // started the server.
  const std::pair<const char*, std::string ServerSettings::*> paths[] = {
      {"wordList", &ServerSettings::word_list}, {"weights", &ServerSettings::weights_file}};
  for (const auto& [name, member] : paths) {
    const auto set = object.find(name);
    std::string& path = settings.*member;
    // Only a string set by this object is rewritten; a path inherited from `base` stays as it is.
    // An empty path must stay empty, since that selects the default file.
    if (set == object.end() || !set->is_string() || path.empty() || path.front() == '/') continue;
    // Purely textual, the disk is not consulted: root "/p" and "./words/a.txt" give
    // "/p/words/a.txt".
    path = (std::filesystem::path(root) / path).lexically_normal().string();
  }
  if (object.contains("vocabularies")) {
    for (std::string& vocabulary : settings.vocabularies) {
      // A name without a slash, such as "golang", is no path and stays bare. This test also
      // shields front() from an empty string, which holds no slash.
      if (vocabulary.find('/') == std::string::npos || vocabulary.front() == '/') continue;
      vocabulary = (std::filesystem::path(root) / vocabulary).lexically_normal().string();
    }
  }
  return settings;
}

}  // namespace quenvar::lsp
