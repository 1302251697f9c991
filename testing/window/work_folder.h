// A scratch folder that is the current directory while a window test runs.
#pragma once

#include <QByteArray>
#include <QString>

#include "testing/temp_dir.h"

namespace quenvar::test_support {

/// A fresh folder, made the current directory until the object goes; the
/// program looks for its word file there.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  /// The full path of `name` inside the folder.
  QString Path(const QString& name) const;

  /// Creates or replaces the file `name` with `bytes`.
  void Write(const QString& name, const QByteArray& bytes) const;

  /// The bytes of the file `name`, empty when it is missing.
  QByteArray Read(const QString& name) const;

 private:
  TempDir folder_;
  QString previous_;
};

}  // namespace quenvar::test_support
