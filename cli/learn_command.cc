/*
 * Registers the learn subcommand and runs it once the command line is parsed. The inputs are
 * checked, then read line by line into one learner, whose tables are turned into bytes and written
 * to the output file. The summary goes to the output stream last, so it appears only after the
 * file was written. Failures along the way leave as CliError.
 */
#include "cli/learn_command.h"

#include <CLI/CLI.hpp>

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/input_files.h"
#include "engine/context_learning.h"
#include "engine/context_model.h"
#include "settings/atomic_update.h"

namespace quenvar {
namespace {

struct LearnOptions {
  std::vector<std::string> corpus;
  std::string out;
};

void RunLearn(const LearnOptions& options, std::istream& in, std::ostream& out) {
  // Every name is checked before any input is read, so a bad last name fails before time goes into
  // the earlier files.
  const std::vector<std::string> inputs = CheckedInputs(options.corpus);
  ContextLearner learner;
  ReadInputs(inputs, in, [&](std::istream& input, const std::string&) {
    std::string line;
    while (std::getline(input, line)) learner.AddLine(line);
  });
  ContextTables tables;
  try {
    tables = learner.Tables();
  } catch (const ContextModelError& error) {
    throw CliError::File(error.what());
  }
  // The bytes must be made before `tables` is moved into the model below; the same string gives
  // the size in the summary.
  const std::string bytes = ContextFileBytes(tables);
  // The callback ignores the old content it is handed: a new model replaces the file and is not
  // merged with it.
  if (!UpdateFileAtomically(options.out, kContextModelFile, [&](const std::optional<std::string>&) { return bytes; })) {
    throw CliError::File("Unable to write to " + options.out);
  }
  const ContextModel model(std::move(tables));
  out << "learned " << learner.Words() << " words in " << learner.Sentences() << " sentences: "
      << model.LearnedWords() << " different words, " << model.Pairs() << " word pairs\n"
      << "written to " << options.out << " (" << bytes.size() << " bytes)\n";
}

}  // namespace

Command AddLearnCommand(CLI::App& app) {
  // The parser fills these fields after this function has returned, so they live on the heap; the
  // command's lambda holds a share that keeps them alive until it runs.
  auto options = std::make_shared<LearnOptions>();
  CLI::App* parser = app.add_subcommand(
      "learn", "Learn a context model from text: which words follow which");
  parser->footer(
      "The text is cut into words as 'correct' cuts it (runs of the letters A to Z,\n"
      "letter case ignored) and into sentences at line ends and at '.', '!' and '?'.\n"
      "The model counts how often each word follows each other word and smooths\n"
      "the counts (interpolated Kneser-Ney) so that every pair has a probability.\n"
      "'correct' weighs each word's candidates by these probabilities with its\n"
      "neighbours; --context FILE uses a model made here. A model learned from\n"
      "text of the kind being corrected serves best: the shipped one is learned\n"
      "from the Brown corpus of American English.");
  parser->add_option("CORPUS", options->corpus, "Text files to learn from, read in order; none or '-'\n"
                                                 "reads standard input")
      ->option_text("...");
  parser->add_option("--out", options->out, "The model file to write")->required()->type_name("FILE");
  return {parser, [options](std::istream& in, std::ostream& out) { RunLearn(*options, in, out); }};
}

}  // namespace quenvar
