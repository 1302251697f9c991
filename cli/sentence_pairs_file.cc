/*
 * Reads two files into sentence pairs matched by position. The right file is split into lines of
 * words; the typed file goes through the JSON reader or the same splitter, chosen by its first
 * character that is not blank. Both give the same nested vectors, so the checks after them are
 * shared: a different number of sentences is an error, while a different number of words drops
 * only that pair.
 */
#include "cli/sentence_pairs_file.h"

#include <nlohmann/json.hpp>

#include "cli/cli_error.h"
#include "engine/file_bytes.h"
#include "engine/split_words.h"
#include "tuning/pairs_file.h"

namespace quenvar {
namespace {

std::string ReadText(const std::string& file) {
  try {
    return ReadWholeFile(file, kPairsFile, NonRegular::kStream);  // named by the user: may be a pipe
  } catch (const FileOpenError& error) {
    throw CliError::File(error.what());
  }
}

/// The words of each line of `text`; a last line without LF counts.
std::vector<std::vector<std::string>> WordsOfLines(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  while (!text.empty()) {
    // Without a newline, find gives npos, which min turns into the text's length. "a\n\nb" gives
    // three entries, the middle one empty, so a blank line still holds its position against the
    // other file.
    const size_t end = std::min(text.find('\n'), text.size());
    std::vector<std::string>& words = lines.emplace_back();
    ForEachWord(text.substr(0, end), [&](std::string_view word) { words.emplace_back(word); });
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::vector<std::vector<std::string>> WordsOfJson(const std::string& text, const std::string& file) {
  try {
    // Bad syntax throws in parse and a wrong shape, such as [[1], [2]], throws in get; the one
    // handler covers both.
    return nlohmann::json::parse(text).get<std::vector<std::vector<std::string>>>();
  } catch (const nlohmann::json::exception&) {
    throw CliError::File(file + ": not a JSON list of sentences, each a list of words");
  }
}

}  // namespace

SentencePairsRead ReadSentencePairs(const std::string& right_file, const std::string& typed_file) {
  const std::vector<std::vector<std::string>> right = WordsOfLines(ReadText(right_file));
  const std::string typed_text = ReadText(typed_file);
  // A file of blanks alone gives npos and is read as lines; the test for npos must precede the
  // indexing.
  const size_t first = typed_text.find_first_not_of(" \t\r\n");
  const std::vector<std::vector<std::string>> typed = first != std::string::npos && typed_text[first] == '['
                                                          ? WordsOfJson(typed_text, typed_file)
                                                          : WordsOfLines(typed_text);
  if (typed.size() != right.size()) {
    throw CliError::File(typed_file + " holds " + std::to_string(typed.size()) + " sentences and " +
                         right_file + " " + std::to_string(right.size()));
  }
  SentencePairsRead read;
  for (size_t i = 0; i < right.size(); ++i) {
    if (typed[i].size() != right[i].size()) {
      ++read.unpaired;
      continue;
    }
    read.pairs.push_back({typed[i], right[i]});
  }
  return read;
}

}  // namespace quenvar
