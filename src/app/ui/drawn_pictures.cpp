/*
 * Paints the toolbar and wait-window pictures with QPainter. navigationIcon picks a drawing
 * function by enumerator, while printerPicture and dataPicture name theirs directly; drawPicture
 * then runs it on a transparent square pixmap. The functions work in canvas units with y growing
 * downwards. Later shapes cover earlier ones, so the order of calls is the stacking order, and pen
 * and brush stay in force until they are set again.
 */
#include "app/ui/drawn_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace cenzurka {

namespace {

const QColor kNavy(31, 58, 104);
const QColor kBlue(58, 110, 180);
const QColor kOrange(232, 137, 43);
const QColor kPaper(252, 250, 243);
const QColor kInk(70, 70, 70);

// Every picture is drawn on a 64 x 64 canvas and scaled to the size asked for.
QPixmap drawPicture(int size, const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Has to be set before draw runs. At size 32 the factor is 0.5, so canvas point (64, 64) lands
  // on (32, 32).
  painter.scale(size / 64.0, size / 64.0);
  draw(painter);
  return pixmap;
}

// The width is in canvas units and shrinks with the picture: the default 2 becomes 1 pixel at size
// 32.
QPen outline(const QColor& color, double width = 2.0) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawSheet(QPainter& p, const QRectF& sheet, int lines) {
  p.setPen(outline(kInk, 1.5));
  p.setBrush(kPaper);
  p.drawRect(sheet);
  p.setPen(outline(QColor(150, 150, 150), 1.5));
  // Dividing by lines + 1 leaves a gap below the last line too. A sheet 22 high with 2 lines gives
  // 14 / 3, about 4.67, so the lines lie about 8.67 and 13.33 below its top.
  const double step = (sheet.height() - 8) / (lines + 1);
  for (int i = 1; i <= lines; ++i) {
    const double y = sheet.top() + 4 + i * step;
    p.drawLine(QPointF(sheet.left() + 4, y), QPointF(sheet.right() - 4, y));
  }
}

// The body, from y 22 to 46, hides the lowest 4 units of the first sheet, which seems to go into
// it. The second sheet is drawn last and lies in front.
void drawPrinter(QPainter& p) {
  drawSheet(p, QRectF(18, 4, 28, 22), 2);
  QLinearGradient body(0, 22, 0, 46);
  body.setColorAt(0, QColor(120, 126, 138));
  body.setColorAt(1, QColor(70, 76, 88));
  p.setPen(outline(QColor(45, 48, 56)));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(6, 22, 52, 24), 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 200, 90));
  p.drawEllipse(QPointF(50, 30), 2.5, 2.5);
  drawSheet(p, QRectF(15, 38, 34, 22), 3);
}

void drawData(QPainter& p) {
  const QRectF top(10, 6, 44, 14);
  QLinearGradient side(10, 0, 54, 0);
  side.setColorAt(0, kBlue);
  side.setColorAt(0.5, QColor(110, 160, 220));
  side.setColorAt(1, kNavy);
  p.setPen(outline(kNavy));
  p.setBrush(side);
  // Goes down the left side, along the lower half of the bottom ellipse and up the right side. The
  // top stays open, since the ellipse drawn later covers that edge.
  QPainterPath cylinder;
  cylinder.moveTo(10, 13);
  cylinder.lineTo(10, 51);
  cylinder.arcTo(QRectF(10, 44, 44, 14), 180, 180);
  cylinder.lineTo(54, 13);
  p.drawPath(cylinder);
  p.setBrush(Qt::NoBrush);
  for (const double y : {25.0, 38.0}) {
    QPainterPath band;
    // Starts the path on the arc itself. arcTo alone would first draw a line from the origin.
    band.arcMoveTo(QRectF(10, y - 7, 44, 14), 180);
    band.arcTo(QRectF(10, y - 7, 44, 14), 180, 180);
    p.drawPath(band);
  }
  p.setBrush(QColor(170, 200, 240));
  p.drawEllipse(top);
  p.setPen(outline(kOrange, 3));
  p.drawLine(QPointF(44, 40), QPointF(56, 52));
  p.drawLine(QPointF(56, 52), QPointF(56, 42));
  p.drawLine(QPointF(56, 52), QPointF(46, 52));
}

void drawBuilding(QPainter& p) {
  p.setPen(outline(kNavy));
  p.setBrush(QColor(235, 225, 205));
  p.drawRect(QRectF(8, 26, 48, 32));
  p.setBrush(kOrange);
  p.drawPolygon(QPolygonF({QPointF(4, 28), QPointF(32, 10), QPointF(60, 28)}));
  p.setBrush(kBlue);
  // The two columns mirror each other about the middle, x 32: they cover 13 to 21 and 43 to 51.
  for (const double x : {13.0, 43.0}) {
    p.drawRect(QRectF(x, 32, 8, 8));
    p.drawRect(QRectF(x, 44, 8, 8));
  }
  p.setBrush(kNavy);
  p.drawRect(QRectF(27, 40, 10, 18));
  p.drawLine(QPointF(32, 10), QPointF(32, 2));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 30, 40));
  p.drawRect(QRectF(32, 2, 9, 5));
}

void drawBoard(QPainter& p) {
  p.setPen(outline(QColor(120, 80, 40), 3));
  p.setBrush(QColor(40, 100, 70));
  p.drawRect(QRectF(6, 8, 52, 36));
  p.setPen(outline(Qt::white, 2));
  p.drawLine(QPointF(12, 18), QPointF(34, 18));
  p.drawLine(QPointF(12, 26), QPointF(44, 26));
  p.drawLine(QPointF(12, 34), QPointF(28, 34));
  p.setPen(outline(QColor(120, 80, 40), 3));
  p.drawLine(QPointF(18, 44), QPointF(12, 58));
  p.drawLine(QPointF(46, 44), QPointF(52, 58));
}

// The figure is centred on x, and its body ends at y 60 at any scale. Head and shoulders shrink
// towards y 40: at scale 0.8 the head's centre moves from 20 to 24. The curve does not reach top,
// which is only the height of its control points; at scale 1 they lie at 32 and the curve peaks at
// 39.
void drawPerson(QPainter& p, double x, double scale, const QColor& color) {
  p.setPen(outline(kNavy));
  p.setBrush(QColor(245, 205, 170));
  p.drawEllipse(QPointF(x, 20 * scale + (1 - scale) * 40), 9 * scale, 9 * scale);
  p.setBrush(color);
  const double top = 32 * scale + (1 - scale) * 40;
  QPainterPath body;
  body.moveTo(x - 16 * scale, 60);
  body.cubicTo(x - 16 * scale, top, x + 16 * scale, top, x + 16 * scale, 60);
  body.closeSubpath();
  p.drawPath(body);
}

void drawStudents(QPainter& p) {
  // The smaller figure comes first so that the larger one stands in front of it.
  drawPerson(p, 42, 0.8, kOrange);
  drawPerson(p, 24, 1.0, kBlue);
}

void drawFilling(QPainter& p) {
  drawSheet(p, QRectF(8, 4, 38, 54), 5);
  // The pencil is drawn upright around the origin, then moved and turned 40 degrees clockwise. Its
  // tip (0, 20) ends up near (31, 49), on the sheet. restore takes the transformation back.
  p.save();
  p.translate(44, 34);
  p.rotate(40);
  p.setPen(outline(kNavy, 1.5));
  p.setBrush(kOrange);
  p.drawRect(QRectF(-4, -24, 8, 34));
  p.setBrush(QColor(240, 210, 160));
  p.drawPolygon(QPolygonF({QPointF(-4, 10), QPointF(4, 10), QPointF(0, 20)}));
  p.setBrush(QColor(230, 120, 140));
  p.drawRect(QRectF(-4, -30, 8, 6));
  p.restore();
}

void drawDeclension(QPainter& p) {
  QFont font("DejaVu Serif");
  // A pixel size counts in canvas units and scales with the painter, whereas a point size would
  // depend on the screen's resolution.
  font.setPixelSize(34);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kNavy);
  p.drawText(QRectF(0, 2, 40, 40), Qt::AlignCenter, QStringLiteral("A"));
  p.setPen(kOrange);
  p.drawText(QRectF(24, 20, 40, 40), Qt::AlignCenter, QStringLiteral("ą"));
}

void drawChart(QPainter& p) {
  p.setPen(outline(kInk));
  p.drawLine(QPointF(6, 4), QPointF(6, 58));
  p.drawLine(QPointF(6, 58), QPointF(60, 58));
  p.setPen(outline(kNavy, 1.5));
  const struct {
    double x;
    double height;
    QColor color;
  } bars[] = {{12, 20, kBlue}, {25, 36, kOrange}, {38, 28, kBlue}, {51, 46, kOrange}};
  for (const auto& bar : bars) {
    p.setBrush(bar.color);
    // Bars stand on y 56 and grow upwards: a height of 20 covers 36 to 56.
    p.drawRect(QRectF(bar.x, 56 - bar.height, 8, bar.height));
  }
}

}  // namespace

QIcon navigationIcon(NavigationPicture picture) {
  std::function<void(QPainter&)> draw;
  // A new enumerator needs its case here. Otherwise draw stays empty, and calling an empty
  // std::function throws std::bad_function_call.
  switch (picture) {
    case NavigationPicture::Jednostki:
      draw = drawBuilding;
      break;
    case NavigationPicture::Klasy:
      draw = drawBoard;
      break;
    case NavigationPicture::Uczniowie:
      draw = drawStudents;
      break;
    case NavigationPicture::Wypelnianie:
      draw = drawFilling;
      break;
    case NavigationPicture::Drukowanie:
      draw = drawPrinter;
      break;
    case NavigationPicture::Odmiana:
      draw = drawDeclension;
      break;
    case NavigationPicture::Zestawienia:
      draw = drawChart;
      break;
  }
  QIcon icon;
  // Each size is painted separately, not scaled from the other, which keeps the edges sharp.
  icon.addPixmap(drawPicture(32, draw));
  icon.addPixmap(drawPicture(64, draw));
  return icon;
}

QPixmap printerPicture(int size) {
  return drawPicture(size, drawPrinter);
}

QPixmap dataPicture(int size) {
  return drawPicture(size, drawData);
}

}  // namespace cenzurka
