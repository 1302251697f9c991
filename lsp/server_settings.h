// What a user can set, and reading it from the JSON every channel sends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/file_bytes.h"
#include "lsp/position_encoding.h"

namespace quenvar::lsp {

/// The project's settings file name, at the workspace root.
inline constexpr char kProjectSettingsName[] = ".quenvar.json";
/// A project's settings are a handful of short values.
inline constexpr FileKind kProjectSettingsFile{"project settings file", 4 * kMebibyte};

/// The server's settings, at their defaults.
struct ServerSettings {
  std::string word_list;     ///< empty: the usual places
  std::string weights_file;  ///< empty: the shipped tuned weights
  int severity = 3;          ///< 1 error, 2 warning, 3 information, 4 hint
  size_t min_word_length = 3;
  std::vector<std::string> ignore_patterns;  ///< regular expressions (RE2 syntax)
  bool comments_and_strings_only = false;
  std::vector<std::string> languages;  ///< languageIds to check; empty for all
  bool check_while_typing = true;      ///< false: only on open and save
  int suggestion_count = 5;
  /// Diagnostics for one unknown word in one document, at most; 0 for
  /// every occurrence. Five, as cspell's users know: the sixth report of
  /// the same word adds noise, not news.
  size_t max_repeats_per_word = 5;
  /// Vocabularies accepted in every document besides those its languageId
  /// chooses: names of files beside the word list, or paths.
  std::vector<std::string> vocabularies;
  /// How positions are counted for a client that offers no encoding.
  PositionEncoding position_encoding = PositionEncoding::kUtf16;

  bool operator==(const ServerSettings&) const = default;
};

/// `base` with every setting that `object` holds applied, under the JSON
/// names wordList, weights, severity ("error", "warning", "information",
/// "hint" or 1 to 4), minWordLength, ignorePatterns, commentsAndStringsOnly,
/// languages, checkOn ("change" or "save"), suggestionCount,
/// maxRepeatsPerWord, vocabularies and positionEncoding ("utf-16", "utf-8"
/// or "utf-32"). A value of
/// the wrong type is left out and described in `problems`; an object with a
/// "quenvar" member is read from that member.
ServerSettings ApplySettings(ServerSettings base, const nlohmann::json& object,
                             std::vector<std::string>& problems);

/// ApplySettings of a project's own settings file: a relative wordList or
/// weights in it names a file below the project's `root`.
ServerSettings ApplyProjectSettings(ServerSettings base, const nlohmann::json& object,
                                    const std::string& root, std::vector<std::string>& problems);

}  // namespace quenvar::lsp
