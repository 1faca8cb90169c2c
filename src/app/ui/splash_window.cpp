/*
 * Paints a start-up picture in code and holds it on the screen around the start-up work. The work
 * runs in the calling thread between the first paint and a short modal wait, so the picture must
 * be drawn before the work starts. Painting goes from back to front: background, certificate,
 * texts, and last the frame.
 */
#include "app/ui/splash_window.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>

#include "store/program_info.h"

namespace cenzurka {

namespace {

constexpr int kWidth = 583;
constexpr int kHeight = 387;
const QColor kNavy(31, 58, 104);
const QColor kOrange(232, 137, 43);

// A certificate on the desk: the sheet with its lines, the red-and-white band and the seal.
void drawCertificate(QPainter& p, const QRectF& sheet) {
  p.save();
  // Moves the origin to the middle of the sheet and back, so that the tilt turns the sheet about
  // its own centre and not about the window's corner.
  p.translate(sheet.center());
  p.rotate(-6);
  p.translate(-sheet.center());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  // The shadow is drawn first, shifted right and down, so that the sheet covers all but its edge.
  p.drawRect(sheet.translated(6, 8));
  QLinearGradient paper(sheet.topLeft(), sheet.bottomRight());
  paper.setColorAt(0, QColor(255, 253, 245));
  paper.setColorAt(1, QColor(240, 234, 215));
  p.setBrush(paper);
  p.setPen(QPen(QColor(190, 180, 150), 1));
  p.drawRect(sheet);

  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The white and the red stripe are 7 pixels each and touch: 18 to 25 and 25 to 32 below the top
  // of the sheet.
  p.drawRect(QRectF(sheet.left(), sheet.top() + 18, sheet.width(), 7));
  p.setBrush(QColor(220, 20, 60));
  p.drawRect(QRectF(sheet.left(), sheet.top() + 25, sheet.width(), 7));

  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(15);
  title.setBold(true);
  p.setFont(title);
  p.setPen(kNavy);
  p.drawText(QRectF(sheet.left(), sheet.top() + 40, sheet.width(), 24), Qt::AlignCenter,
             QStringLiteral("ŚWIADECTWO"));

  p.setPen(QPen(QColor(160, 160, 160), 1.2));
  for (int line = 0; line < 8; ++line) {
    const double y = sheet.top() + 80 + line * 18;
    const double right = line % 3 == 2 ? sheet.center().x() : sheet.right() - 18;
    p.drawLine(QPointF(sheet.left() + 18, y), QPointF(right, y));
  }
  // For the sheet used below, with right edge 236 and bottom 302, the seal's centre is (194, 262).
  // It is drawn after the lines and so covers their ends.
  const QPointF seal(sheet.right() - 42, sheet.bottom() - 40);
  QRadialGradient wax(seal, 22);
  wax.setColorAt(0, QColor(230, 70, 60));
  wax.setColorAt(1, QColor(160, 20, 30));
  p.setBrush(wax);
  p.setPen(QPen(QColor(130, 20, 20), 1.5));
  p.drawEllipse(seal, 22, 22);
  p.setPen(QPen(QColor(255, 220, 200), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(seal, 15, 15);
  // Drops the tilt, pen, brush and font, so the caller goes on in window coordinates.
  p.restore();
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashWindow"));
  setWindowTitle(QString::fromLatin1(kProductName));
  setFixedSize(kWidth, kHeight);
  // Without a primary screen the position is left to the window system.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

// The work blocks the event loop, so the window cannot repaint itself until the work returns.
bool SplashWindow::runStartup(const std::function<bool()>& startupWork,
                              std::chrono::milliseconds showFor) {
  show();
  raise();
  // Paints at once instead of queueing; the events after it let the window system show the result
  // before the work begins.
  repaint();
  QCoreApplication::processEvents();
  if (!startupWork()) {
    hide();
    return false;
  }
  // The timer starts after the work, so showFor is added to the time the work took. Its accept
  // ends the exec below; the dialog's result code is not used.
  QTimer::singleShot(showFor, this, &QDialog::accept);
  exec();
  return true;
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();

  QLinearGradient sky(area.topLeft(), area.bottomRight());
  sky.setColorAt(0, QColor(44, 82, 140));
  sky.setColorAt(1, QColor(18, 36, 70));
  p.fillRect(area, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 18));
  // A faint circle around (543, 30) with radius 180; the window cuts off what reaches past its top
  // and right edges.
  p.drawEllipse(QPointF(kWidth - 40, 30), 180, 180);
  p.setBrush(kOrange);
  p.drawRect(QRectF(0, kHeight - 64, kWidth, 4));

  drawCertificate(p, QRectF(46, 52, 190, 250));

  QFont name(QStringLiteral("DejaVu Serif"));
  name.setPixelSize(54);
  name.setBold(true);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(262, 110, 300, 70), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(kProductName));
  QFont line(QStringLiteral("DejaVu Sans"));
  line.setPixelSize(17);
  p.setFont(line);
  p.setPen(QColor(225, 232, 245));
  p.drawText(QRectF(266, 180, 300, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Świadectwa szkolne\ni arkusze ocen"));

  QFont version(QStringLiteral("DejaVu Sans"));
  version.setPixelSize(13);
  p.setFont(version);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, kHeight - 52, kWidth - 14, 40), Qt::AlignRight | Qt::AlignBottom,
             QString::fromLatin1(kProductVersion));

  // Smoothing is switched off to keep the frame sharp. A 2-pixel pen centred on a rectangle 1
  // pixel inside covers exactly the outermost two pixels.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(10, 20, 40), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, kWidth - 2, kHeight - 2));
}

}  // namespace cenzurka
