#include "store/ui/abs_frame.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <memory>

#include "ui/test_services.h"

namespace cenzurka::test {

class AbsFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void childrenGoingAwayWithTheFrameNoLongerReachIt();
};

namespace {

// A work area whose grid header and a spare child report to a slot of its own, as the real work
// areas' grids do.
class ProbeFrame : public TAbsFrame {
 public:
  ProbeFrame(MainWindowServices& services, int& calls) : TAbsFrame(services), calls_(calls) {
    auto* model = new QStandardItemModel(3, 2, this);
    auto* grid = new QTableView(this);
    grid->setModel(model);
    spare_ = new QObject(this);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, &ProbeFrame::count);
    connect(spare_, &QObject::destroyed, this, &ProbeFrame::count);
  }

  void dropSpare() { delete spare_; }

 private:
  void count() { ++calls_; }

  int& calls_;
  QObject* spare_ = nullptr;
};

}  // namespace

void AbsFrameTest::childrenGoingAwayWithTheFrameNoLongerReachIt() {
  TestServices services;
  int calls = 0;
  auto frame = std::make_unique<ProbeFrame>(services, calls);
  frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
  frame->dropSpare();
  QVERIFY(calls > 0);
  // Closing the shown window hides the header and the children are deleted: the frame's own
  // part is gone by then.
  const int whileWhole = calls;
  frame.reset();
  QCOMPARE(calls, whileWhole);
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::AbsFrameTest)
#include "abs_frame_test.moc"
