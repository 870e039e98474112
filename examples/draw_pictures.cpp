// Draws the sample base's pictures: for each object of a table such as
// animals.tsv, a simple drawing of the animal in its place (forest, steppe,
// water, mountains, home), as its answers describe it: a furred beast, a
// bird, a fish, a frog or a hedgehog, as large as its size says, in its own
// colours. The drawings are the project's own, under its licence; they are
// written as JPEG files named as the program finds them.
//
//   draw_pictures animals.tsv FOLDER    (writes FOLDER/изображения/*.jpg)

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "storage/cp1251.h"
#include "storage/picture_files.h"

namespace {

// Every coordinate below is an absolute pixel on this 640 by 480 canvas.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The first five table columns in order; the sixth is read but not kept.
struct Animal {
  QString name, place, food, size, cover;
};

// Each animal's colours: body, and a second one (belly, spots, mane).
struct Colours {
  QColor body, second;
};

// Keyed by the exact object name from the table and built once, on first use. A name missing here
// gets the brown default chosen in `Draw`.
const std::map<QString, Colours>& Palette() {
  static const std::map<QString, Colours> palette = {
      {QStringLiteral("Волк"), {QColor(120, 120, 125), QColor(200, 200, 200)}},
      {QStringLiteral("Лиса"), {QColor(215, 100, 30), QColor(250, 245, 235)}},
      {QStringLiteral("Бурый медведь"), {QColor(100, 60, 30), QColor(80, 45, 20)}},
      {QStringLiteral("Ёж"), {QColor(110, 90, 70), QColor(60, 45, 35)}},
      {QStringLiteral("Лось"), {QColor(85, 60, 40), QColor(190, 170, 130)}},
      {QStringLiteral("Заяц-беляк"), {QColor(245, 245, 250), QColor(40, 40, 40)}},
      {QStringLiteral("Сайгак"), {QColor(205, 170, 115), QColor(245, 235, 215)}},
      {QStringLiteral("Суслик"), {QColor(185, 150, 100), QColor(230, 210, 170)}},
      {QStringLiteral("Степной орёл"), {QColor(95, 70, 45), QColor(230, 190, 60)}},
      {QStringLiteral("Щука"), {QColor(90, 120, 60), QColor(220, 225, 170)}},
      {QStringLiteral("Бобр"), {QColor(110, 75, 45), QColor(60, 50, 45)}},
      {QStringLiteral("Лягушка"), {QColor(80, 160, 60), QColor(230, 230, 140)}},
      {QStringLiteral("Горный козёл"), {QColor(150, 120, 90), QColor(70, 60, 50)}},
      {QStringLiteral("Снежный барс"), {QColor(225, 220, 205), QColor(70, 70, 70)}},
      {QStringLiteral("Кошка"), {QColor(235, 150, 60), QColor(255, 240, 220)}},
      {QStringLiteral("Корова"), {QColor(250, 250, 250), QColor(30, 30, 30)}},
  };
  return palette;
}

// Fills only the band above `horizon`; the caller paints the ground below it.
void Sky(QPainter& p, QColor top, QColor bottom, int horizon) {
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, top);
  sky.setColorAt(1, bottom);
  p.fillRect(0, 0, kWidth, horizon, sky);
}

// Where the animal lives, behind it; the ground's line is returned.
int DrawPlace(QPainter& p, const QString& place, QRandomGenerator& random) {
  // `place` must equal one of these words exactly. Any other text, including an empty field, falls
  // through to the home scene at the end. Each branch returns a ground line lower than its
  // horizon: the forest's horizon is 330 and its feet stand at 400.
  if (place == QStringLiteral("лес")) {
    Sky(p, QColor(150, 200, 235), QColor(210, 235, 245), 330);
    p.fillRect(0, 330, kWidth, kHeight - 330, QColor(70, 120, 50));
    for (int i = 0; i < 7; ++i) {
      // Firs sit 95 px apart with up to 29 px of jitter, so the seventh, at x 600 to 629, runs
      // past the right edge. Its trunk spans y 290 to 330, and its crown rises from a base at y
      // 300.
      const int x = 30 + i * 95 + random.bounded(30);
      const int h = 180 + random.bounded(80);
      p.fillRect(x + 14, 330 - 40, 12, 40, QColor(90, 60, 35));
      QPolygonF fir;
      fir << QPointF(x + 20, 330 - h) << QPointF(x - 25, 300) << QPointF(x + 65, 300);
      // Each fir draws one value from `random` for its shade of green. The sequence therefore
      // depends on how many draws came before.
      p.setBrush(QColor(30, 90 + random.bounded(30), 45));
      p.setPen(Qt::NoPen);
      p.drawPolygon(fir);
    }
    return 400;
  }
  if (place == QStringLiteral("степь")) {
    Sky(p, QColor(120, 180, 240), QColor(235, 235, 200), 300);
    p.fillRect(0, 300, kWidth, kHeight - 300, QColor(215, 195, 110));
    p.setPen(QPen(QColor(170, 150, 70), 2));
    for (int i = 0; i < 90; ++i) {
      // 90 grass blades start anywhere from y 305 down to the bottom. `bounded(-4, 5)` leans each
      // blade by -4 to 4 px, and its height is 8 to 15 px.
      const int x = random.bounded(kWidth);
      const int y = 305 + random.bounded(kHeight - 305);
      p.drawLine(x, y, x + random.bounded(-4, 5), y - 8 - random.bounded(8));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(520, 80), 40, 40);
    return 410;
  }
  if (place == QStringLiteral("вода")) {
    // Water starts high, at 140, so most of the picture is water.
    Sky(p, QColor(160, 210, 240), QColor(220, 240, 250), 140);
    QLinearGradient water(0, 140, 0, kHeight);
    water.setColorAt(0, QColor(70, 150, 200));
    water.setColorAt(1, QColor(20, 70, 120));
    p.fillRect(0, 140, kWidth, kHeight - 140, water);
    p.setPen(QPen(QColor(200, 230, 250, 160), 2));
    for (int i = 0; i < 14; ++i) {
      const int y = 160 + random.bounded(kHeight - 170);
      const int x = random.bounded(kWidth - 60);
      // Qt arc angles are in sixteenths of a degree. A start of 0 with a span of 180 * 16 draws
      // the upper half of a 40 by 12 ellipse, which reads as a wave crest.
      p.drawArc(x, y, 40, 12, 0, 180 * 16);
    }
    p.setPen(QPen(QColor(60, 120, 50), 5));
    for (int i = 0; i < 6; ++i) {
      const int x = 20 + random.bounded(kWidth - 40);
      // Reeds grow up from the bottom edge, 80 to 139 px tall, leaning by -20 to 19 px.
      p.drawLine(x, kHeight, x + random.bounded(-20, 20), kHeight - 80 - random.bounded(60));
    }
    // `DrawFish` ignores this line and places the fish at a fixed height. The other drawers use it
    // when an animal of water is not a fish.
    return 380;
  }
  if (place == QStringLiteral("горы")) {
    Sky(p, QColor(110, 160, 230), QColor(225, 235, 250), 360);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
      // Peaks start at x -60 plus 190 per index plus up to 39 px of jitter, and each is 300 px
      // wide. They therefore overlap, and the first one starts off the left edge.
      const double x = -60 + i * 190 + random.bounded(40);
      const double h = 220 + random.bounded(90);
      QPolygonF mountain;
      mountain << QPointF(x, 380) << QPointF(x + 150, 380 - h) << QPointF(x + 300, 380);
      p.setBrush(QColor(120, 115, 125));
      p.drawPolygon(mountain);
      QPolygonF snow;
      // The snow cap is a triangle from the peak down 60 px and 40 px to each side.
      snow << QPointF(x + 150, 380 - h) << QPointF(x + 110, 380 - h + 60)
           << QPointF(x + 190, 380 - h + 60);
      p.setBrush(Qt::white);
      p.drawPolygon(snow);
    }
    // Drawn after the mountains, this strip from y 370 covers their bases, which stand at 380.
    p.fillRect(0, 370, kWidth, kHeight - 370, QColor(150, 140, 120));
    return 420;
  }
  // At home: a wall with a window, a wooden floor.
  p.fillRect(0, 0, kWidth, 320, QColor(240, 225, 190));
  // A pane, its frame, and a mullion at x 470, halfway across the frame from 380 to 560.
  p.fillRect(380, 50, 180, 150, QColor(170, 215, 245));
  p.setPen(QPen(QColor(150, 110, 70), 10));
  p.setBrush(Qt::NoBrush);
  p.drawRect(380, 50, 180, 150);
  p.drawLine(470, 50, 470, 200);
  p.fillRect(0, 320, kWidth, kHeight - 320, QColor(185, 135, 85));
  p.setPen(QPen(QColor(150, 105, 60), 2));
  // Floor boards run every 28 px, from y 340 to the bottom.
  for (int y = 340; y < kHeight; y += 28) p.drawLine(0, y, kWidth, y);
  return 420;
}

// The pupil is shifted 0.2 r to the right, so every eye looks right, the way every drawer faces.
void Eye(QPainter& p, QPointF at, double r) {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(at, r, r);
  p.setBrush(Qt::black);
  p.drawEllipse(at + QPointF(r * 0.2, 0), r * 0.55, r * 0.55);
}

// A beast on four legs, facing right, its feet on `ground`.
void DrawBeast(QPainter& p, const Animal& a, const Colours& c, double scale, double ground) {
  // At full scale the body is 300 by 130 and the legs are 70. For example, a medium beast (0.8) on
  // the steppe (ground 410) gets w 240, h 104 and legs 56. Its body box then has its top at 410 -
  // 56 - 104 = 250 and its left edge at 200.
  const double w = 300 * scale, h = 130 * scale;
  const double legs = 70 * scale;
  const QRectF body(kWidth / 2.0 - w / 2, ground - legs - h, w, h);
  const QPen outline(c.body.darker(160), 3);
  p.setPen(outline);
  // Legs, the far ones darker.
  for (int i = 0; i < 4; ++i) {
    // The legs sit at 15, 25, 70 and 80 percent of the body's width. Indices 0 and 2 are the
    // darker, far legs.
    const double x = body.left() + w * (i < 2 ? 0.15 + 0.1 * i : 0.7 + 0.1 * (i - 2));
    p.setBrush(i % 2 ? c.body : c.body.darker(120));
    // Each leg starts 15 * scale above the body's bottom, so its top is hidden once the body is
    // drawn over it.
    p.drawRoundedRect(QRectF(x, body.bottom() - 15 * scale, 24 * scale, legs + 15 * scale), 8, 8);
  }
  // The tail: a bushy one for the fox and the wolf, a flat one for the beaver.
  p.setBrush(a.name == QStringLiteral("Лиса") ? c.body : c.body.darker(110));
  // Tails are drawn before the body, so the body covers where they join. The beaver's tail is a
  // flat ellipse in its second colour, sticking out low on the left.
  if (a.name == QStringLiteral("Бобр")) {
    p.setBrush(c.second);
    p.drawEllipse(QRectF(body.left() - 80 * scale, body.bottom() - 30 * scale, 110 * scale, 40 * scale));
  } else if (a.name == QStringLiteral("Лиса") || a.name == QStringLiteral("Волк") ||
             a.name == QStringLiteral("Снежный барс") || a.name == QStringLiteral("Кошка")) {
    QPainterPath tail;
    tail.moveTo(body.left() + 10, body.top() + h * 0.3);
    // This tail is a cubic curve stroked with a thick, round-capped pen rather than filled; its
    // width is 26 * scale.
    tail.cubicTo(body.left() - 90 * scale, body.top(), body.left() - 120 * scale, body.bottom(),
                 body.left() - 60 * scale, body.bottom() + 20 * scale);
    p.setPen(QPen(a.name == QStringLiteral("Лиса") ? c.body : c.body.darker(110), 26 * scale,
                  Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    // Only the fox gets a pale disc at the tail's tip, in its second colour.
    if (a.name == QStringLiteral("Лиса")) {
      p.setPen(Qt::NoPen);
      p.setBrush(c.second);
      p.drawEllipse(QPointF(body.left() - 60 * scale, body.bottom() + 18 * scale), 14 * scale,
                    14 * scale);
    }
    // Restores the outline pen that the tail stroke replaced.
    p.setPen(outline);
  }
  // Body with its belly.
  p.setBrush(c.body);
  p.drawEllipse(body);
  p.setPen(Qt::NoPen);
  p.setBrush(c.second);
  // Only these two names get spots instead of a belly. The fixed seed 7 places the same nine spots
  // on every run, within the middle 60 percent of the body's width and 50 percent of its height.
  if (a.name == QStringLiteral("Снежный барс") || a.name == QStringLiteral("Корова")) {
    // Spots.
    QRandomGenerator spots(7);
    for (int i = 0; i < 9; ++i)
      p.drawEllipse(QPointF(body.left() + w * (0.2 + 0.6 * spots.generateDouble()),
                            body.top() + h * (0.25 + 0.5 * spots.generateDouble())),
                    (10 + spots.bounded(12)) * scale, (8 + spots.bounded(10)) * scale);
  } else if (c.second != c.body.darker(120)) {
    // The belly is the lower half of a box inset 15 percent at each side and starting 45 percent
    // down. Start and span of 180 * 16 give the bottom half. The belly is skipped when the second
    // colour equals the leg shade `body.darker(120)`.
    p.drawChord(body.adjusted(w * 0.15, h * 0.45, -w * 0.15, 0), 180 * 16, 180 * 16);
  }
  // Head and neck.
  const double r = 55 * scale;
  // The head is centred just in from the body's right end and slightly above its top. The ellipse
  // drawn first, down and left of the head, joins the head to the body as a neck.
  const QPointF head(body.right() - 10 * scale, body.top() - r * 0.2);
  p.setPen(outline);
  p.setBrush(c.body);
  p.drawEllipse(head + QPointF(-r * 0.4, r * 0.6), r * 0.6, r * 0.7);
  p.drawEllipse(head, r, r * 0.85);
  // Ears: long for the hare, round for the bear and the beaver.
  const bool long_ears = a.name == QStringLiteral("Заяц-беляк");
  // Round ears are given to exactly these three names; every other beast gets pointed ears.
  const bool round_ears = a.name == QStringLiteral("Бурый медведь") ||
                          a.name == QStringLiteral("Бобр") || a.name == QStringLiteral("Суслик");
  for (int side = 0; side < 2; ++side) {
    // The two ear bases are asymmetric, -0.25 r and 0.35 r from the head's centre, which suggests
    // a head turned to the right.
    const QPointF base = head + QPointF((side ? 0.35 : -0.25) * r, -0.7 * r);
    if (round_ears) {
      p.drawEllipse(base, r * 0.25, r * 0.25);
    } else {
      QPolygonF ear;
      // Pointed ears are 1.6 r long for the hare and 0.6 r otherwise.
      const double len = long_ears ? 1.6 * r : 0.6 * r;
      ear << base + QPointF(-0.18 * r, 0.1 * r) << base + QPointF(0.05 * r, -len)
          << base + QPointF(0.25 * r, 0.1 * r);
      p.drawPolygon(ear);
      // The inner ear needs the second colour, so the brush goes back to the body colour for the
      // next ear.
      if (long_ears) {
        p.setBrush(c.second);
        p.drawEllipse(base + QPointF(0.05 * r, -len + 0.1 * r), 0.1 * r, 0.12 * r);
        p.setBrush(c.body);
      }
    }
  }
  // Horns and antlers.
  p.setPen(QPen(QColor(90, 75, 55), 7 * scale, Qt::SolidLine, Qt::RoundCap));
  if (a.name == QStringLiteral("Лось")) {
    // Each antler is a main beam plus four tines, mirrored by `dir`. Each successive tine starts
    // further along and reaches higher.
    for (int side = 0; side < 2; ++side) {
      const QPointF from = head + QPointF((side ? 0.3 : -0.3) * r, -0.6 * r);
      const double dir = side ? 1 : -1;
      p.drawLine(from, from + QPointF(dir * 0.8 * r, -0.6 * r));
      for (int k = 0; k < 4; ++k)
        p.drawLine(from + QPointF(dir * (0.2 + 0.2 * k) * r, -(0.15 + 0.15 * k) * r),
                   from + QPointF(dir * (0.1 + 0.2 * k) * r, -(0.6 + 0.15 * k) * r));
    }
  } else if (a.name == QStringLiteral("Горный козёл") || a.name == QStringLiteral("Сайгак") ||
             a.name == QStringLiteral("Корова")) {
    // Only the goat's horns curve back, through a cubic. The other two get straight spikes splayed
    // outward. The brush is cleared, so the horns are stroked only.
    const bool curved = a.name == QStringLiteral("Горный козёл");
    for (int side = 0; side < 2; ++side) {
      const QPointF from = head + QPointF((side ? 0.25 : -0.15) * r, -0.65 * r);
      QPainterPath horn;
      horn.moveTo(from);
      if (curved)
        horn.cubicTo(from + QPointF(-0.3 * r, -1.2 * r), from + QPointF(-1.3 * r, -1.0 * r),
                     from + QPointF(-1.2 * r, -0.1 * r));
      else
        horn.lineTo(from + QPointF((side ? 0.3 : -0.3) * r, -0.7 * r));
      p.setBrush(Qt::NoBrush);
      p.drawPath(horn);
    }
  }
  // Muzzle, nose, eye; the spotted ones' muzzles are not spotted.
  p.setPen(Qt::NoPen);
  // The cow's muzzle is pink, and the snow leopard's is a slightly lighter body colour. These two
  // spotted animals would otherwise get their spot colour as a muzzle.
  p.setBrush(a.name == QStringLiteral("Корова")         ? QColor(240, 185, 185)
             : a.name == QStringLiteral("Снежный барс") ? c.body.lighter(105)
                                                        : c.second);
  // The muzzle sits ahead of the head's centre, the nose near its tip at 0.95 r, and the eye above
  // and behind.
  p.drawEllipse(head + QPointF(0.6 * r, 0.25 * r), 0.45 * r, 0.35 * r);
  p.setBrush(Qt::black);
  p.drawEllipse(head + QPointF(0.95 * r, 0.15 * r), 0.12 * r, 0.1 * r);
  Eye(p, head + QPointF(0.3 * r, -0.2 * r), 0.14 * r);
}

// The bird's centre is 190 * scale above the ground, so it hangs in the air.
void DrawBird(QPainter& p, const Colours& c, double scale, double ground) {
  const QPointF centre(kWidth / 2.0, ground - 190 * scale);
  p.setPen(QPen(c.body.darker(160), 3));
  // Wide wings, the bird soaring.
  p.setBrush(c.body.darker(115));
  // The wings are mirrored by `dir` and drawn before the body, so the body covers their roots.
  for (int side = 0; side < 2; ++side) {
    const double dir = side ? 1 : -1;
    QPolygonF wing;
    wing << centre + QPointF(dir * 30 * scale, -10 * scale)
         << centre + QPointF(dir * 280 * scale, -120 * scale)
         << centre + QPointF(dir * 300 * scale, -60 * scale)
         << centre + QPointF(dir * 40 * scale, 30 * scale);
    p.drawPolygon(wing);
  }
  p.setBrush(c.body);
  p.drawEllipse(centre, 70 * scale, 40 * scale);
  // The tail points left and the head sits to the right; only the beak uses the second colour.
  QPolygonF tail;
  tail << centre + QPointF(-60 * scale, 0) << centre + QPointF(-140 * scale, -30 * scale)
       << centre + QPointF(-140 * scale, 30 * scale);
  p.drawPolygon(tail);
  const QPointF head = centre + QPointF(80 * scale, -25 * scale);
  p.drawEllipse(head, 32 * scale, 28 * scale);
  p.setBrush(c.second);
  QPolygonF beak;
  beak << head + QPointF(25 * scale, -8 * scale) << head + QPointF(62 * scale, 6 * scale)
       << head + QPointF(24 * scale, 12 * scale);
  p.drawPolygon(beak);
  Eye(p, head + QPointF(8 * scale, -6 * scale), 7 * scale);
}

// The height is fixed at y 300 rather than taken from the ground line. At full scale the body is
// 380 by 110.
void DrawFish(QPainter& p, const Colours& c, double scale) {
  const QPointF centre(kWidth / 2.0, 300);
  const double w = 380 * scale, h = 110 * scale;
  p.setPen(QPen(c.body.darker(160), 3));
  p.setBrush(c.body);
  // The tail and fin are drawn before the body, so only their outer parts show.
  QPolygonF tail;
  tail << centre + QPointF(-w * 0.42, 0) << centre + QPointF(-w * 0.7, -h * 0.6)
       << centre + QPointF(-w * 0.7, h * 0.6);
  p.drawPolygon(tail);
  QPolygonF fin;
  fin << centre + QPointF(-w * 0.1, -h * 0.4) << centre + QPointF(-w * 0.3, -h * 0.8)
      << centre + QPointF(-w * 0.3, -h * 0.35);
  p.drawPolygon(fin);
  p.drawEllipse(QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h));
  p.setPen(Qt::NoPen);
  p.setBrush(c.second);
  // The chord from 190 to 350 degrees is the lower arc of the inset ellipse, which forms a pale
  // belly.
  p.drawChord(QRectF(centre.x() - w / 2 + 10, centre.y() - h / 2 + 10, w - 20, h - 10), 190 * 16,
              160 * 16);
  p.setBrush(c.body.lighter(130));
  // The fixed seed 11 gives the same 12 pale spots on every run. They fall in the middle 60
  // percent of the width and the band from 0.3 h above the centre down to the centre.
  QRandomGenerator spots(11);
  for (int i = 0; i < 12; ++i)
    p.drawEllipse(QPointF(centre.x() - w * 0.3 + w * 0.6 * spots.generateDouble(),
                          centre.y() - h * 0.3 + h * 0.3 * spots.generateDouble()),
                  6 * scale, 4 * scale);
  Eye(p, centre + QPointF(w * 0.36, -h * 0.12), 9 * scale);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(centre + QPointF(w * 0.42, h * 0.12), centre + QPointF(w * 0.5, h * 0.1));
}

void DrawFrog(QPainter& p, const Colours& c, double scale, double ground) {
  // The frog's centre is 90 * scale above the ground. The hind legs, body and belly are drawn in
  // that order, and the eyes last, on top.
  const QPointF centre(kWidth / 2.0, ground - 90 * scale);
  p.setPen(QPen(c.body.darker(160), 3));
  p.setBrush(c.body.darker(110));
  for (int side = 0; side < 2; ++side) {
    const double dir = side ? 1 : -1;
    p.drawEllipse(centre + QPointF(dir * 130 * scale, 50 * scale), 70 * scale, 35 * scale);
  }
  p.setBrush(c.body);
  p.drawEllipse(centre, 160 * scale, 100 * scale);
  p.setBrush(c.second);
  p.setPen(Qt::NoPen);
  p.drawEllipse(centre + QPointF(0, 45 * scale), 100 * scale, 45 * scale);
  p.setPen(QPen(c.body.darker(160), 3));
  p.setBrush(c.body);
  for (int side = 0; side < 2; ++side) {
    const QPointF at = centre + QPointF((side ? 70 : -70) * scale, -95 * scale);
    p.drawEllipse(at, 38 * scale, 38 * scale);
    Eye(p, at, 24 * scale);
    // `Eye` leaves no pen and a black brush, so the outline and body brush are set again before
    // the second eye bulge.
    p.setPen(QPen(c.body.darker(160), 3));
    p.setBrush(c.body);
  }
  p.setPen(QPen(Qt::black, 3));
  // Start 200 and span 140 degrees give the lower part of an arc, a wide smile above the belly.
  p.drawArc(QRectF(centre.x() - 90 * scale, centre.y() - 60 * scale, 180 * scale, 60 * scale), 200 * 16,
            140 * 16);
}

void DrawHedgehog(QPainter& p, const Colours& c, double scale, double ground) {
  const double w = 360 * scale, h = 200 * scale;
  // The box is 2 h tall and centred on the ground line. The chord from 0 to 180 degrees is
  // therefore its upper half, resting on the ground.
  const QRectF back(kWidth / 2.0 - w / 2, ground - h, w, 2 * h);
  // Spines all round the back.
  p.setPen(QPen(c.second, 5 * scale, Qt::SolidLine, Qt::RoundCap));
  const QPointF centre = back.center();
  // There are 41 spines, at angles from 0.05 pi to 0.95 pi. The negated cosine puts i = 0 at the
  // left and i = 40 at the right.
  for (int i = 0; i <= 40; ++i) {
    const double angle = M_PI * (0.05 + 0.9 * i / 40.0);
    // Each spine runs from 90 percent of the back's radius to 40 * scale beyond its edge. Because
    // the spines are drawn before the back, the chord hides their inner ends.
    const QPointF from(centre.x() - std::cos(angle) * w / 2 * 0.9,
                       centre.y() - std::sin(angle) * h * 0.9);
    const QPointF to(centre.x() - std::cos(angle) * (w / 2 + 40 * scale),
                     centre.y() - std::sin(angle) * (h + 40 * scale));
    p.drawLine(from, to);
  }
  p.setPen(QPen(c.body.darker(150), 3));
  p.setBrush(c.body);
  p.drawChord(back, 0, 180 * 16);
  // The pointed face.
  p.setBrush(QColor(200, 170, 130));
  // The face is a triangle pointing right from the back's right side; its lower corner is 10 px
  // above the ground, unscaled.
  QPolygonF face;
  face << QPointF(back.right() - 40 * scale, ground - 10)
       << QPointF(back.right() - 40 * scale, ground - 110 * scale)
       << QPointF(back.right() + 70 * scale, ground - 30 * scale);
  p.drawPolygon(face);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // The nose sits at the triangle's tip.
  p.drawEllipse(QPointF(back.right() + 68 * scale, ground - 30 * scale), 10 * scale, 9 * scale);
  Eye(p, QPointF(back.right() + 5 * scale, ground - 70 * scale), 9 * scale);
}

QImage Draw(const Animal& a) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The same picture every time: the drawing's chances come from its name.
  QRandomGenerator random(static_cast<quint32>(qHash(a.name, 1)));
  // The random sequence is seeded from `qHash` of the name with the fixed seed 1. `DrawPlace`
  // consumes it in a fixed order, so one name gives one scene. The ground line it returns is where
  // the feet stand.
  const double ground = DrawPlace(p, a.place, random);
  // Any size text other than these two words, including an empty one, gives the smallest scale,
  // 0.6.
  const double scale = a.size == QStringLiteral("крупный")   ? 1.0
                       : a.size == QStringLiteral("средний") ? 0.8
                                                             : 0.6;
  const auto found = Palette().find(a.name);
  // A name missing from the palette gets a brown body with a pale second colour.
  const Colours colours =
      found != Palette().end() ? found->second : Colours{QColor(130, 110, 90), QColor(220, 210, 190)};
  // `cover` alone picks the drawer, with four-legged beasts as the default. Only `DrawBeast` looks
  // at the name, for tails, ears, horns and spots.
  if (a.cover == QStringLiteral("перья"))
    DrawBird(p, colours, scale, ground);
  else if (a.cover == QStringLiteral("чешуя"))
    DrawFish(p, colours, scale);
  else if (a.cover == QStringLiteral("кожа"))
    DrawFrog(p, colours, scale, ground);
  else if (a.cover == QStringLiteral("иглы"))
    DrawHedgehog(p, colours, scale, ground);
  else
    DrawBeast(p, a, colours, scale, ground);
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  // The application object is created before the arguments are checked, so it exists for the
  // painting and image writing that follow.
  if (argc != 3) {
    std::cerr << "usage: draw_pictures TABLE.tsv FOLDER\n";
    return 2;
  }
  std::ifstream table(argv[1]);
  // Pictures go into the `kPicturesFolder` subfolder of FOLDER. `mkpath` also succeeds when the
  // folder already exists.
  const QString folder =
      QString::fromLocal8Bit(argv[2]) + u'/' + QString::fromUtf8(storage::kPicturesFolder);
  if (!table || !QDir().mkpath(folder)) {
    std::cerr << "draw_pictures: cannot read the table or make " << folder.toStdString() << "\n";
    return 1;
  }
  std::string line;
  // The first non-empty line is the table's header and is skipped; blank lines before it do not
  // count.
  bool header = true;
  while (std::getline(table, line)) {
    if (line.empty()) continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<QString> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
      fields.push_back(QString::fromStdString(field));
    // `getline` on tabs drops a trailing empty field, so a line ending in a tab counts one field
    // short. Any line without exactly six fields is skipped silently.
    if (fields.size() != 6) continue;
    const Animal animal{fields[0], fields[1], fields[2], fields[3], fields[4]};
    const auto name = storage::Utf8ToCp1251(fields[0].toStdString());
    // The file name comes from the Windows-1251 bytes of the name, as `PictureStem` turns them
    // into a stem. A name that cannot be converted gets no picture and no message.
    if (!name) continue;
    const QString file =
        folder + u'/' + QString::fromStdString(storage::PictureStem(*name)) + QStringLiteral(".jpg");
    QImageWriter writer(file, "jpeg");
    // JPEG quality 85 with optimized encoding.
    writer.setQuality(85);
    writer.setOptimizedWrite(true);
    // The first failed write ends the program with 1; pictures already written stay in place.
    if (!writer.write(Draw(animal))) {
      std::cerr << "draw_pictures: " << file.toStdString() << ": " << writer.errorString().toStdString()
                << "\n";
      return 1;
    }
  }
  return 0;
}
