#include "engine/edit_distance.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/text.h"

namespace quenvar {

uint32_t EditDistance(std::string_view a, std::string_view b, uint32_t limit) {
  limit = std::min(limit, kMostEdits);
  if (a.size() < b.size()) std::swap(a, b);
  // Lengths that differ by the limit or more need at least that many edits.
  if (a.size() - b.size() >= limit) return limit;
  const size_t n = a.size();
  const size_t m = b.size();
  // Three rows of the usual table: the row being filled and the two above
  // it, which a swap reaches back to. Only cells within `limit` of the
  // diagonal can stay under the limit, so each row fills that band and
  // marks the cell on either side of it as `limit`, which is all the next
  // two rows read of it: a pair of huge words costs work in proportion to
  // their length, not to its square.
  // Words of everyday length keep their rows on the stack: the ranking asks
  // for twenty distances a word, and allocating would cost more than them.
  constexpr size_t kStackRow = 64;
  std::array<uint32_t, 3 * kStackRow> stack_rows;
  std::vector<uint32_t> heap_rows;
  std::span<uint32_t> rows(stack_rows);
  if (m + 1 > kStackRow) {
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
      const bool same = UpCase(a[i - 1]) == UpCase(b[j - 1]);
      uint32_t best = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && UpCase(a[i - 1]) == UpCase(b[j - 2]) &&
          UpCase(a[i - 2]) == UpCase(b[j - 1])) {
        best = std::min(best, before_last[j - 2] + 1);
      }
      row[j] = std::min(best, limit);
    }
    std::swap(before_last, last);  // spans: swaps the views, not the cells
    std::swap(last, row);
  }
  return std::min(last[m], limit);
}

}  // namespace quenvar
