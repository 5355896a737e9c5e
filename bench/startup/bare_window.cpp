// The baseline: the least a Qt Widgets program does to show a window of the same size and end.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1120, 650);
    window.show();
    // Once the loop has run a pass the window is shown; then it closes, as the program's does.
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return QApplication::exec();
}
