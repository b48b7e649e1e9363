#include "platform/Platform.h"

#include <QApplication>

// Stand-in entry point until the start-up order is built.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Platform::install(Platform::qtServices());
    return 0;
}
