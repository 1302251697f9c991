// The settings file: the weight set kept in an INI file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/context_weights.h"
#include "engine/ranking_weights.h"
#include "engine/weight_set.h"

namespace quenvar {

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
