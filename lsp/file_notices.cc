#include "lsp/file_notices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "engine/file_bytes.h"

namespace quenvar::lsp {

std::optional<std::string> UnreadableReason(const std::string& path) {
  if (path.empty()) return "is not set";
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? std::string("does not exist") : std::string("cannot be read: ") + std::strerror(errno);
  }
  if (S_ISDIR(status.st_mode)) return "is a folder";
  if (!S_ISREG(status.st_mode)) return "is not a regular file";
  // Opened, not just looked at: permissions, and what they do not show.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::string("cannot be read: ") + std::strerror(errno);
  close(descriptor);
  return std::nullopt;
}

std::string FileProblem(std::string_view role, const std::string& path, const std::exception& error) {
  if (const auto* open_error = dynamic_cast<const FileOpenError*>(&error)) {
    if (!open_error->reason().empty()) return error.what();
    // It would not open: say why, as far as looking at it tells.
    return std::string(role) + " " + path + " " + UnreadableReason(path).value_or("cannot be opened");
  }
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "Cannot read file " + path + ": out of memory";
  return "Cannot read file " + path + ": " + error.what();
}

Notice WordListNotice(const std::string& problem) {
  return Notice{NoticeType::kError,
                problem + ", so no word is checked. Set \"wordList\" to a word list, one word a line."};
}

Notice WeightsNotice(const std::string& problem) {
  return Notice{NoticeType::kWarning, problem +
                                          ", so suggestions are ranked with the built-in weights. Set \"weights\" "
                                          "to an INI file with a [Weights] section, or leave the setting out."};
}

Notice ProjectSettingsNotice(const std::string& problem) {
  return Notice{NoticeType::kWarning,
                problem + ", so its settings are left out. Make it one JSON object of Quenvar's settings."};
}

Notice AcceptedWordsNotice(const std::string& problem) {
  return Notice{NoticeType::kWarning,
                problem + ", so its words are not accepted. Make it a file of one word a line."};
}

std::optional<Notice> NoticeBoard::Update(const std::string& key, const std::optional<Notice>& notice) {
  if (!notice) {
    shown_.erase(key);
    return std::nullopt;
  }
  const auto found = shown_.find(key);
  if (found != shown_.end() && found->second == *notice) return std::nullopt;
  shown_.insert_or_assign(key, *notice);
  return notice;
}

}  // namespace quenvar::lsp
