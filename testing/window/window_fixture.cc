/*
 * Sets up a test of the main window and drives that window. Weights outlives the fixture, hence
 * the reset at both ends. Open must come before Recognize, which clicks a button of the window it
 * made.
 */
#include "testing/window/window_fixture.h"

#include <QtTest>

#include "engine/weight_set.h"
#include "settings/settings_location.h"
#include "ui/main_window.h"
#include "ui/kit/bit_button.h"

namespace quenvar::test_support {

WindowFixture::WindowFixture() {
  Weights = {};
  folder_.Write(QStringLiteral("QuenvarWrds.txt"), "Hello\nhelp\nworld\n");
  settings_path = folder_.Path(QStringLiteral("QuenvarDemo.INI"));
}

WindowFixture::~WindowFixture() {
  // Closed here rather than by the member's own destructor, so that the weights are reset after
  // the window is gone.
  window_.reset();
  Weights = {};
}

void WindowFixture::Open(const std::function<void(TForm1&)>& before_show) {
  window_ = std::make_unique<TForm1>(
      SettingsLocation(settings_path.toStdString(), MissingFolders::kFail, starting_path.toStdString()));
  if (before_show) before_show(*window_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QCoreApplication::processEvents();  // the activation handler waits in the queue
}

void WindowFixture::Recognize() const { QTest::mouseClick(window_->RzBitBtn1, Qt::LeftButton); }

}  // namespace quenvar::test_support
