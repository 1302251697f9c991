#include "ui/kit/memo.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace quenvar {

namespace {

/// `line` with every character that a text box takes as a line or paragraph
/// break (the document's own block and frame markers included) replaced by
/// U+FFFD, so that it stays one line of the box.
QString OneLine(QString line) {
  for (QChar& character : line) {
    switch (character.unicode()) {
      case u'\n':
      case u'\r':
      case QChar::LineSeparator:
      case QChar::ParagraphSeparator:
      case 0xFDD0:  // a frame's start in a text document
      case 0xFDD1:  // a frame's end
        character = QChar::ReplacementCharacter;
        break;
      default:
        break;
    }
  }
  return line;
}

/// The time between two frames of the screen `widget` is on, in milliseconds.
int FrameMilliseconds(const QWidget* widget) {
  const QScreen* screen = widget->screen();
  const qreal rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
  return std::clamp(qRound(1000 / rate), 4, 50);
}

}  // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent), view_refresh_(new QTimer(this)) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  setFocusPolicy(Qt::StrongFocus);
  view_refresh_->setSingleShot(true);
  view_refresh_->setTimerType(Qt::PreciseTimer);
  connect(view_refresh_, &QTimer::timeout, this, &Memo::RefreshView);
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
  HoldView();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // Every line ends with a break, so an empty line still counts as one.
  if (cursor.block().length() > 1) cursor.insertBlock();
  // The text and its break go in as one change, which lays out nothing.
  cursor.insertText(OneLine(line) + QChar::ParagraphSeparator);
}

// Lines can come in far faster than a screen shows them. Laying out,
// scrolling and repainting after each would cost more than finding the line,
// so the layout's notices that would set this off are held back until the
// next frame, and the view then catches up once with all the lines.
void Memo::HoldView() {
  if (view_refresh_->isActive()) return;
  held_layout_ = document()->documentLayout();
  held_layout_->blockSignals(true);
  view_refresh_->start(FrameMilliseconds(this));
}

void Memo::RefreshView() {
  if (held_layout_) held_layout_->blockSignals(false);
  held_layout_ = nullptr;
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  // The size notice held back sets the scroll bars to the new length, once.
  emit layout->documentSizeChanged(layout->documentSize());
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  viewport()->update();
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
