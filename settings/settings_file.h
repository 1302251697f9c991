// The settings file: the weight set kept in an INI file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/context_weights.h"
#include "engine/file_bytes.h"
#include "engine/ranking_weights.h"
#include "engine/weight_set.h"

namespace quenvar {

/// A settings file holds eleven weights, four ranking weights and whatever
/// else a user keeps beside them: 4 MiB is far more than any needs.
inline constexpr FileKind kSettingsFile{"settings file", 4 * kMebibyte};

/// The weights a settings file holds: the eleven of section [Weights], the
/// ranking's of section [Ranking] and correction by context's of [Context].
struct SettingsWeights {
  WeightSet weights;
  RankingWeights ranking;
  ContextWeights context;

  bool operator==(const SettingsWeights&) const = default;
};

/// A settings file that could not be written: "Unable to write to PATH".
class SettingsWriteError : public std::runtime_error {
 public:
  explicit SettingsWriteError(const std::string& path);
};

/// The text of a new settings file holding `weights`: "[Weights]", then one
/// KEY=VALUE line for each weight in the fixed order, values in decimal.
std::string NewSettingsText(const WeightSet& weights);
/// NewSettingsText, then "[Ranking]" and a KEY=VALUE line for each ranking
/// weight in its fixed order.
std::string NewSettingsText(const WeightSet& weights, const RankingWeights& ranking);
/// NewSettingsText with the ranking weights, then "[Context]" and a
/// KEY=VALUE line for each context weight in its fixed order.
std::string NewSettingsText(const WeightSet& weights, const RankingWeights& ranking,
                            const ContextWeights& context);

/// What a write does when the settings file's folder does not exist.
enum class MissingFolders {
  kFail,    ///< the write fails, as for any folder that cannot be written
  kCreate,  ///< the missing folders are created, readable by the user alone
};

/// The INI file that keeps the weight set in section "Weights". It holds only
/// its path: every read and every write is one access of the file.
class SettingsFile {
 public:
  explicit SettingsFile(std::string path, MissingFolders missing = MissingFolders::kFail);

  const std::string& Path() const { return path_; }

  /// The value of `key` in `section` if it is integer text, else `fallback`.
  /// A missing or unreadable file is no error.
  [[nodiscard]] int32_t ReadInteger(std::string_view section, std::string_view key,
                      int32_t fallback) const;

  /// The eleven weights as the file sets them, each keeping its value in
  /// `start` where the file has none or a bad one.
  [[nodiscard]] WeightSet ReadWeights(WeightSet start) const;
  /// The ranking weights of section "Ranking", read as ReadWeights reads.
  [[nodiscard]] RankingWeights ReadRanking(RankingWeights start) const;
  /// The context weights of section "Context", read as ReadWeights reads.
  [[nodiscard]] ContextWeights ReadContext(ContextWeights start) const;
  /// The three sections in one read of the file, each weight keeping its value
  /// in `start` where the file has none or a bad one; a missing or
  /// unreadable file reads as an empty one.
  [[nodiscard]] SettingsWeights Read(SettingsWeights start) const;
  /// Read, for a file named on purpose: throws FileOpenError, naming the
  /// file and the reason, when it cannot be read. A pipe or a device is
  /// read only where `non_regular` takes one (a path the user typed).
  [[nodiscard]] SettingsWeights ReadNamed(SettingsWeights start,
                                          NonRegular non_regular = NonRegular::kRefuse) const;

  /// Writes the eleven weights in one all-or-nothing update that keeps every
  /// other section, key and comment. Throws SettingsWriteError and leaves the
  /// file as it was when it cannot. Folders it creates stay when it fails.
  void WriteWeights(const WeightSet& weights) const;
  /// WriteWeights with the ranking weights too, in the same one update.
  void WriteWeights(const WeightSet& weights, const RankingWeights& ranking) const;
  /// WriteWeights with the ranking and context weights too, in one update.
  void WriteWeights(const WeightSet& weights, const RankingWeights& ranking,
                    const ContextWeights& context) const;

 private:
  void Write(const WeightSet& weights, const RankingWeights* ranking,
             const ContextWeights* context = nullptr) const;

  std::string path_;
  MissingFolders missing_folders_;
};

}  // namespace quenvar
