// A multi-line text box seen as a list of lines.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>

class QAbstractTextDocumentLayout;
class QTimer;

namespace quenvar {

/// A text box without word wrap whose lines are the texts between line
/// breaks; both scroll bars are always shown.
class Memo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Memo(QWidget* parent = nullptr);

  /// The number of lines; an empty last line after a final break is no line.
  int LineCount() const;

  /// Line `index`, whole however long it is; empty text past the end.
  QString Line(int index) const;

  /// Adds `line` as the new last line, an empty one included; any character
  /// that would break it shows as U+FFFD. The line is in the box at once;
  /// the view catches up at the next screen frame, scrolled to the end.
  void AppendLine(const QString& line);

  /// Makes the box read-only; it still takes the focus and lets text be selected.
  void SetReadOnly(bool read_only);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void HoldView();
  void RefreshView();

  QTimer* view_refresh_;
  QPointer<QAbstractTextDocumentLayout> held_layout_;
};

}  // namespace quenvar
