/*
 * Renders a finished EvaluationReport as text or as JSON without changing it. The text is a table
 * of counts, an optional table of failures and a closing summary line; the JSON holds the same
 * counts plus every skipped pair or line, where the text shows a few examples. Percentages are
 * shares of the pairs evaluated, not of those read. Whether report.ranked is set decides in both
 * formats if the ranked figures appear.
 */
#include "cli/evaluation_report_format.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "cli/ranking_format.h"
#include "cli/text_table.h"

namespace quenvar {
namespace {

// Enough examples of skipped pairs to see what went wrong, not a listing.
constexpr size_t kSkipExamples = 2;

std::string Percent(size_t part, size_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", PercentOf(part, whole));
  return text;
}

// Rounds to one decimal as a number, for JSON: 2 of 6 gives 333.33, rounded to 333, then 33.3.
// Without the test for 0 an empty run would divide 0 by 0 and yield NaN, which JSON cannot hold.
double PercentValue(size_t part, size_t whole) {
  return whole == 0 ? 0.0
                    : std::round(1000.0 * static_cast<double>(part) / static_cast<double>(whole)) / 10.0;
}

// These names go into the failures table and the JSON alike, so renaming one changes what JSON
// readers see. The switch has no default, which lets compilers point out an outcome added later;
// the final return covers values outside the enum.
const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kCorrect:
      return "correct";
    case Outcome::kUnchanged:
      return "unchanged";
    case Outcome::kWrong:
      return "wrong";
  }
  return "";
}

/// " (e.g. A, B, ...)" for the first few of `total` examples.
std::string Examples(const std::vector<std::string>& examples, size_t total) {
  if (examples.empty()) return "";
  std::string text = " (e.g.";
  for (size_t i = 0; i < examples.size(); ++i) text += (i == 0 ? " " : ", ") + examples[i];
  // The dots appear only when something was left out: 2 examples of 5 end in ", ...)", 2 of 2 in a
  // plain ")".
  return text + (total > examples.size() ? ", ...)" : ")");
}

std::string NotInWordListText(const std::vector<WordPair>& pairs) {
  std::vector<std::string> examples;
  for (size_t i = 0; i < pairs.size() && i < kSkipExamples; ++i) {
    examples.push_back(pairs[i].where.ToString() + " '" + pairs[i].correct + "'");
  }
  // The count is that of all such pairs, though at most kSkipExamples are quoted.
  return std::to_string(pairs.size()) + " correct word not in the word list" +
         Examples(examples, pairs.size());
}

std::string MalformedText(const std::vector<LineRef>& lines) {
  std::vector<std::string> examples;
  for (size_t i = 0; i < lines.size() && i < kSkipExamples; ++i) {
    examples.push_back(lines[i].ToString());
  }
  return std::to_string(lines.size()) + " malformed lines" + Examples(examples, lines.size());
}

/// The share, padded so that a column of them lines up: " 60.6%".
std::string PaddedPercent(size_t part, size_t whole) {
  const std::string text = Percent(part, whole);
  // Six is the width of "100.0%", so "60.6%" gets one blank and "0.0%" two. The comparison comes
  // first because the sizes are unsigned and a longer text would make the subtraction wrap around.
  return std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
}

std::string CountsText(const EvaluationReport& report) {
  const Tally& tally = report.tally;
  const size_t pairs = tally.Pairs();
  const size_t skipped = report.not_in_word_list.size() + report.malformed.size();
  // Goes on the unchanged row, where a misspelling that is itself an entry ends up, to tell the
  // reader that tuning will not lower that part. Left out when there are none.
  const std::string in_word_list =
      report.misspellings_in_word_list == 0
          ? ""
          : "  (" + std::to_string(report.misspellings_in_word_list) +
                " misspellings are entries themselves: no weights change them)";
  // `true` right-aligns a column, here the one with the counts.
  TextTable table({false, true, false});
  table.AddRow({"pairs read", std::to_string(report.pairs_read)});
  table.AddRow({"skipped", std::to_string(skipped), NotInWordListText(report.not_in_word_list)});
  // The empty cells put this under the word-list reason, so both parts of the skipped total stand
  // in one column. Both are printed even at 0.
  table.AddRow({"", "", MalformedText(report.malformed)});
  table.AddRow({"evaluated", std::to_string(pairs)});
  table.AddRow({"correct", std::to_string(tally.correct), PaddedPercent(tally.correct, pairs)});
  table.AddRow({"unchanged", std::to_string(tally.unchanged),
                PaddedPercent(tally.unchanged, pairs) + in_word_list});
  table.AddRow({"wrong", std::to_string(tally.wrong), PaddedPercent(tally.wrong, pairs)});
  table.AddRow({"top-1", std::to_string(tally.top1),
                PaddedPercent(tally.top1, pairs) + "  right word first among the suggestions"});
  table.AddRow({"top-3", std::to_string(tally.top3),
                PaddedPercent(tally.top3, pairs) + "  among the first 3"});
  table.AddRow({"top-5", std::to_string(tally.top5),
                PaddedPercent(tally.top5, pairs) + "  among the first 5"});
  // The ranked shares are divided by the plain tally's `pairs`; this holds because both tallies
  // are made from the same judged results.
  if (report.ranked) {
    const Tally& ranked = *report.ranked;
    table.AddRow({"ranked top-1", std::to_string(ranked.top1),
                  PaddedPercent(ranked.top1, pairs) + "  right word first once suggestions are ranked"});
    table.AddRow({"ranked top-3", std::to_string(ranked.top3),
                  PaddedPercent(ranked.top3, pairs) + "  among the first 3 ranked"});
    table.AddRow({"ranked top-5", std::to_string(ranked.top5),
                  PaddedPercent(ranked.top5, pairs) + "  among the first 5 ranked"});
  }
  char speed[96];
  // snprintf cuts the text at the buffer's size instead of writing past it. The seconds cover
  // recognition alone, not the ranking passes.
  std::snprintf(speed, sizeof speed, "%.0f words/s (%.3f s on %u %s)", report.WordsPerSecond(),
                report.seconds, report.jobs, report.jobs == 1 ? "thread" : "threads");
  table.AddRow({"speed", "", speed});
  return table.Format("");
}

std::string FailuresText(const std::vector<Failure>& failures) {
  // No heading either when nothing failed or when the limit was 0; the caller then joins the
  // counts and the summary with a single blank line.
  if (failures.empty()) return "";
  TextTable table({true, false, false, false, false});
  table.AddRow({"count", "misspelling", "correct", "result", "outcome"});
  for (const Failure& failure : failures) {
    table.AddRow({std::to_string(failure.count), failure.misspelling, failure.correct,
                  failure.result, OutcomeName(failure.outcome)});
  }
  return "\nMost frequent failures:\n" + table.Format("  ");
}

}  // namespace

// Takes a bare Tally and adds no newline, so a caller can append to the line, as FormatReportText
// does with the ranked shares.
std::string SummaryLine(const Tally& tally) {
  return std::to_string(tally.Pairs()) + " pairs: " + std::to_string(tally.correct) +
         " correct (" + Percent(tally.correct, tally.Pairs()) + "), " +
         std::to_string(tally.unchanged) + " unchanged, " + std::to_string(tally.wrong) +
         " wrong; top-1 " + Percent(tally.top1, tally.Pairs()) + ", top-3 " +
         Percent(tally.top3, tally.Pairs()) + ", top-5 " + Percent(tally.top5, tally.Pairs());
}

std::string FormatReportText(const EvaluationReport& report) {
  std::string summary = SummaryLine(report.tally);
  if (report.ranked) {
    const Tally& ranked = *report.ranked;
    summary += "; ranked top-1 " + Percent(ranked.top1, ranked.Pairs()) + ", top-3 " +
               Percent(ranked.top3, ranked.Pairs()) + ", top-5 " + Percent(ranked.top5, ranked.Pairs());
  }
  // The summary comes last and on one line, so the end of the output is enough to compare two
  // runs. The "\n" before it leaves a blank line after either table.
  return CountsText(report) + FailuresText(report.failures) + "\n" + summary + "\n";
}

std::string FormatReportJson(const EvaluationReport& report) {
  using Json = nlohmann::ordered_json;
  const Tally& tally = report.tally;
  // Made an array explicitly: a default-constructed value would print as null instead of [] when
  // nothing was skipped.
  Json skipped = Json::array();
  for (const WordPair& pair : report.not_in_word_list) {
    // nlohmann reads a braced list of two-element lists that each start with a string as an
    // object, so every entry must keep that shape.
    skipped.push_back({{"where", pair.where.ToString()},
                       {"reason", "correct word not in the word list"},
                       {"misspelling", pair.misspelling},
                       {"correct", pair.correct}});
  }
  for (const LineRef& line : report.malformed) {
    // Holds no misspelling or correct key, because such a line gave no pair; readers have to look
    // at the reason first.
    skipped.push_back({{"where", line.ToString()}, {"reason", "malformed line"}});
  }
  // Holds no more than the report's own list, which --failures has already cut, so the counts here
  // need not add up to unchanged plus wrong.
  Json failures = Json::array();
  for (const Failure& failure : report.failures) {
    failures.push_back({{"misspelling", failure.misspelling},
                        {"correct", failure.correct},
                        {"result", failure.result},
                        {"outcome", OutcomeName(failure.outcome)},
                        {"count", failure.count}});
  }
  const size_t pairs = tally.Pairs();
  // The ordered type prints keys in the order written here. The skipped counts are given per
  // reason as well, which spares readers from going through the array.
  Json json = {
      {"pairs_read", report.pairs_read},
      {"skipped_not_in_word_list", report.not_in_word_list.size()},
      {"skipped_malformed", report.malformed.size()},
      {"pairs", pairs},
      {"correct", tally.correct},
      {"unchanged", tally.unchanged},
      {"wrong", tally.wrong},
      {"correct_percent", PercentValue(tally.correct, pairs)},
      {"unchanged_percent", PercentValue(tally.unchanged, pairs)},
      {"wrong_percent", PercentValue(tally.wrong, pairs)},
      {"top1", tally.top1},
      {"top3", tally.top3},
      {"top5", tally.top5},
      {"top1_percent", PercentValue(tally.top1, pairs)},
      {"top3_percent", PercentValue(tally.top3, pairs)},
      {"top5_percent", PercentValue(tally.top5, pairs)},
      {"misspellings_in_word_list", report.misspellings_in_word_list},
      {"seconds", report.seconds},
      {"words_per_second", report.WordsPerSecond()},
      {"jobs", report.jobs},
      {"weights", WeightsJson(report.weights)},
      {"skipped", skipped},
      {"failures", failures},
  };
  // The two keys are absent, not null, when suggestions were not ranked. They are added after the
  // others and so print last.
  if (report.ranked) {
    const Tally& ranked = *report.ranked;
    json["ranked"] = {{"top1", ranked.top1},
                      {"top3", ranked.top3},
                      {"top5", ranked.top5},
                      {"top1_percent", PercentValue(ranked.top1, pairs)},
                      {"top3_percent", PercentValue(ranked.top3, pairs)},
                      {"top5_percent", PercentValue(ranked.top5, pairs)}};
    // Written with the ranked figures only, since these weights have no effect on the counts
    // above.
    json["ranking_weights"] = RankingWeightsJson(report.ranking);
  }
  return DumpJson(json);
}

}  // namespace quenvar
