/*
 * Turns an exception into text, through ErrorMessage and then ErrorBoxText, so that the modal box
 * and standard error word it alike.
 */
#include "ui/kit/error_display.h"

#include <cstdio>
#include <new>

#include <QApplication>
#include <QMessageBox>

#include "ui/kit/application.h"

namespace quenvar {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The cast matters where char is signed: the UTF-8 byte 0xA9 would be negative and compare below
  // '.' (46). As it is, '/' (47) gains a full stop and ',' (44) does not.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string ErrorMessage(const std::exception& error) {
  // The cast also matches classes derived from bad_alloc, such as bad_array_new_length.
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "Out of memory";
  return error.what();
}

void ShowError(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                  QString::fromUtf8(ErrorBoxText(ErrorMessage(error))), QMessageBox::Ok,
                  QApplication::activeWindow());
  // A message may quote a path or a line, which must show as written.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ReportOnStandardError(const std::exception& error) {
  std::fprintf(stderr, "%s: %s\n", ApplicationTitle().toLocal8Bit().constData(),
               ErrorBoxText(ErrorMessage(error)).c_str());
}

}  // namespace quenvar
