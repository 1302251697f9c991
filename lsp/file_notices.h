// Telling the user, in the editor, about a file the server cannot use: one
// notice per file problem, built from what its reader met, shown once while
// the problem lasts.
#pragma once

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenvar::lsp {

/// The message types of window/showMessage.
enum class NoticeType { kError = 1, kWarning = 2 };

/// A message for the user: what is wrong with which file, and what to do.
struct Notice {
  NoticeType type = NoticeType::kWarning;
  std::string text;
  bool operator==(const Notice&) const = default;
};

/// The notice a reader holds for each of its files, by a key that names the
/// file and what it is read as; none while the file can be used.
using FileNotices = std::vector<std::pair<std::string, std::optional<Notice>>>;

/// Why the file at `path` cannot be read, in a few words ("does not
/// exist", "is a folder", ...); none when it can.
std::optional<std::string> UnreadableReason(const std::string& path);

/// What went wrong with the file at `path`, read as `role` ("Quenvar's word
/// list"), as a clause that names it: the error's own message where it names
/// the file and why (FileOpenError with a reason: "Cannot open file X: it is
/// a named pipe, not a regular file"), else `role`, the path and why
/// (UnreadableReason: "Quenvar's word list X does not exist"), or the
/// error's message (out of memory included).
std::string FileProblem(std::string_view role, const std::string& path, const std::exception& error);

/// The error for a word list that cannot be used, `problem` saying why.
Notice WordListNotice(const std::string& problem);
/// The warning for a weights file that cannot be used.
Notice WeightsNotice(const std::string& problem);
/// The warning for a project settings file that is there but cannot be used.
Notice ProjectSettingsNotice(const std::string& problem);
/// The warning for a file of accepted words (the project's or the user's)
/// that is there but cannot be used.
Notice AcceptedWordsNotice(const std::string& problem);

/// Which notices the user has been shown: each is shown once while its
/// problem lasts, and again only if the problem goes and comes back.
class NoticeBoard {
 public:
  /// The notice to show now for the problem named `key`: `notice` when it
  /// is new for that key, none when it was shown already or is none (the
  /// problem is gone).
  std::optional<Notice> Update(const std::string& key, const std::optional<Notice>& notice);

 private:
  std::map<std::string, Notice> shown_;
};

}  // namespace quenvar::lsp
