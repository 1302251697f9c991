/*
 * Moves the process into a scratch folder and back, and reads and writes files there by name.
 */
#include "testing/window/work_folder.h"

#include <QDir>
#include <QFile>

namespace quenvar::test_support {

// folder_ is declared first, so it exists before the body enters it.
WorkFolder::WorkFolder() : previous_(QDir::currentPath()) {
  QDir::setCurrent(QString::fromStdString(folder_.path().string()));
}

// The body runs before folder_ is destroyed, so the process has left the folder when it is
// removed.
WorkFolder::~WorkFolder() { QDir::setCurrent(previous_); }

QString WorkFolder::Path(const QString& name) const {
  return QDir(QString::fromStdString(folder_.path().string())).filePath(name);
}

void WorkFolder::Write(const QString& name, const QByteArray& bytes) const {
  QFile file(Path(name));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QByteArray WorkFolder::Read(const QString& name) const {
  QFile file(Path(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quenvar::test_support
