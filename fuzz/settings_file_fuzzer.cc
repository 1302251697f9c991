// Settings-file text: the eleven weights are read, written back and read
// again. Reading never fails, the write succeeds, the second read gives the
// values written, every line that sets no weight (foreign sections, keys,
// comments) is still there byte for byte, and writing the same weights again
// changes nothing.
//
// Input: the text of the settings file.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text.h"
#include "fuzz/fuzz_support.h"
#include "settings/settings_file.h"
#include "testing/temp_dir.h"

namespace quenvar::fuzz {
namespace {

/// A weight set whose every value differs from the one in `weights`.
WeightSet Unlike(const WeightSet& weights) {
  WeightSet other;
  for (const WeightField& field : kWeightFields) {
    other.*field.member = ~(weights.*field.member);
  }
  return other;
}

/// True for a line that may set one of the eleven weights: its first word,
/// blanks aside, is a weight's name and an '=' follows.
bool MaySetAWeight(std::string_view line) {
  line = Trim(line);
  for (const WeightField& field : kWeightFields) {
    if (line.size() < field.name.size() || !SameText(line.substr(0, field.name.size()), field.name)) {
      continue;
    }
    if (Trim(line.substr(field.name.size())).starts_with('=')) return true;
  }
  return false;
}

/// The lines of `text`, cut at CR LF, LF and CR alone.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n' && (next == end || text[end] == '\r')) ++next;
    text.remove_prefix(next);
  }
  return lines;
}

/// Every line of `old_text` that cannot set a weight is in `new_text`, byte
/// for byte and in the same order.
void ExpectOtherLinesKept(std::string_view old_text, std::string_view new_text,
                          const std::string& context) {
  const std::vector<std::string_view> new_lines = Lines(new_text);
  size_t at = 0;
  for (std::string_view line : Lines(old_text)) {
    if (MaySetAWeight(line)) continue;
    while (at < new_lines.size() && new_lines[at] != line) ++at;
    if (at == new_lines.size()) Fail("line lost or moved: \"" + Escaped(line) + "\"", context);
    ++at;
  }
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  const std::string text(AsText(bytes));
  const std::filesystem::path path = ScratchFolder() / "QuenvarDemo.INI";
  WriteBytes(path, text);
  const SettingsFile file(path.string());
  const std::string context = "settings file \"" + Escaped(text) + "\"";

  const WeightSet read = file.ReadWeights(WeightSet{});
  for (const WeightField& field : kWeightFields) {
    ExpectEqual(std::string("ReadInteger of ") + std::string(field.name),
                std::to_string(read.*field.member),
                std::to_string(file.ReadInteger("Weights", field.name, WeightSet{}.*field.member)),
                context);
  }
  try {
    file.WriteWeights(read);
  } catch (const SettingsWriteError& error) {
    Fail(error.what(), context);
  }
  const std::string written = test_support::ReadText(path);
  const std::string written_context = context + "\nwritten \"" + Escaped(written) + "\"";

  ExpectEqual("weights read back", Describe(read), Describe(file.ReadWeights(Unlike(read))),
              written_context);
  ExpectOtherLinesKept(text, written, written_context);

  file.WriteWeights(read);
  ExpectEqual("second write", written, test_support::ReadText(path), written_context);
  return 0;
}

}  // namespace quenvar::fuzz
