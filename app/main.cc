// QuenvarDemo: the window program.
#include <QApplication>

#include "ui/main_window.h"
#include "ui/kit/application.h"
#include "ui/kit/termination_watcher.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  quenvar::SetApplicationTitle(QStringLiteral("Quenvar Demo"));
  TForm1 main_window;
  // Logging out or shutting down sends SIGTERM: the window is asked to close
  // as at any close request, so the weights are written, and the program ends.
  quenvar::TerminationWatcher termination([&main_window] { main_window.EndAsTheSystemAsks(); });
  main_window.show();
  application.exec();
  return 0;
}
