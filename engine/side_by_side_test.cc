/*
 * Checks that RunSideBySide waits for both pieces of work and hands on the exception of whichever
 * failed. The first test does so with two small lambdas, the second by loading the shipped list in
 * child processes under a rising memory limit.
 */
#include "engine/side_by_side.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/quenvar.h"
#include "testing/child_process.h"
#include "testing/shipped_list.h"

namespace quenvar {
namespace {

TEST(RunSideBySideTest, EitherFailurePassesOutAfterBothHaveEnded) {
  for (const bool side_fails : {true, false}) {
    std::atomic<bool> side_ended = false;
    std::atomic<bool> main_ended = false;
    auto side = [&] {
      // The delay makes it likely that main ends first, so a call that returned without joining
      // would leave side_ended false.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      side_ended = true;
      if (side_fails) throw std::bad_alloc();
    };
    auto main = [&] {
      main_ended = true;
      if (!side_fails) throw std::runtime_error("main");
    };
    if (side_fails) {
      EXPECT_THROW(RunSideBySide(side, main), std::bad_alloc);
    } else {
      EXPECT_THROW(RunSideBySide(side, main), std::runtime_error);
    }
    EXPECT_TRUE(side_ended);
    EXPECT_TRUE(main_ended);
  }
}

// Loading runs helper threads. Whichever allocation fails first, in
// whichever thread, and whether or not a thread can be started at all, the
// load must end in std::bad_alloc for the caller, never in std::terminate.
TEST(RunSideBySideTest, LoadingUnderAnyAddressSpaceLimitFailsCleanly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit tried";
#endif
  int loaded = 0;
  for (rlim_t megabytes = 8; megabytes <= 512; megabytes += megabytes / 4) {
    // The limit applies to a whole process, so it is set in a child and cannot starve later tests.
    const test_support::ChildOutcome outcome = test_support::RunInChild([&] {
      const rlimit limit{megabytes << 20, megabytes << 20};
      // Exit codes tell the outcomes apart: 0 loaded, 1 std::bad_alloc, 3 limit not set, 4 wrong
      // answer. Just 0 and 1 pass, so a child killed by std::terminate fails the test.
      if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
      try {
        const QuenvarClass dictionary = test_support::LoadShippedList();
        return dictionary.RecognizeWord("helo", WeightSet{}) == "hello" ? 0 : 4;
      } catch (const std::bad_alloc&) {
        return 1;
      }
    });
    ASSERT_TRUE(outcome.Exited(0) || outcome.Exited(1))
        << megabytes << " MiB: " << outcome.Describe();
    loaded += outcome.Exited(0);
  }
  // Without this check, a run in which every load ran out of memory would pass.
  EXPECT_GT(loaded, 0) << "no limit tried was large enough to load the list";
}

}  // namespace
}  // namespace quenvar
