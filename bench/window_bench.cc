// Times the QuenvarDemo window as a user drives it: N lines of eight words
// pasted into the input box, one press of "Recognize", and meanwhile a click
// asked for every 10 ms, to see how long the window takes to answer one.
// Prints lines/s, words/s, the ratio to `quenvar correct --jobs 1` on the
// same text (a whole process, loading included) and the worst click latency,
// and checks that both wrote the same lines. Runs on whatever Qt platform is
// chosen: QT_QPA_PLATFORM=offscreen, or xcb under an X server such as Xvfb.
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <QtTest>
#include <QtWidgets>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/quenvar.h"
#include "testing/misspellings.h"
#include "testing/window/work_folder.h"
#include "ui/main_window.h"
#include "ui/kit/application.h"
#include "ui/kit/bit_button.h"
#include "ui/kit/memo.h"
#include "ui/kit/status_pane.h"

namespace quenvar {
namespace {

using Clock = std::chrono::steady_clock;
using test_support::MakeMisspellings;
using test_support::PickEntries;

constexpr int kWordsPerLine = 8;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The processor time this process has used, in seconds, all threads.
double ProcessorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// `lines` lines of eight words, every other one misspelled, the same on
/// every run.
QString MakeText(const QuenvarClass& dictionary, int lines) {
  const size_t words = static_cast<size_t>(lines) * kWordsPerLine;
  const std::vector<std::string> misspelled = MakeMisspellings(dictionary, words / 2, 7);
  const std::vector<std::string> exact = PickEntries(dictionary, words / 2, 8);
  std::string text;
  for (size_t i = 0; i < words / 2; ++i) {
    text += misspelled[i];
    text += ' ';
    text += exact[i];
    text += (i + 1) % (kWordsPerLine / 2) == 0 ? '\n' : ' ';
  }
  return QString::fromStdString(text);
}

/// The fastest of `runs` runs of `quenvar correct --as-window --jobs 1` on `input`, in
/// seconds: start-up, loading the word list and recognizing. The corrected
/// text goes to `output`.
double TimeFilter(const QString& quenvar, const QString& word_list, const QString& input,
                  const QString& output, int runs) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    QProcess filter;
    filter.setStandardInputFile(input);
    filter.setStandardOutputFile(output);
    const Clock::time_point start = Clock::now();
    filter.start(quenvar, {"correct", "--as-window", "--jobs", "1", "--words", word_list});
    if (!filter.waitForFinished(-1) || filter.exitCode() != 0) {
      std::fprintf(stderr, "window_bench: %s failed\n", qPrintable(quenvar));
      std::exit(1);
    }
    best = std::min(best, SecondsSince(start));
  }
  return best;
}

/// Asks for a click on `target` every 10 ms from a thread of its own, as a
/// user's clicks arrive from outside the program, and notes how long each
/// request waited before the click was handled. The click itself is sent on
/// the window's own thread, where input events belong.
class ClickProbe : public QObject {
 public:
  explicit ClickProbe(QWidget* target) : target_(target) {
    thread_ = std::thread([this] { PostRequests(); });
  }

  ~ClickProbe() override { Stop(); }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    QCoreApplication::removePostedEvents(this);
  }

  double WorstMilliseconds() const { return worst_; }
  int Answered() const { return answered_; }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kRequestType) return QObject::event(event);
    QTest::mouseClick(target_, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    const auto posted = static_cast<const Request*>(event)->posted;
    worst_ = std::max(worst_, std::chrono::duration<double, std::milli>(Clock::now() - posted).count());
    ++answered_;
    return true;
  }

 private:
  static constexpr QEvent::Type kRequestType = QEvent::User;

  struct Request : QEvent {
    explicit Request(Clock::time_point at) : QEvent(kRequestType), posted(at) {}
    Clock::time_point posted;
  };

  void PostRequests() {
    while (!stop_) {
      QCoreApplication::postEvent(this, new Request(Clock::now()));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  QWidget* target_;
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  double worst_ = 0;
  int answered_ = 0;
};

struct WindowRun {
  double paste_seconds = 0;
  double run_seconds = 0;  // from the press of "Recognize" to the time shown
  double processor_share = 0;  // of the run; well below 1 when the machine is busy
  QString status;
  double worst_click_ms = 0;
  int clicks = 0;
  QString output;
};

/// One fresh window: paste `text`, press "Recognize", wait for the end.
WindowRun TimeWindow(const QString& text, const QString& settings_path) {
  WindowRun result;
  TForm1 window(settings_path.toStdString());
  window.show();
  // Without a window manager nothing hands the new window the focus.
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "window_bench: the window never became active\n");
  QCoreApplication::processEvents();  // the first activation loads the words

  QApplication::clipboard()->setText(text);
  window.memoInput->setFocus();
  Clock::time_point start = Clock::now();
  QTest::keyClick(window.memoInput, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::processEvents();
  result.paste_seconds = SecondsSince(start);

  // The status pane: a click there costs nothing, so what is measured is
  // how long the click waits. (A click in a box of many lines costs Qt a
  // walk over all of them, whatever the run is doing.)
  ClickProbe probe(window.RzStatusPane1);
  start = Clock::now();
  const double processor_start = ProcessorSeconds();
  QTest::mouseClick(window.RzBitBtn1, Qt::LeftButton);  // returns when the run has ended
  result.run_seconds = SecondsSince(start);
  result.processor_share = (ProcessorSeconds() - processor_start) / result.run_seconds;
  probe.Stop();
  result.worst_click_ms = probe.WorstMilliseconds();
  result.clicks = probe.Answered();
  result.status = window.RzStatusPane1->Caption();
  result.output = window.memoOutput->toPlainText();
  return result;
}

struct Range {
  double low = 1e18;
  double high = 0;
  void Add(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
};

QString Show(const Range& range, int decimals) {
  const QString low = QString::number(range.low, 'f', decimals);
  const QString high = QString::number(range.high, 'f', decimals);
  return low == high ? low : low + "-" + high;
}

int Run(const std::vector<int>& line_counts, int runs, const QString& quenvar, const QString& word_list) {
  QuenvarClass dictionary;
  dictionary.LoadWords(word_list.toStdString());
  // The window looks for its word list in the current folder.
  const test_support::WorkFolder work;
  QFile::link(word_list, work.Path("QuenvarWrds.txt"));
  const QString settings_path = work.Path("QuenvarDemo.INI");
  SetApplicationTitle(QStringLiteral("Quenvar Demo"));

  std::printf("platform %s, %d cores, %zu entries, lowest-highest of %d runs\n",
              qPrintable(QGuiApplication::platformName()), QThread::idealThreadCount(),
              dictionary.WordCount(), runs);
  std::printf("%8s %8s %9s %13s %17s %17s %9s %13s %15s %9s\n", "lines", "words", "paste s", "window s",
              "lines/s", "words/s", "filter s", "window/filter", "worst click ms", "cpu %");
  for (const int lines : line_counts) {
    const QString text = MakeText(dictionary, lines);
    const QString input = work.Path("input.txt");
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    file.write(text.toUtf8());
    file.close();
    const QString filter_output = work.Path("output.txt");
    const double filter = TimeFilter(quenvar, word_list, input, filter_output, runs);
    QFile expected(filter_output);
    if (!expected.open(QIODevice::ReadOnly)) return 1;
    const QString expected_output = QString::fromUtf8(expected.readAll());

    Range paste, seconds, lines_per_second, words_per_second, ratio, click, processor;
    for (int run = 0; run < runs; ++run) {
      const WindowRun window = TimeWindow(text, settings_path);
      if (window.output != expected_output) {
        std::fprintf(stderr, "window_bench: the window's output differs from quenvar correct's\n");
        return 1;
      }
      paste.Add(window.paste_seconds);
      seconds.Add(window.run_seconds);
      lines_per_second.Add(lines / window.run_seconds);
      words_per_second.Add(lines * kWordsPerLine / window.run_seconds);
      ratio.Add(window.run_seconds / filter);
      click.Add(window.worst_click_ms);
      processor.Add(100 * window.processor_share);
      std::fprintf(stderr, "  run %d: status %s, %d clicks answered\n", run + 1, qPrintable(window.status),
                   window.clicks);
    }
    std::printf("%8d %8d %9s %13s %17s %17s %9.3f %13s %15s %9s\n", lines, lines * kWordsPerLine,
                qPrintable(Show(paste, 2)), qPrintable(Show(seconds, 2)), qPrintable(Show(lines_per_second, 0)),
                qPrintable(Show(words_per_second, 0)), filter, qPrintable(Show(ratio, 1)),
                qPrintable(Show(click, 0)), qPrintable(Show(processor, 0)));
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace
}  // namespace quenvar

int main(int argc, char* argv[]) {
  const QString bin = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
  CLI::App app("Times the QuenvarDemo window on pasted lines against quenvar correct --jobs 1.");
  std::vector<int> lines{10000, 100000};
  int runs = 3;
  std::string quenvar = (bin + "/quenvar").toStdString();
  std::string word_list = (bin + "/QuenvarWrds.txt").toStdString();
  app.add_option("lines", lines, "Input lines of eight words, one measurement each (default: 10000 100000)");
  app.add_option("--runs", runs, "Runs of each measurement (default: 3)")->check(CLI::PositiveNumber);
  app.add_option("--quenvar", quenvar, "The quenvar tool to compare with (default: beside this program)");
  app.add_option("--words", word_list, "Word list (default: the one beside this program)");
  CLI11_PARSE(app, argc, argv);

  QApplication application(argc, argv);
  return quenvar::Run(lines, runs, QString::fromStdString(quenvar),
                      QFileInfo(QString::fromStdString(word_list)).absoluteFilePath());
}
