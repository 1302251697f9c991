// Telling the user, in the editor, about a file the server cannot use.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace quenvar::lsp {

/// The message types of window/showMessage.
enum class NoticeType { kError = 1, kWarning = 2 };

/// A message for the user: what is wrong with which file, and what to do.
struct Notice {
  NoticeType type = NoticeType::kWarning;
  std::string text;
  bool operator==(const Notice&) const = default;
};

/// Why the file at `path` cannot be read, in a few words ("does not
/// exist", "is a folder", ...); none when it can.
std::optional<std::string> UnreadableReason(const std::string& path);

/// The error for a word list that cannot be read; none when it can.
std::optional<Notice> WordListNotice(const std::string& path);
/// The warning for a weights file the user named that cannot be read; none
/// when it can or none was named (`path` empty).
std::optional<Notice> WeightsNotice(const std::string& path);
/// The warning for a project settings file that is there but cannot be used.
Notice ProjectSettingsNotice(const std::string& path, const std::string& reason);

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
