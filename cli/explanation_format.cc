/*
 * Turns a WordExplanation into an indented text block or a JSON object. Both forms take their
 * candidates from ShownCandidates, which yields indices into explanation.candidates, so a row can
 * carry its place in scoring order even when sorted by score. The outcome is read from the
 * explanation and not decided again. The weights passed in must be those the explanation was made
 * with, since MinLengthRatio and MinimumScore are printed from them beside its results.
 */
#include "cli/explanation_format.h"

#include <algorithm>
#include <numeric>

#include "cli/json_output.h"
#include "cli/text_table.h"
#include "engine/text.h"

namespace quenvar {
namespace {

/// The word as passed in, quoted when blanks at its ends would not show.
std::string Shown(const std::string& word) {
  // The empty word is quoted too, so that its line does not seem cut off. A word such as " helo"
  // trims from 5 characters to 4, and the difference is what brings the quotes.
  return !word.empty() && Trim(word).size() == word.size() ? word : "\"" + word + "\"";
}

// A char of 0 stands for no letter; printed as it is, it would put a null byte into the text.
std::string Letter(char letter) { return letter != 0 ? std::string(1, letter) : "none"; }

std::string PreparedLine(const WordExplanation& explanation) {
  if (explanation.prepared.empty()) return "  prepared: empty after upper-casing and trimming\n";
  const PreparedWord prepared = PreparedWord::From(explanation.prepared);
  return "  prepared: " + explanation.prepared + " (first letter " +
         Letter(prepared.FirstLetter()) + ", last letter " + Letter(prepared.LastLetter()) + ", " +
         std::to_string(prepared.profile.LetterTotal) + " letters)\n";
}

std::string CandidateTable(const WordExplanation& explanation, const std::vector<size_t>& shown) {
  // One flag per column: true right-aligns the numbers, false leaves the candidate and the closing
  // mark at the left. Each row below fills the same nine cells.
  TextTable table({true, false, true, true, true, true, true, true, false});
  table.AddRow({"#", "candidate", "first", "last", "length", "letters", "positions", "total", ""});
  for (const size_t i : shown) {
    const ExplainedCandidate& candidate = explanation.candidates[i];
    const ScoreTerms& terms = candidate.terms;
    // An empty chosen equals no index, so no row is marked when nothing was chosen. The + 1 makes
    // places count from 1.
    table.AddRow({std::to_string(i + 1), candidate.text, std::to_string(terms.first_letter),
                  std::to_string(terms.last_letter), std::to_string(terms.length),
                  std::to_string(terms.letters), std::to_string(terms.positions),
                  std::to_string(terms.Total()), explanation.chosen == i ? "<- chosen" : ""});
  }
  return table.Format("    ");
}

std::string CandidatesHeading(const WordExplanation& explanation, const WeightSet& weights,
                              size_t shown) {
  const size_t count = explanation.candidates.size();
  const std::string ratio = "MinLengthRatio " + std::to_string(weights.MinLengthRatio);
  if (count == 0) return "  no candidates: no entry of the word's letter lists passes " + ratio + "\n";
  std::string heading = "  " + std::to_string(count) + (count == 1 ? " candidate" : " candidates") +
                        " passing " + ratio;
  heading += shown < count ? ", the " + std::to_string(shown) + " best shown:\n"
                           : ", in scoring order:\n";
  return heading;
}

std::string ChoiceLine(const WordExplanation& explanation, const WeightSet& weights) {
  if (explanation.candidates.empty()) return "";
  const std::string minimum = "MinimumScore " + std::to_string(weights.MinimumScore);
  // Has to come before the next statement, which dereferences chosen.
  if (!explanation.chosen) return "  chosen: none, no candidate scores above -1\n";
  const std::string best = "  chosen: " + explanation.candidates[*explanation.chosen].text +
                           " with " + std::to_string(explanation.best_score);
  // The verdict comes from accepted and is not compared again: 70 with a MinimumScore of 35 reads
  // ">=", 30 with 100 reads "<".
  return best + (explanation.accepted ? " >= " + minimum + ": accepted\n"
                                      : " < " + minimum + ": not accepted\n");
}

std::string ResultLine(const WordExplanation& explanation) {
  if (explanation.prepared.empty()) return "  result: the empty string\n";
  // Past this line are the words whose best candidate fell short and those for which none was
  // chosen.
  if (explanation.exact || explanation.accepted) return "  result: " + explanation.result + "\n";
  return "  result: " + explanation.result + " (the word as passed in)\n";
}

// Writes the same keys for every word, so a reader need not test for their presence: chosen and
// exact are null when there is none. candidate_count covers all candidates, even those that top
// leaves out of the array.
nlohmann::ordered_json ExplanationJson(const WordExplanation& explanation,
                                       const WeightSet& weights, std::optional<size_t> top) {
  using Json = nlohmann::ordered_json;
  Json candidates = Json::array();
  for (const size_t i : ShownCandidates(explanation, top)) {
    const ExplainedCandidate& candidate = explanation.candidates[i];
    candidates.push_back({{"position", i + 1},
                          {"entry", candidate.text},
                          {"first_letter", candidate.terms.first_letter},
                          {"last_letter", candidate.terms.last_letter},
                          {"length", candidate.terms.length},
                          {"letters", candidate.terms.letters},
                          {"positions", candidate.terms.positions},
                          {"total", candidate.terms.Total()}});
  }
  const Json chosen = explanation.chosen ? Json(explanation.candidates[*explanation.chosen].text)
                                         : Json(nullptr);
  const Json exact = explanation.exact ? Json(explanation.result) : Json(nullptr);
  return {{"word", explanation.word},
          {"prepared", explanation.prepared},
          {"exact", exact},
          {"candidate_count", explanation.candidates.size()},
          {"candidates", candidates},
          {"chosen", chosen},
          {"best_score", explanation.best_score},
          {"minimum_score", weights.MinimumScore},
          {"accepted", explanation.accepted},
          {"result", explanation.result}};
}

}  // namespace

std::vector<size_t> ShownCandidates(const WordExplanation& explanation, std::optional<size_t> top) {
  std::vector<size_t> shown(explanation.candidates.size());
  std::iota(shown.begin(), shown.end(), size_t{0});
  if (!top) return shown;
  // The stable sort keeps scoring order among equal totals: 30, 70, 70 gives the indices 1, 2, 0,
  // and a top of 2 keeps 1 and 2.
  std::stable_sort(shown.begin(), shown.end(), [&](size_t a, size_t b) {
    return explanation.candidates[a].terms.Total() > explanation.candidates[b].terms.Total();
  });
  // Without the min, resize could grow the vector: a top of 5 with 2 candidates would add index 0
  // three times.
  shown.resize(std::min(shown.size(), *top));
  return shown;
}

std::string FormatExplanationText(const WordExplanation& explanation, const WeightSet& weights,
                                  std::optional<size_t> top) {
  std::string text = "word: " + Shown(explanation.word) + "\n" + PreparedLine(explanation);
  if (explanation.exact) {
    text += "  exact look-up: found " + explanation.result + ", nothing scored\n";
  } else if (!explanation.prepared.empty()) {
    const std::vector<size_t> shown = ShownCandidates(explanation, top);
    text += "  exact look-up: not in the word list\n" +
            CandidatesHeading(explanation, weights, shown.size());
    // shown is empty without candidates, but also for a top of 0; either way a table of nothing
    // but its header is left out.
    if (!shown.empty()) text += CandidateTable(explanation, shown);
    text += ChoiceLine(explanation, weights);
  }
  return text + ResultLine(explanation);
}

nlohmann::ordered_json ExplanationsJson(const std::vector<WordExplanation>& explanations,
                                        const WeightSet& weights, std::optional<size_t> top) {
  nlohmann::ordered_json words = nlohmann::ordered_json::array();
  for (const WordExplanation& explanation : explanations) {
    // One entry per explanation, in the same order: ExplainJson finds the words by index to add
    // their rankings.
    words.push_back(ExplanationJson(explanation, weights, top));
  }
  return {{"weights", WeightsJson(weights)}, {"words", words}};
}

std::string FormatExplanationsJson(const std::vector<WordExplanation>& explanations,
                                   const WeightSet& weights, std::optional<size_t> top) {
  return DumpJson(ExplanationsJson(explanations, weights, top));
}

}  // namespace quenvar
