// Answers the modal windows a test opens, as a user would.
#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace quenvar::test_support {

/// While it lives, hands every modal window that opens to `answer` and keeps
/// a note of it. A window that `answer` leaves open is not handed over again.
class ModalWatcher : public QObject {
  Q_OBJECT

 public:
  using Answer = std::function<void(QWidget* modal)>;

  struct Seen {
    QString title;
    QString text;   // message boxes only, as it reads on the screen
    int icon = -1;  // QMessageBox::Icon for message boxes
  };

  explicit ModalWatcher(Answer answer);

  /// Every modal window seen so far, in the order they opened.
  const QList<Seen>& seen() const { return seen_; }

  /// Clicks the OK button of the message box `modal`.
  static void ClickOk(QWidget* modal);

 private:
  void Look();

  Answer answer_;
  QTimer* timer_;
  QPointer<QWidget> current_;
  QList<Seen> seen_;
};

}  // namespace quenvar::test_support
