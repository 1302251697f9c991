// QuenvarDemo: the window program.
#include <QApplication>

#include "ui/main_window.h"
#include "ui/platform/application.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  quenvar::SetApplicationTitle(QStringLiteral("Quenvar Demo"));
  TForm1 main_window;
  Form1 = &main_window;
  main_window.show();
  application.exec();
  return 0;
}
