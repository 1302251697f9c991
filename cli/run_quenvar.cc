/*
 * Runs one command-line call from arguments to exit status. The Add functions register the
 * subcommands and return each parser with a function to run; after parsing, the function whose
 * parser was used gets the streams. Failures travel as exceptions to the handlers in RunQuenvar,
 * which choose the status and print through Fail, so a command's function returns no status.
 */
#include "cli/run_quenvar.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "cli/cli_error.h"
#include "cli/command.h"
#include "cli/correct_command.h"
#include "cli/evaluate_command.h"
#include "cli/explain_command.h"
#include "cli/learn_command.h"
#include "cli/lsp_command.h"
#include "cli/suggest_command.h"
#include "cli/tune_command.h"
#include "cli/weights_command.h"
#include "settings/settings_location.h"
#include "speller/shipped_files.h"

namespace quenvar {
namespace {

std::string Footer() {
  const std::string window_settings = kConfigSettingsName;
  return "Tuned weights, fitted to a list of common misspellings, are installed as\n" +
         InstalledFile(kTunedSettingsName) + ": 'correct' uses them unless given\n"
         "--settings or --as-window; pass that file with --settings to the others. The\n"
         "window program reads its weights from " + window_settings + " beside itself, or\n"
         "from ~/.config/quenvar/" + window_settings + " where it may not write there; copy\n" +
         kTunedSettingsName + " there, under that name, to give it the same weights.\n"
         "\n"
         "Exit status: 0 on success, 1 when a file cannot be opened, read or written,\n"
         "2 when the command line is wrong.";
}

// Adds the prefix and the closing newline, so callers pass bare text, which must hold no newline
// if the error is to stay on one line.
int Fail(ExitStatus status, const std::string& message, std::ostream& err) {
  err << "quenvar: " << message << '\n';
  return static_cast<int>(status);
}

/// The parser's own message, except that a first word that is no
/// subcommand is named as such rather than reported as a missing subcommand.
std::string UsageMessage(const CLI::App& app, const CLI::ParseError& error,
                         const std::string& first_arg) {
  // Without a filter, get_subcommands lists the subcommands parsed, not those registered. So
  // "frob" is named as unknown, while "weights --bogus" and "--bogus" keep the parser's own
  // message.
  if (app.get_subcommands().empty() && !first_arg.empty() && !first_arg.starts_with('-')) {
    return "unknown subcommand '" + first_arg + "'; see quenvar --help";
  }
  return std::string(error.what()) + "; see quenvar --help";
}

}  // namespace

int RunQuenvar(std::vector<std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  CLI::App app("Corrects misspelled words against a word list.", "quenvar");
  app.set_version_flag("--version", "quenvar " QUENVAR_VERSION, "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.require_subcommand(1);
  app.footer(Footer());
  app.get_formatter()->column_width(24);
  const std::vector<Command> commands = {AddCorrectCommand(app, err),  AddSuggestCommand(app, err),
                                         AddWeightsCommand(app),  AddExplainCommand(app, err),
                                         AddEvaluateCommand(app, err), AddTuneCommand(app, err),
                                         AddLearnCommand(app),
                                         AddLspCommand(app, err)};
  // Copied now because the reversal below moves the first argument to the back and parse uses up
  // the vector.
  const std::string first_arg = args.empty() ? std::string() : args.front();
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  try {
    app.parse(args);
    for (const Command& command : commands) {
      if (command.parser->parsed()) command.run(in, out);
    }
    // Buffered output may fail only when it is flushed; checking here turns that into a file error
    // instead of a successful exit.
    if (!out.flush()) throw CliError::File("cannot write to standard output");
    return static_cast<int>(ExitStatus::kSuccess);
  } catch (const CLI::Success& request) {  // --help, --version
    // CLI::Success derives from CLI::ParseError, so it has to be caught first, or --help would end
    // as a usage error with status 2.
    return app.exit(request, out, err);
  } catch (const CLI::ParseError& error) {
    return Fail(ExitStatus::kUsageError, UsageMessage(app, error, first_arg), err);
  } catch (const CliError& error) {
    return Fail(error.Status(), error.what(), err);
  } catch (const std::exception& error) {
    // Whatever the handlers above do not take, such as a standard library exception, ends as
    // status 1 rather than leaving RunQuenvar.
    return Fail(ExitStatus::kFileError, error.what(), err);
  }
}

}  // namespace quenvar
