// The quenvar command line, run in-process: whatever the arguments and the
// standard input, it returns 0, 1 or 2, says what went wrong in one
// "quenvar: " line, and leaves every file as it was.
//
// Input: arguments separated by LF, then a NUL, then the standard input. It
// runs in a scratch folder with a tiny word list (also under the default
// name) and the ranking's data beside it, a settings file and an input file. Arguments that name a path
// outside that folder are passed over, and so is "tune", which searches for
// long and writes files by design.

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run_quenvar.h"
#include "engine/context_learning.h"
#include "engine/context_model_file.h"
#include "engine/text.h"
#include "fuzz/fuzz_support.h"
#include "speller/shipped_files.h"
#include "testing/temp_dir.h"

namespace quenvar::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxArguments = 24;

/// The bytes of a context model learned from `text`.
std::string ContextModelOf(const std::string& text) {
  ContextLearner learner;
  learner.AddLine(text);
  return ContextFileBytes(learner.Tables());
}

const std::map<std::string, std::string>& FolderFiles() {
  static const std::map<std::string, std::string> files = {
      {kWordFileName, "Hello\nhelp\nworld\nOPTS\nPOST\nSPOT\n"},
      // The ranking's data, found beside either list.
      {kFrequencyFileName, "Hello\t90\nhelp\t80\nworld\t70\nPOST\t60\n"},
      {kNeverSuggestFileName, "# none of the lists' words is rude\nSPOT\n"},
      // correct's context model, found beside the list too.
      {kContextModelFileName, ContextModelOf("Hello world. help the world\n")},
      {"words.txt", "Hello\r\nhelp\r\nworld\r\n'twas\r\npear \r\n"},
      {"weights.ini", "[Weights]\nRightLength=$1F\nMinimumScore=-1\n[Other]\nKey=Value\n"},
      {"input.txt", "helo, WORLD! 42 help-me\nwrld\n"},
      {"pairs.txt", "helo\tHello\nwrld\tworld\nOPST\tOPTS\n"},
  };
  return files;
}

/// The scratch folder with its files, made once.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path path = ScratchFolder() / "cli";
    fs::create_directories(path);
    for (const auto& [name, text] : FolderFiles()) WriteBytes(path / name, text);
    return path;
  }();
  return folder;
}

/// The folder's files and their texts, to find anything written.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = test_support::ReadText(entry.path());
  }
  return files;
}

/// False for arguments that could reach beyond the scratch folder or start
/// a long search.
bool Allowed(std::string_view argument) {
  return argument.find('/') == std::string_view::npos && !SameText(argument, "tune") &&
         argument != "..";
}

/// Runs in `folder` while it lives, and goes back where it was.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

void ExpectOneErrorLine(int status, const std::string& err, const std::string& context) {
  if (status != 0 && status != 1 && status != 2) {
    Fail("exit status " + std::to_string(status), context);
  }
  if (status == 0) {
    if (!err.empty()) Fail("error text on success: " + Escaped(err), context);
    return;
  }
  const bool one_line = err.starts_with("quenvar: ") && err.ends_with('\n') &&
                        err.find('\n') == err.size() - 1;
  if (!one_line) Fail("error is not one \"quenvar: \" line: " + Escaped(err), context);
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  const std::string_view data(AsText(bytes));
  const size_t nul = data.find('\0');
  const std::string_view argument_text = data.substr(0, nul);
  const std::string input(nul == std::string_view::npos ? std::string_view() : data.substr(nul + 1));

  std::vector<std::string> arguments;
  for (size_t start = 0; start <= argument_text.size();) {
    const size_t end = std::min(argument_text.find('\n', start), argument_text.size());
    arguments.emplace_back(argument_text.substr(start, end - start));
    if (!Allowed(arguments.back()) || arguments.size() > kMaxArguments) return -1;
    start = end + 1;
  }
  if (argument_text.empty()) arguments.clear();

  const fs::path& folder = Folder();
  const auto before = Snapshot(folder);
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  int status = 0;
  {
    WorkingFolder working(folder);
    status = RunQuenvar(arguments, in, out, err);
  }
  std::string context = "arguments:";
  for (const std::string& argument : arguments) context += " \"" + Escaped(argument) + "\"";
  context += "\nstandard input \"" + Escaped(input) + "\"";
  ExpectOneErrorLine(status, err.str(), context);
  if (Snapshot(folder) != before) Fail("the command changed the files of its folder", context);
  return 0;
}

}  // namespace quenvar::fuzz
