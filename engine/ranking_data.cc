/*
 * Reads the two files that steer ranking, each in its own try block: one that fails leaves its
 * default in place and adds a warning, and the other still counts. Exceptions of types not caught
 * here reach the caller.
 */
#include "engine/ranking_data.h"

#include "engine/file_bytes.h"

namespace quenvar {

RankingData ReadRankingData(const QuenvarClass& dictionary, const std::string& frequency_file,
                            const std::string& never_suggest_file,
                            std::vector<std::string>& warnings) {
  RankingData data;
  try {
    data.frequencies = WordFrequencies::Read(dictionary, frequency_file);
  } catch (const FrequencyFileError& error) {
    warnings.push_back(std::string(error.what()) + ": suggestions ranked without frequencies");
  }
  try {
    data.never_suggest = NeverSuggestList::Read(dictionary, never_suggest_file);
  } catch (const FileOpenError& error) {
    warnings.push_back(std::string(error.what()) + ": every entry may be suggested");
  }
  return data;
}

}  // namespace quenvar
