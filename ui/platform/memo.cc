#include "ui/platform/memo.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace quenvar {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  setFocusPolicy(Qt::StrongFocus);
}

int Memo::LineCount() const {
  const QTextDocument* text = document();
  const bool ends_with_break = text->lastBlock().length() == 1;
  return text->blockCount() - (ends_with_break ? 1 : 0);
}

QString Memo::Line(int index) const {
  if (index < 0 || index >= LineCount()) return QString();
  // Block lookup is logarithmic, so reading every line in turn stays linear.
  return document()->findBlockByNumber(index).text();
}

void Memo::AppendLine(const QString& line) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // Every line ends with a break, so an empty line still counts as one.
  if (cursor.block().length() > 1) cursor.insertBlock();
  cursor.insertText(line);
  cursor.insertBlock();
  setTextCursor(cursor);
}

void Memo::SetReadOnly(bool read_only) {
  setReadOnly(read_only);
  if (read_only) {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  // Text put in by the program is not the user's to undo.
  setUndoRedoEnabled(!read_only);
}

void Memo::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter would insert a soft break that looks like a line but is none.
  const bool is_enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (is_enter && (event->modifiers() & Qt::ShiftModifier) && !isReadOnly()) {
    insertPlainText(QStringLiteral("\n"));
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace quenvar
