// What every test of the main window starts from.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "testing/window/work_folder.h"

class TForm1;

namespace quenvar::test_support {

/// The weights at their defaults, a fresh current folder holding the word
/// list "Hello", "help", "world", and the window once a test opens it. The
/// window goes first, then the folder, and the weights are reset again.
class WindowFixture {
 public:
  WindowFixture();
  ~WindowFixture();
  WindowFixture(const WindowFixture&) = delete;
  WindowFixture& operator=(const WindowFixture&) = delete;

  const WorkFolder& folder() const { return folder_; }
  /// The window's settings file: QuenvarDemo.INI in the folder, unless a
  /// test points it elsewhere before opening the window.
  QString settings_path;
  /// The file the window starts from while none lies at settings_path;
  /// empty for none.
  QString starting_path;

  /// Makes the window, hands it to `before_show`, shows it and lets its
  /// first activation load the word list.
  void Open(const std::function<void(TForm1&)>& before_show = {});
  /// The window Open made, or null before.
  TForm1* window() const { return window_.get(); }
  /// Clicks "Recognize"; it returns once the run has ended.
  void Recognize() const;

 private:
  WorkFolder folder_;
  std::unique_ptr<TForm1> window_;
};

}  // namespace quenvar::test_support
