#include "app/App.h"

// Stand-in until this part of the game is built; replaced by the real code.

App &App::instance() { static App app; return app; }
void App::resetForTests() { instance() = App(); }
QString App::ShortVersion() { return QStringLiteral("1.5.7"); }
QString App::Copyright() { return QString(); }
App::App() {}
void App::Constructor() {}
void App::Event_Open() {}
void App::Event_OpenDocument(const FolderItemRef &item) { EvOpDoc(item); }
void App::DefVolSon() {}
void App::ReplaceWM(qint16, qint16) {}
