#include "engine/word_frequencies.h"

#include <charconv>
#include <optional>

#include "engine/file_bytes.h"
#include "engine/quenvar.h"
#include "engine/text.h"
#include "engine/word_file.h"

namespace quenvar {
namespace {

/// The value of "entry<TAB>value", or 0 when it is not a number 1 to 255.
uint8_t ParseValue(std::string_view digits) {
  unsigned value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc() || stop != end || value < 1 || value > 255) return 0;
  return static_cast<uint8_t>(value);
}

/// Finds entries in a file that follows list order by walking the list
/// alongside it, and falls back to the exact look-up for a line out of order.
class EntryWalker {
 public:
  explicit EntryWalker(const QuenvarClass& dictionary) : dictionary_(dictionary) {}

  std::optional<size_t> Find(std::string_view word) {
    const size_t count = dictionary_.WordCount();
    while (next_ < count) {
      // The file spells entries as the list does: most lines match at once.
      const std::string_view entry = dictionary_.Word(next_);
      if (entry == word) return next_;
      const int order = CompareText(entry, word);
      if (order == 0) return next_;
      if (order > 0) break;
      ++next_;
    }
    return dictionary_.IndexOf(word);
  }

 private:
  const QuenvarClass& dictionary_;
  size_t next_ = 0;
};

}  // namespace

WordFrequencies WordFrequencies::Read(const QuenvarClass& dictionary,
                                      const std::string& file_name) {
  std::string text;
  try {
    text = ReadWholeFile(file_name, kFrequencyFile);
  } catch (const FileOpenError& error) {
    throw FrequencyFileError(error.what());
  }
  try {
    return FromText(dictionary, text);
  } catch (const FrequencyFileError& error) {
    throw FrequencyFileError(file_name + ": " + error.what());
  }
}

WordFrequencies WordFrequencies::FromText(const QuenvarClass& dictionary, std::string_view text) {
  WordFrequencies frequencies;
  frequencies.bytes_.assign(dictionary.WordCount(), 0);
  EntryWalker walker(dictionary);
  size_t line_number = 0;
  ForEachWordFileLine(text, [&](std::string_view line) {
    ++line_number;
    if (line.empty() || line.front() == '#') return;
    const size_t tab = line.rfind('\t');
    const uint8_t value = tab == std::string_view::npos ? 0 : ParseValue(line.substr(tab + 1));
    if (value == 0 || tab == 0) {
      throw FrequencyFileError("line " + std::to_string(line_number) +
                               " is not an entry, a tab and a number from 1 to 255");
    }
    if (const auto index = walker.Find(line.substr(0, tab))) frequencies.bytes_[*index] = value;
  });
  if (text.find('\0') != std::string_view::npos) {
    throw FrequencyFileError("the file holds a NUL byte");
  }
  return frequencies;
}

}  // namespace quenvar
