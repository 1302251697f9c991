// QuenvarDemo: the window program.
#include <QApplication>

#include "ui/main_window.h"
#include "ui/platform/application.h"
#include "ui/platform/termination_watcher.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  quenvar::SetApplicationTitle(QStringLiteral("Quenvar Demo"));
  TForm1 main_window;
  Form1 = &main_window;
  // Logging out or shutting down sends SIGTERM. Quitting asks every window to
  // close, as any close request does, so the main window writes the weights;
  // an open weights dialog ends with it.
  quenvar::TerminationWatcher termination([] { QCoreApplication::quit(); });
  main_window.show();
  application.exec();
  return 0;
}
