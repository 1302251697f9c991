// One load of a file per process for every caller that asks for it: the
// Enchant provider opens a dictionary per document or thread, the language
// server a checker per project, and each would otherwise read the same word
// list and vocabularies again.
#pragma once

#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace quenvar {

/// What tells an unchanged file from another or a changed one: its device
/// and inode, size and time of last change.
using FileIdentity = std::tuple<dev_t, ino_t, off_t, time_t, long>;

/// The identity of the file `info` describes.
inline FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

/// Values loaded once for each key and shared while any caller holds one;
/// one no caller holds is let go. Any number of threads may ask at once.
template <typename Key, typename Value>
class SharedLoads {
 public:
  /// The value held for `key`, else the one `load()` gives, kept for the
  /// next caller. Loads one at a time, so a value is never loaded twice.
  template <typename Load>
  std::shared_ptr<const Value> Get(const Key& key, Load load) {
    const std::lock_guard lock(mutex_);
    if (const auto found = held_.find(key); found != held_.end()) {
      if (auto value = found->second.lock()) return value;
    }
    std::shared_ptr<const Value> value = load();
    std::erase_if(held_, [](const auto& held) { return held.second.expired(); });
    held_.insert_or_assign(key, value);
    return value;
  }

 private:
  std::mutex mutex_;
  std::map<Key, std::weak_ptr<const Value>> held_;
};

}  // namespace quenvar
