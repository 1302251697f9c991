#include "ui/main_window.h"

#include <QSessionManager>
#include <QtWidgets>

#include "engine/quenvar.h"
#include "engine/weight_set.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "speller/shipped_files.h"
#include "ui/elapsed_time.h"
#include "ui/kit/activation_watcher.h"
#include "ui/kit/application.h"
#include "ui/kit/bit_button.h"
#include "ui/kit/error_display.h"
#include "ui/kit/form_style.h"
#include "ui/kit/memo.h"
#include "ui/kit/status_pane.h"
#include "ui/kit/termination_watcher.h"
#include "ui/weights_dialog.h"

using quenvar::BitButton;
using quenvar::RunHandler;

namespace {


}  // namespace

TForm1::TForm1(quenvar::SettingsLocation settings, QWidget* parent)
    : QWidget(parent), settings_location_(std::move(settings)) {
  setWindowTitle(tr("Quenvar Demo"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  CreateControls();
  PlaceControls();
  ConnectHandlers();
  memoInput->setFocus();
  RunHandler([this] { FormCreate(this); });
}

TForm1::~TForm1() {
  // The controls and the dialogs go after this, with the widget itself.
  RunHandler([this] { FormDestroy(this); });
}

quenvar::SettingsLocation TForm1::DefaultSettingsLocation() {
  return quenvar::WindowSettingsLocation();
}

void TForm1::CreateControls() {
  memoInput = new quenvar::Memo(this);
  memoInput->setObjectName(QStringLiteral("memoInput"));

  memoOutput = new quenvar::Memo(this);
  memoOutput->setObjectName(QStringLiteral("memoOutput"));
  memoOutput->SetReadOnly(true);

  RzBitBtn1 = new BitButton(BitButton::Kind::kCustom, this);
  RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
  RzBitBtn1->setText(tr("Recognize"));
  RzBitBtn1->SetGlyph(QStringLiteral("glyph.xpm"));

  RzBitBtn2 = new BitButton(BitButton::Kind::kClose, this);
  RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));

  RzStatusPane1 = new quenvar::StatusPane(this);
  RzStatusPane1->setObjectName(QStringLiteral("RzStatusPane1"));

  RzBitBtn3 = new BitButton(BitButton::Kind::kCustom, this);
  RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
  RzBitBtn3->setText(tr("Weights"));
  RzBitBtn3->SetGlyph(QStringLiteral("glyph.xpm"));

  setTabOrder(memoInput, RzBitBtn1);
  setTabOrder(RzBitBtn1, RzBitBtn2);
  setTabOrder(RzBitBtn2, memoOutput);
  setTabOrder(memoOutput, RzBitBtn3);
}

// Every position and size of the window, in pixels of its client area.
void TForm1::PlaceControls() {
  quenvar::SetUpForm(this, QSize(437, 391));
  memoInput->setGeometry(4, 4, 429, 145);
  RzBitBtn1->setGeometry(4, 160, 97, 25);
  RzBitBtn2->setGeometry(356, 160, 75, 25);
  memoOutput->setGeometry(4, 196, 429, 153);
  RzBitBtn3->setGeometry(176, 160, 81, 25);
  RzStatusPane1->setGeometry(0, 357, 437, 34);
  quenvar::CentreOnScreen(this);
}

void TForm1::ConnectHandlers() {
  connect(RzBitBtn1, &QPushButton::clicked, this,
          [this] { RunHandler([this] { RzBitBtn1Click(RzBitBtn1); }); });
  connect(RzBitBtn2, &QPushButton::clicked, this,
          [this] { RunHandler([this] { RzBitBtn2Click(RzBitBtn2); }); });
  connect(RzBitBtn3, &QPushButton::clicked, this,
          [this] { RunHandler([this] { RzBitBtn3Click(RzBitBtn3); }); });
  new quenvar::ActivationWatcher(this, [this] { RunHandler([this] { FormActivate(this); }); });
  // Logging off asks the program for its data and may then end it without
  // any close request, so the weights are written when the session ends,
  // and on the way out when no close request wrote them. A request for the
  // program's state is no end: session managers send one as soon as the
  // program registers and at every checkpoint, and the settings file is
  // not to appear or change while the program runs.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::WriteWeightsForTheSession);
  connect(qApp, &QCoreApplication::aboutToQuit, this, &TForm1::WriteWeightsOnTheWayOut);
}

void TForm1::closeEvent(QCloseEvent* event) {
  close_requested_ = true;
  bool CanClose = true;
  if (ending_for_the_system_) {
    try {
      FormCloseQuery(this, CanClose);
    } catch (const std::exception& error) {
      quenvar::ReportOnStandardError(error);
    }
  } else {
    RunHandler([this, &CanClose] { FormCloseQuery(this, CanClose); });
  }
  event->setAccepted(CanClose);
}

void TForm1::EndAsTheSystemAsks() {
  ending_for_the_system_ = true;
  quenvar::CloseAndEnd(this);
}

void TForm1::ShowStatus(const QString& text) {
  RzStatusPane1->SetCaption(text);
  quenvar::ProcessMessages();
}

// Each write replaces the whole file at once, so a session that ends in the
// middle of one leaves the old file or the new one, never half of either.
// A failure shows no box, even where the session manager would allow one:
// the session's end waits for every program's answer, so a box would hold
// it up until someone dismissed it, and at logoff the user can no longer
// put the file right. Standard error goes to the session's log. The close
// that follows tries again and says nothing more of the same failure.
void TForm1::WriteWeightsForTheSession() {
  if (!SettingsFile) return;
  try {
    weights_writer_.Write(*SettingsFile, quenvar::Weights);
  } catch (const std::exception& error) {
    quenvar::ReportOnStandardError(error);
  }
}

void TForm1::WriteWeightsOnTheWayOut() {
  if (close_requested_ || !SettingsFile) return;  // every close request wrote them
  try {
    weights_writer_.Write(*SettingsFile, quenvar::Weights);
  } catch (const std::exception& error) {
    quenvar::ReportOnStandardError(error);  // the program is ending: no one to answer a box
  }
}

void TForm1::FormCreate(QObject*) {
  WordMatcher = std::make_unique<quenvar::QuenvarClass>();
  WordsLoaded = false;
  SettingsFile = std::make_unique<quenvar::SettingsFile>(settings_location_.path,
                                                         settings_location_.missing_folders);
  quenvar::Weights =
      quenvar::SettingsFile(quenvar::PathToRead(settings_location_)).ReadWeights(quenvar::Weights);
}

void TForm1::FormActivate(QObject*) {
  if (WordsLoaded) return;
  ShowStatus(tr("Loading From File..."));
  WordMatcher->LoadWords(quenvar::kWordFileName);
  WordsLoaded = true;
  ShowStatus(QString());
}

void TForm1::RzBitBtn1Click(QObject*) {
  ShowStatus(tr("Recognizing..."));
  memoOutput->clear();
  quenvar::ProcessMessages();
  // A monotonic clock: a wall-clock jump during a run must not show.
  QElapsedTimer clock;
  clock.start();
  // The count is taken once; each line is read when its turn comes, so edits
  // made while the run pumps are picked up.
  const int line_count = memoInput->LineCount();
  for (int i = 0; i < line_count; ++i) {
    const QByteArray line = memoInput->Line(i).toUtf8();
    const std::string result = WordMatcher->RecognizeLine(std::string_view(line.data(), line.size()));
    memoOutput->AppendLine(QString::fromUtf8(result.data(), static_cast<qsizetype>(result.size())));
    quenvar::ProcessMessages();
  }
  ShowStatus(QString());
  const int64_t milliseconds = (clock.nsecsElapsed() + 500'000) / 1'000'000;
  RzStatusPane1->SetCaption(QString::fromStdString(quenvar::ElapsedTimeText(milliseconds)));
}

void TForm1::RzBitBtn2Click(QObject*) { close(); }

void TForm1::RzBitBtn3Click(QObject*) {
  // A new dialog each time, so that it shows the weights as they are now.
  Form2 = new TForm2(this);
  Form2->exec();
}

// Without a settings file, start-up failed before the weights were read:
// they are not the user's, and writing them would put the defaults over
// the user's own. The close goes on all the same.
void TForm1::FormCloseQuery(QObject*, bool&) {
  if (!SettingsFile) return;
  weights_writer_.Write(*SettingsFile, quenvar::Weights);
}

void TForm1::FormDestroy(QObject*) {
  WordMatcher.reset();
  SettingsFile.reset();
}
