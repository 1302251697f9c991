#include "engine/sorted_entries.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>

#include "engine/side_by_side.h"
#include "engine/text.h"
#include "engine/word_file.h"

namespace quenvar {
namespace {

/// A line of the word file by its place in the text. The first
/// kKeyPrefixLength bytes of its key (upper-cased, big-endian) settle most
/// comparisons at once; lines hold no NUL, so the zero padding of a short
/// key sorts it before every longer key it begins.
struct SortLine {
  uint64_t prefix;
  size_t offset;
  size_t length;
};

constexpr size_t kKeyPrefixLength = sizeof(SortLine::prefix);

uint64_t KeyPrefix(std::string_view line) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < kKeyPrefixLength; ++i) {
    const char byte = i < line.size() ? UpCase(line[i]) : '\0';
    prefix = prefix << CHAR_BIT | static_cast<uint8_t>(byte);
  }
  return prefix;
}

/// Sorts `lines` with `before`, which orders by prefix first: the lines
/// are split at a sampled prefix into two parts that are sorted side by side
/// and need no merging.
template <class Before>
void SortOnTwoCores(BigVector<SortLine>& lines, Before before) {
  constexpr size_t kSamples = 63;
  if (lines.size() < 4 * kSamples) {
    std::sort(lines.begin(), lines.end(), before);
    return;
  }
  std::array<uint64_t, kSamples> samples;
  for (size_t i = 0; i < kSamples; ++i) samples[i] = lines[i * lines.size() / kSamples].prefix;
  std::nth_element(samples.begin(), samples.begin() + kSamples / 2, samples.end());
  const uint64_t pivot = samples[kSamples / 2];
  const auto middle = std::partition(lines.begin(), lines.end(),
                                     [&](const SortLine& line) { return line.prefix < pivot; });
  RunSideBySide([&] { std::sort(lines.begin(), middle, before); },
                [&] { std::sort(middle, lines.end(), before); });
}

/// The lines of a word file in the order they come, each equal spelling
/// once, provided they come in list order; none otherwise. A file kept in
/// list order, as the shipped one is, needs no sorting at all.
std::optional<BigVector<std::string_view>> LinesInListOrder(std::string_view text,
                                                            size_t line_bound) {
  BigVector<std::string_view> unique;
  unique.reserve(line_bound);
  bool in_order = true;
  ForEachWordFileLine(text, [&](std::string_view line) {
    if (!in_order) return;
    const int order = unique.empty() ? -1 : CompareText(unique.back(), line);
    if (order < 0) unique.push_back(line);
    in_order = order <= 0;  // an equal spelling later in the file is dropped
  });
  if (!in_order) return std::nullopt;
  return unique;
}

}  // namespace

BigVector<std::string_view> SortedUniqueLines(std::string_view text) {
  // Room for every line at once: growing would map fresh memory each time.
  const size_t line_bound = std::count(text.begin(), text.end(), '\n') +
                            std::count(text.begin(), text.end(), '\r') + 1;
  if (auto lines = LinesInListOrder(text, line_bound)) return std::move(*lines);
  BigVector<SortLine> lines;
  lines.reserve(line_bound);
  ForEachWordFileLine(text, [&](std::string_view line) {
    lines.push_back({KeyPrefix(line), static_cast<size_t>(line.data() - text.data()), line.size()});
  });
  auto view = [&](const SortLine& line) { return text.substr(line.offset, line.length); };
  SortOnTwoCores(lines, [&](const SortLine& a, const SortLine& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int order = CompareText(view(a), view(b));
    return order != 0 ? order < 0 : a.offset < b.offset;
  });
  BigVector<std::string_view> unique;
  unique.reserve(lines.size());
  for (const SortLine& line : lines) {
    if (!unique.empty() && SameText(unique.back(), view(line))) continue;
    unique.push_back(view(line));
  }
  return unique;
}


}  // namespace quenvar
