#include "engine/edit_distance.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/text.h"

namespace quenvar {

namespace {

/// `text` with a to z raised, in `buffer` when it fits, else in `spill`.
std::string_view Capitals(std::string_view text, std::span<char> buffer, std::string& spill) {
  char* out = buffer.data();
  if (text.size() > buffer.size()) {
    spill.resize(text.size());
    out = spill.data();
  }
  for (size_t i = 0; i < text.size(); ++i) out[i] = UpCase(text[i]);
  return {out, text.size()};
}

}  // namespace

uint32_t EditDistance(std::string_view a_text, std::string_view b_text, uint32_t limit) {
  limit = std::min(limit, kMostEdits);
  if (a_text.size() < b_text.size()) std::swap(a_text, b_text);
  // Lengths that differ by the limit or more need at least that many edits.
  if (a_text.size() - b_text.size() >= limit) return limit;
  // Words of everyday length keep their capitals and rows on the stack: the
  // ranking asks for twenty distances a word, and allocating, or raising
  // letters cell by cell, would cost more than the table itself.
  constexpr size_t kOnStack = 64;
  std::array<char, kOnStack> a_buffer;
  std::array<char, kOnStack> b_buffer;
  std::string a_spill;
  std::string b_spill;
  const std::string_view a = Capitals(a_text, a_buffer, a_spill);
  const std::string_view b = Capitals(b_text, b_buffer, b_spill);
  const size_t n = a.size();
  const size_t m = b.size();
  // Three rows of the usual table: the row being filled and the two above
  // it, which a swap reaches back to. Only cells within `limit` of the
  // diagonal can stay under the limit, so each row fills that band and
  // marks the cell on either side of it as `limit`, which is all the next
  // two rows read of it: a pair of huge words costs work in proportion to
  // their length, not to its square.
  std::array<uint32_t, 3 * kOnStack> stack_rows;
  std::vector<uint32_t> heap_rows;
  std::span<uint32_t> rows(stack_rows);
  if (m + 1 > kOnStack) {
    heap_rows.resize(3 * (m + 1));
    rows = heap_rows;
  }
  std::span<uint32_t> before_last = rows.subspan(0, m + 1);
  std::span<uint32_t> last = rows.subspan(m + 1, m + 1);
  std::span<uint32_t> row = rows.subspan(2 * (m + 1), m + 1);
  std::fill(rows.begin(), rows.begin() + 3 * (m + 1), limit);
  for (size_t j = 0; j <= std::min<size_t>(m, limit); ++j) last[j] = static_cast<uint32_t>(j);
  for (size_t i = 1; i <= n; ++i) {
    const size_t from = i > limit ? i - limit : 1;
    const size_t to = std::min(m, i + limit);
    row[from - 1] = from == 1 ? static_cast<uint32_t>(std::min<size_t>(i, limit)) : limit;
    if (to < m) row[to + 1] = limit;
    for (size_t j = from; j <= to; ++j) {
      uint32_t best = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        best = std::min(best, before_last[j - 2] + 1);
      }
      row[j] = std::min(best, limit);
    }
    std::swap(before_last, last);  // spans: swaps the views, not the cells
    std::swap(last, row);
  }
  return std::min(last[m], limit);
}

EditDistanceFrom::EditDistanceFrom(std::string_view word) : word_(word) {
  if (word.size() > 64) return;
  for (size_t i = 0; i < word.size(); ++i) {
    places_[static_cast<unsigned char>(UpCase(word[i]))] |= uint64_t{1} << i;
  }
}

uint32_t EditDistanceFrom::To(std::string_view other, uint32_t limit) const {
  limit = std::min(limit, kMostEdits);
  const size_t m = word_.size();
  if (m == 0 || m > 64) return EditDistance(word_, other, limit);
  // One column of the table per byte of `other`, kept as the bits of the
  // differences between neighbouring cells; TR marks where a swap of the
  // two bytes just read matches the word.
  const uint64_t last_row = uint64_t{1} << (m - 1);
  uint64_t vp = ~uint64_t{0};
  uint64_t vn = 0;
  uint64_t d0 = 0;
  uint64_t previous_match = 0;
  uint64_t distance = m;
  for (const char c : other) {
    const uint64_t match = places_[static_cast<unsigned char>(UpCase(c))];
    const uint64_t swapped = ((~d0 & match) << 1) & previous_match;
    d0 = ((((match & vp) + vp) ^ vp) | match | vn) | swapped;
    uint64_t hp = vn | ~(d0 | vp);
    uint64_t hn = d0 & vp;
    distance += (hp & last_row) != 0;
    distance -= (hn & last_row) != 0;
    hp = (hp << 1) | 1;
    hn <<= 1;
    vp = hn | ~(d0 | hp);
    vn = hp & d0;
    previous_match = match;
  }
  return static_cast<uint32_t>(std::min<uint64_t>(distance, limit));
}

}  // namespace quenvar
