// The window when memory runs out while the word list loads: one error box
// that reads "Out of memory.", and then the window carries on as it does
// without a word file. Each case runs in a child process whose address
// space is cut, while the list loads, to a little more than it already
// uses.
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <QtTest>
#include <QtWidgets>

#include "testing/child_process.h"
#include "testing/temp_dir.h"
#include "testing/window/modal_watcher.h"
#include "ui/main_window.h"
#include "ui/kit/application.h"
#include "ui/kit/bit_button.h"
#include "ui/kit/memo.h"
#include "ui/kit/status_pane.h"

namespace quenvar {
namespace {

using test_support::ModalWatcher;

/// A word list of a million entries: loading it needs hundreds of MiB.
void WriteLargeWordList(const std::string& path) {
  std::ofstream out(path);
  for (int i = 0; i < 1'000'000; ++i) {
    std::string word;
    for (int rest = i; word.size() < 7; rest /= 26) word += static_cast<char>('a' + rest % 26);
    out << word << '\n';
  }
}

/// Lets the process use `headroom_mib` more of its address space than now.
bool LimitAddressSpace(rlim_t headroom_mib) {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  if (!(statm >> pages)) return false;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
  limit.rlim_cur = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (headroom_mib << 20);
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

void LiftAddressSpaceLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_AS, &limit);
}

/// Cuts the address space for the load alone: from the moment the status
/// pane shows "Loading From File...", the last thing before the load, to
/// the moment a message box shows. Painting a large area makes Qt start
/// helper threads, and a Qt thread that cannot start leaves its painter
/// waiting for good, so nothing larger than the pane is painted meanwhile.
class LimitWhileLoading : public QObject {
 public:
  LimitWhileLoading(StatusPane* pane, rlim_t headroom_mib) : pane_(pane), headroom_mib_(headroom_mib) {
    pane->installEventFilter(this);
    qApp->installEventFilter(this);
  }
  ~LimitWhileLoading() override { LiftAddressSpaceLimit(); }

  bool limited = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == pane_ && event->type() == QEvent::Paint && !limited &&
        pane_->Caption() == "Loading From File...") {
      limited = LimitAddressSpace(headroom_mib_);
    } else if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) {
      LiftAddressSpaceLimit();
    }
    return false;
  }

 private:
  StatusPane* pane_;
  rlim_t headroom_mib_;
};

/// In a child: opens the window in `folder` with `headroom_mib` to spare,
/// then checks what the user sees. Returns 0 when all is as it should be;
/// otherwise says on standard error what was not.
int OpenWindowShortOfMemory(const std::string& folder, rlim_t headroom_mib) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "out_of_memory_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  SetApplicationTitle(QStringLiteral("Quenvar Demo"));
  QDir::setCurrent(QString::fromStdString(folder));
  TForm1 window(folder + "/QuenvarDemo.INI");
  ModalWatcher watcher(&ModalWatcher::ClickOk);
  {
    LimitWhileLoading limit(window.RzStatusPane1, headroom_mib);
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) return 2;
    QCoreApplication::processEvents();  // the first activation loads the words
    if (!limit.limited) return 3;
  }

  const auto& seen = watcher.seen();
  if (seen.size() != 1 || seen[0].title != "Quenvar Demo" || seen[0].text != "Out of memory.") {
    std::fprintf(stderr, "%lld error boxes, the first reading \"%s\"\n", static_cast<long long>(seen.size()),
                 seen.isEmpty() ? "" : qPrintable(seen[0].text));
    return 4;
  }
  if (window.RzStatusPane1->Caption() != "Loading From File...") return 5;
  // The dictionary is as the failed load left it: empty.
  window.memoInput->setPlainText("the cat sat.");
  QTest::mouseClick(window.RzBitBtn1, Qt::LeftButton);
  if (window.memoOutput->LineCount() != 1 || window.memoOutput->Line(0) != "THE CAT SAT") return 6;
  return 0;
}

TEST(OutOfMemoryTest, LoadingReportsOutOfMemoryAndTheWindowCarriesOn) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow memory leaves no address space to limit";
#endif
  const test_support::TempDir folder;
  WriteLargeWordList((folder.path() / "QuenvarWrds.txt").string());
  for (const rlim_t headroom_mib : {16, 32, 64}) {
    const test_support::ChildOutcome outcome =
        test_support::RunInChild([&] { return OpenWindowShortOfMemory(folder.path().string(), headroom_mib); });
    EXPECT_TRUE(outcome.Exited(0)) << headroom_mib << " MiB to spare: " << outcome.Describe();
  }
}

}  // namespace
}  // namespace quenvar
