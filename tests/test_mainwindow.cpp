#include "support/GameFixture.h"
#include "mainwindow/Menubar1.h"
#include <QAction>
#include <QMenuBar>
#include <QTest>
class T : public QObject { Q_OBJECT
private slots:
  void smoke() {
      GameFixture f;
      f.tp.dialogs->allowUnexpected = true;
      auto &w = f.w();
      qDebug() << w.CanvPlateau()->mPics.size() << Fncts::DrapMenu << w.NbTrous << w.NoCoup << f.tp.dialogs->shown.size();
      for (auto &p : w.CanvPlateau()->mPics) qDebug() << p->id << p->x << p->y << p->image->width();
  }
};
QTEST_MAIN(T)
#include "test_mainwindow.moc"
