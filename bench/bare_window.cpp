// The yardstick of the start-up benchmark: the least a Qt Widgets program does to put a window
// of the game's size with a menu bar on screen.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char *title : {"Fichier", "Edition", "Options", "Aide"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Quitter"));
    window.resize(266, 456);
    window.show();
    return QApplication::exec();
}
