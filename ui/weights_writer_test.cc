#include "ui/weights_writer.h"

#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

// One failure, one report: a failure is thrown unless the last write
// failed with the very same weights; any write that succeeds starts afresh.
TEST(WeightsWriterTest, AFailureWithTheWeightsOfTheLastFailureIsNotThrownAgain) {
  const test_support::TempDir folder;
  const SettingsFile writable((folder.path() / "QuenvarDemo.INI").string());
  const SettingsFile unwritable((folder.path() / "missing" / "QuenvarDemo.INI").string());
  const WeightSet defaults;
  WeightSet edited;
  edited.RightLength = 7;
  const struct {
    const SettingsFile* file;
    const WeightSet* weights;
    bool throws;
  } steps[] = {
      {&unwritable, &defaults, true},   {&unwritable, &defaults, false},
      {&unwritable, &edited, true},     {&unwritable, &defaults, true},
      {&writable, &defaults, false},    {&unwritable, &defaults, true},
      {&writable, &edited, false},      {&writable, &edited, false},
  };
  WeightsWriter writer;
  for (size_t i = 0; i < std::size(steps); ++i) {
    bool thrown = false;
    try {
      writer.Write(*steps[i].file, *steps[i].weights);
    } catch (const SettingsWriteError&) {
      thrown = true;
    }
    EXPECT_EQ(thrown, steps[i].throws) << "step " << i;
  }
}

}  // namespace
}  // namespace quenvar
