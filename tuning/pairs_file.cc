#include "tuning/pairs_file.h"

#include "engine/file_bytes.h"
#include "engine/text.h"
#include "engine/word_file.h"

namespace quenvar {

std::optional<WordPair> ParsePairLine(std::string_view line) {
  if (line.find('\0') != std::string_view::npos) return std::nullopt;
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view misspelling = Trim(line.substr(0, tab));
  const std::string_view correct = Trim(line.substr(tab + 1));
  if (misspelling.empty() || correct.empty()) return std::nullopt;
  return WordPair{std::string(misspelling), std::string(correct), {}};
}

PairsRead ReadPairFiles(const std::vector<std::string>& files) {
  PairsRead read;
  for (const std::string& file : files) {
    std::string text;
    try {
      // Named on the command line, so it may be a pipe: `<(grep ... pairs.tsv)`.
      text = ReadWholeFile(file, kPairsFile, NonRegular::kStream);
    } catch (const FileOpenError& error) {
      throw PairsFileError("cannot read pairs file " + file + error.ReasonSuffix());
    }
    size_t number = 0;
    // A NUL is no end here: what follows it would be lost without a word.
    ForEachLine(text, [&](std::string_view line) {
      const LineRef where{file, ++number};
      if (Trim(line).empty()) return;
      if (std::optional<WordPair> pair = ParsePairLine(line)) {
        pair->where = where;
        read.pairs.push_back(std::move(*pair));
      } else {
        read.malformed.push_back(where);
      }
    });
  }
  return read;
}

}  // namespace quenvar
