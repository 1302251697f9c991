// The window when its start-up fails part way: memory runs out before the
// settings file is set up. The error box says so, and the window still
// shows and closes. The one allocation fails in a child process,
// through this program's own operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <QtTest>
#include <QtWidgets>

#include "settings/settings_location.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"
#include "testing/window/modal_watcher.h"
#include "ui/main_window.h"
#include "ui/kit/application.h"

namespace {

/// The size of the next allocation to fail; 0 fails none. It fails once.
std::atomic<size_t> fail_size{0};
std::atomic<int> failed_allocations{0};

}  // namespace

void* operator new(size_t size) {
  size_t armed = size;
  if (size != 0 && fail_size.compare_exchange_strong(armed, 0)) {
    ++failed_allocations;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace quenvar {
namespace {

using test_support::ModalWatcher;

/// A path no other allocation of the start-up shares the length of: the
/// window's copy of it, made as it sets up its settings file, is the one
/// that fails.
std::string PathOfAnOddLength(const std::string& folder) {
  return folder + "/" + std::string(3'000'017, 'q') + ".INI";
}

/// In a child: starts the window with memory running out as it sets up its
/// settings file, then shows it and closes it. Returns
/// 0 when all goes as it should; otherwise says on standard error what did
/// not.
int StartShortOfMemoryThenClose(const std::string& folder) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "failed_start_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  SetApplicationTitle(QStringLiteral("Quenvar Demo"));
  QDir::setCurrent(QString::fromStdString(folder));
  ModalWatcher watcher(&ModalWatcher::ClickOk);

  SettingsLocation location(PathOfAnOddLength(folder));
  fail_size = location.path.size() + 1;
  TForm1 window(std::move(location));
  fail_size = 0;
  if (failed_allocations != 1) return 2;
  if (watcher.seen().size() != 1 || watcher.seen()[0].text != "Out of memory.") {
    std::fprintf(stderr, "%lld boxes at the start\n", static_cast<long long>(watcher.seen().size()));
    return 3;
  }

  window.show();
  if (!QTest::qWaitForWindowActive(&window)) return 4;
  QCoreApplication::processEvents();  // the first activation loads the words
  window.close();
  if (window.isVisible()) return 5;
  if (watcher.seen().size() != 1) {
    std::fprintf(stderr, "a box at the close: \"%s\"\n", qPrintable(watcher.seen().last().text));
    return 6;
  }
  return 0;
}

TEST(FailedStartTest, TheWindowClosesWhenItsSettingsFileWasNeverSetUp) {
  const test_support::TempDir folder;
  folder.WriteFile("QuenvarWrds.txt", "hello\nworld\n");
  const test_support::ChildOutcome outcome =
      test_support::RunInChild([&] { return StartShortOfMemoryThenClose(folder.path().string()); });
  EXPECT_TRUE(outcome.Exited(0)) << outcome.Describe();
}

}  // namespace
}  // namespace quenvar
