// The main window: input box, "Recognize", output box, "Weights", Close and
// the status pane.
#pragma once

#include <memory>
#include <string>

#include <QWidget>

#include "settings/settings_location.h"
#include "ui/weights_writer.h"

class QCloseEvent;

namespace quenvar {
class BitButton;
class Memo;
class QuenvarClass;
class SettingsFile;
class StatusPane;
}  // namespace quenvar

/// The window the user works in. It owns the engine object with its
/// dictionary, the settings file and every weights dialog it opened.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  /// `settings` is where the running executable keeps them unless given.
  explicit TForm1(quenvar::SettingsLocation settings = DefaultSettingsLocation(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  /// The settings file of the running executable, worked out once.
  static quenvar::SettingsLocation DefaultSettingsLocation();

  /// Closes the window as any close request does, for the system (SIGTERM,
  /// SIGHUP), and ends the program: a write that fails is reported on
  /// standard error, since no one is there to dismiss a box, and the
  /// program ends all the same, as at logoff.
  void EndAsTheSystemAsks();

  // The controls keep their designer names.
  /// The input box, where the user types or pastes the text.
  quenvar::Memo* memoInput;
  /// The output box, one recognized line for each input line.
  quenvar::Memo* memoOutput;
  /// The "Recognize" button.
  quenvar::BitButton* RzBitBtn1;
  /// The Close button.
  quenvar::BitButton* RzBitBtn2;
  /// The status pane: "Loading From File...", "Recognizing...", the elapsed time.
  quenvar::StatusPane* RzStatusPane1;
  /// The "Weights" button, which opens the weights dialog.
  quenvar::BitButton* RzBitBtn3;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RzBitBtn2Click(QObject* Sender);
  void FormDestroy(QObject* Sender);
  void FormCreate(QObject* Sender);
  void FormActivate(QObject* Sender);
  void RzBitBtn1Click(QObject* Sender);
  void RzBitBtn3Click(QObject* Sender);
  void FormCloseQuery(QObject* Sender, bool& CanClose);

  void CreateControls();
  void PlaceControls();
  void ConnectHandlers();
  void ShowStatus(const QString& text);
  void WriteWeightsForTheSession();
  void WriteWeightsOnTheWayOut();

  bool WordsLoaded = false;
  std::unique_ptr<quenvar::QuenvarClass> WordMatcher;
  std::unique_ptr<quenvar::SettingsFile> SettingsFile;
  const quenvar::SettingsLocation settings_location_;
  quenvar::WeightsWriter weights_writer_;
  bool close_requested_ = false;
  bool ending_for_the_system_ = false;
};
