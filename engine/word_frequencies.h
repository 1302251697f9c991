// How often each entry of the word list is used, for ranking suggestions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

class QuenvarClass;

/// A frequency file that cannot be used; the message says where and why.
class FrequencyFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One byte per dictionary entry: 20 * log10(count + 1) of the entry's use,
/// 0 when unknown. Empty (every entry 0) until read.
class WordFrequencies {
 public:
  /// Reads `file_name` for the entries of `dictionary`. Throws
  /// FrequencyFileError when the file cannot be read or is damaged.
  static WordFrequencies Read(const QuenvarClass& dictionary, const std::string& file_name);
  /// Reads frequency-file `text`: lines "entry<TAB>value" with value 1 to
  /// 255, lines starting with '#' and empty lines skipped, entries missing
  /// from `dictionary` passed over. Lines in list order read fastest; any
  /// order is right. Throws FrequencyFileError naming the first bad line.
  static WordFrequencies FromText(const QuenvarClass& dictionary, std::string_view text);

  /// The frequency byte of entry `index`; 0 for an entry beyond the table.
  [[nodiscard]] uint8_t Of(size_t index) const {
    return index < bytes_.size() ? bytes_[index] : 0;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace quenvar
