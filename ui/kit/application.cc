/*
 * Keeps one title string, shared by the setter and the getter, and pumps Qt's waiting events on
 * request.
 */
#include "ui/kit/application.h"

#include <QCoreApplication>
#include <QString>

namespace quenvar {

namespace {

QString& Title() {
  static QString title;
  return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

const QString& ApplicationTitle() { return Title(); }

// Event handlers run inside this call, so the caller can be re-entered before it returns.
void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace quenvar
