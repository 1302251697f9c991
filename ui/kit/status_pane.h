// A pane at the foot of a window that shows one line of status text.
#pragma once

#include <QLabel>

namespace quenvar {

/// A status text in its own bold maroon font, 4 pixels in from the left,
/// that never takes the focus.
class StatusPane : public QLabel {
  Q_OBJECT

 public:
  explicit StatusPane(QWidget* parent = nullptr);

  /// Sets the text; it is repainted at the next ProcessMessages.
  void SetCaption(const QString& caption);

  /// The text now set.
  QString Caption() const;
};

}  // namespace quenvar
