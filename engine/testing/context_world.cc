/*
 * Builds a fixed vocabulary, its frequencies and a context model learned from sample sentences;
 * the dictionary is loaded first because the frequencies are read against it.
 */
#include "engine/testing/context_world.h"

#include "engine/context_learning.h"

namespace quenvar::test_support {

ContextWorld::ContextWorld() {
  dictionary.LoadWordsFromText(
      "a\naim\nbook\ndid\nman\nfoot\nfrom\nform\ngo\nhere\nI\nin\nis\nnot\nof\non\nop\nprimary\nstair\n"
      "the\nthin\nthis\nto\nup\nwant\nwe\nTV\nNewark\n");
  // Each entry has a frequency, so none counts as unknown. Between "from" and "form", one swap
  // apart, frequency favours "from", 105 to 70.
  data.frequencies = WordFrequencies::FromText(
      dictionary,
      "a\t120\naim\t60\nbook\t80\ndid\t100\nman\t100\nfoot\t75\nfrom\t105\nform\t70\ngo\t100\nhere\t100\n"
      "I\t125\nin\t114\nis\t110\nnot\t108\nof\t120\non\t108\nop\t40\nprimary\t55\nstair\t40\n"
      "the\t124\nthin\t70\nthis\t112\nto\t118\nup\t100\nwant\t98\nwe\t108\nTV\t80\nNewark\t40\n");
  ContextLearner learner;
  for (int i = 0; i < 20; ++i) learner.AddLine(kContextWorldText);
  model = ContextModel(learner.Tables());
}

}  // namespace quenvar::test_support
