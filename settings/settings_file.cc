#include "settings/settings_file.h"

#include <optional>

#include "engine/file_bytes.h"
#include "settings/atomic_update.h"
#include "settings/ini_text.h"
#include "settings/integer_text.h"

namespace quenvar {
namespace {

constexpr const char kWeightsSection[] = "Weights";
constexpr const char kRankingSection[] = "Ranking";
constexpr const char kContextSection[] = "Context";
// A value counts up to its first 2047 characters, as it has since the first
// settings file was written, so a file keeps meaning the same weights from
// one version to the next; no weight needs more than eleven.
constexpr size_t kMaxValueLength = 2047;

/// The file at `path` as INI text; empty when it is missing or unreadable.
IniText LoadForReading(const std::string& path) {
  try {
    return IniText(ReadWholeFile(path, kSettingsFile));
  } catch (const FileOpenError&) {
    return IniText("");  // a missing or unreadable file reads as an empty one
  }
}

int32_t ReadFrom(const IniText& ini, std::string_view section, std::string_view key,
                 int32_t fallback) {
  const std::optional<std::string_view> value = ini.Find(section, key);
  if (!value) return fallback;
  return ParseIntegerText(value->substr(0, kMaxValueLength)).value_or(fallback);
}

/// Sets each of `fields` of `values` in `section` of `ini`.
template <class Values, class Fields>
void SetSection(IniText& ini, std::string_view section, const Fields& fields, const Values& values) {
  for (const auto& field : fields) ini.Set(section, field.name, IntToStr(values.*field.member));
}

/// The new text of the settings file: `old_text` with the eleven weights set,
/// and the ranking and context weights when given, and every other line as
/// it was.
std::string UpdatedText(std::optional<std::string> old_text, const WeightSet& weights,
                        const RankingWeights* ranking = nullptr, const ContextWeights* context = nullptr) {
  IniText ini(old_text ? std::move(*old_text) : std::string());
  SetSection(ini, kWeightsSection, kWeightFields, weights);
  if (ranking != nullptr) SetSection(ini, kRankingSection, kRankingFields, *ranking);
  if (context != nullptr) SetSection(ini, kContextSection, kContextFields, *context);
  return ini.Text();
}

}  // namespace

std::string NewSettingsText(const WeightSet& weights) { return UpdatedText(std::nullopt, weights); }

std::string NewSettingsText(const WeightSet& weights, const RankingWeights& ranking) {
  return UpdatedText(std::nullopt, weights, &ranking);
}

std::string NewSettingsText(const WeightSet& weights, const RankingWeights& ranking,
                            const ContextWeights& context) {
  return UpdatedText(std::nullopt, weights, &ranking, &context);
}

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path) {}

SettingsFile::SettingsFile(std::string path, MissingFolders missing)
    : path_(std::move(path)), missing_folders_(missing) {}

int32_t SettingsFile::ReadInteger(std::string_view section, std::string_view key,
                                  int32_t fallback) const {
  try {
    return ReadFrom(LoadForReading(path_), section, key, fallback);
  } catch (...) {
    return fallback;  // a settings file never stops the program from reading
  }
}

namespace {

/// `values` with each of `fields` that `section` of `ini` sets.
template <class Values, class Fields>
void ReadSection(const IniText& ini, std::string_view section, const Fields& fields, Values& values) {
  for (const auto& field : fields) {
    int32_t& value = values.*field.member;
    value = ReadFrom(ini, section, field.name, value);
  }
}

/// `start` with what `ini` sets in its three sections.
SettingsWeights ReadSections(const IniText& ini, SettingsWeights start) {
  ReadSection(ini, kWeightsSection, kWeightFields, start.weights);
  ReadSection(ini, kRankingSection, kRankingFields, start.ranking);
  ReadSection(ini, kContextSection, kContextFields, start.context);
  return start;
}

}  // namespace

WeightSet SettingsFile::ReadWeights(WeightSet start) const { return Read({start, {}, {}}).weights; }

RankingWeights SettingsFile::ReadRanking(RankingWeights start) const { return Read({{}, start, {}}).ranking; }

ContextWeights SettingsFile::ReadContext(ContextWeights start) const { return Read({{}, {}, start}).context; }

SettingsWeights SettingsFile::Read(SettingsWeights start) const {
  try {
    return ReadSections(LoadForReading(path_), start);
  } catch (...) {
    return start;  // e.g. out of memory: a settings file never stops the program
  }
}

SettingsWeights SettingsFile::ReadNamed(SettingsWeights start, NonRegular non_regular) const {
  return ReadSections(IniText(ReadWholeFile(path_, kSettingsFile, non_regular)), start);
}

void SettingsFile::WriteWeights(const WeightSet& weights) const { Write(weights, nullptr); }

void SettingsFile::WriteWeights(const WeightSet& weights, const RankingWeights& ranking) const {
  Write(weights, &ranking);
}

void SettingsFile::WriteWeights(const WeightSet& weights, const RankingWeights& ranking,
                                const ContextWeights& context) const {
  Write(weights, &ranking, &context);
}

void SettingsFile::Write(const WeightSet& weights, const RankingWeights* ranking,
                         const ContextWeights* context) const {
  bool written = false;
  try {
    written = (missing_folders_ == MissingFolders::kFail || CreateFoldersFor(path_)) &&
              UpdateFileAtomically(path_, kSettingsFile, [&](std::optional<std::string> old_text) {
                return UpdatedText(std::move(old_text), weights, ranking, context);
              });
  } catch (...) {
    written = false;  // e.g. out of memory: the old file was not touched
  }
  if (!written) throw SettingsWriteError(path_);
}

}  // namespace quenvar
