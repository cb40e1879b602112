/*
 * Paints the menu icons and the window pictures with QPainter onto transparent pixmaps, so no
 * image files are read. menuIcon draws one of seven fixed drawings, chosen by slot number, in
 * 25-by-25 coordinates under a shared dark outline pen. picture scales each of its four drawings
 * to the size the caller asks for.
 */
#include "app/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace app {
namespace {

// Filled with transparency because a new QPixmap's contents are undefined.
QPixmap blank(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws with the outline pen menuIcon sets before calling.
void drawPersonCard(QPainter& p)
{
    p.setBrush(QColor(0x5b, 0x9b, 0xd5));
    p.drawRoundedRect(2, 5, 21, 15, 2, 2);
    p.setBrush(Qt::white);
    p.drawEllipse(5, 8, 6, 6);
    p.drawRect(13, 9, 7, 2);
    p.drawRect(13, 13, 7, 2);
    // Angles are in sixteenths of a degree: 180 * 16 is a half turn, the top half of the 8-pixel
    // circle under the head.
    p.drawChord(4, 14, 8, 8, 0, 180 * 16);
}

void drawBox(QPainter& p)
{
    p.setBrush(QColor(0xc8, 0x93, 0x5a));
    p.drawRect(3, 8, 19, 14);
    p.setBrush(QColor(0xe0, 0xb0, 0x7a));
    p.drawPolygon(QPolygon({{3, 8}, {7, 3}, {18, 3}, {22, 8}}));
    p.setBrush(QColor(0xf2, 0xe2, 0xb8));
    p.drawRect(11, 8, 3, 14);
}

void drawFloppy(QPainter& p)
{
    p.setBrush(QColor(0x2f, 0x6f, 0xb0));
    p.drawRect(3, 3, 19, 19);
    p.setBrush(Qt::white);
    p.drawRect(6, 13, 13, 8);
    p.setBrush(QColor(0xb0, 0xb8, 0xc0));
    p.drawRect(8, 3, 9, 6);
}

void drawLandscape(QPainter& p)
{
    p.setBrush(QColor(0xdd, 0xee, 0xff));
    p.drawRect(2, 4, 21, 17);
    p.setBrush(QColor(0x4c, 0xa0, 0x50));
    p.drawPolygon(QPolygon({{3, 20}, {10, 10}, {14, 15}, {17, 12}, {22, 20}}));
    p.setBrush(QColor(0xf5, 0xc0, 0x20));
    p.drawEllipse(16, 6, 4, 4);
}

void drawTaggedDocument(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(5, 2, 15, 21);
    for (int y = 7; y <= 17; y += 4)
        p.drawLine(8, y, 17, y);
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawPolygon(QPolygon({{14, 14}, {22, 14}, {22, 22}, {18, 19}, {14, 22}}));
}

void drawCardArrow(QPainter& p)
{
    p.setBrush(QColor(0x7a, 0xb8, 0x6a));
    p.drawRoundedRect(2, 6, 17, 13, 2, 2);
    // Changes the pen only on menuIcon's local painter, so later icons start with the default pen
    // again.
    QPen pen(QColor(0xe0, 0x70, 0x20), 2.5);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawArc(10, 3, 12, 14, 0, 200 * 16);
    p.drawLine(22, 10, 24, 6);
    p.drawLine(22, 10, 19, 8);
}

void drawFolderBolt(QPainter& p)
{
    p.setBrush(QColor(0xf0, 0xc0, 0x40));
    p.drawRect(2, 7, 21, 15);
    p.drawRect(2, 4, 9, 4);
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawPolygon(QPolygon({{14, 8}, {9, 15}, {12, 15}, {10, 21}, {16, 13}, {13, 13}}));
}

} // namespace

QPixmap menuIcon(int slot)
{
    QPixmap pixmap = blank(QSize(25, 25));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // Any slot outside 1 to 7 returns the blank transparent icon.
    switch (slot) {
    case 1: drawPersonCard(p); break;
    case 2: drawBox(p); break;
    case 3: drawFloppy(p); break;
    case 4: drawLandscape(p); break;
    case 5: drawTaggedDocument(p); break;
    case 6: drawCardArrow(p); break;
    case 7: drawFolderBolt(p); break;
    default: break;
    }
    return pixmap;
}

QPixmap picture(Picture which, QSize size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    switch (which) {
    case Picture::Logo: {
        p.setBrush(QColor(0x2f, 0x6f, 0xb0));
        p.setPen(Qt::NoPen);
        // Inset by 2 pixels on each side so antialiased edges are not clipped.
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
        p.setPen(Qt::white);
        QFont font = p.font();
        // Half the picture's height: the 64-pixel logo gets a 32-pixel character.
        font.setPixelSize(int(size.height() * 0.5));
        font.setBold(true);
        p.setFont(font);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("雁"));
        break;
    }
    case Picture::Shop: {
        p.fillRect(r, QColor(0xe8, 0xf1, 0xfa));
        const qreal w = r.width(), h = r.height();
        p.setPen(QPen(QColor(0x2f, 0x6f, 0xb0), 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(w * 0.15, h * 0.4, w * 0.7, h * 0.5));
        for (int i = 0; i < 6; ++i) {
            p.setBrush(i % 2 ? QColor(0xd0, 0x30, 0x30) : Qt::white);
            // Six stripes each a sixth of 0.8 of the width, starting at 0.1: at width 120, each is
            // 16 wide, together spanning 12 to 108.
            p.drawRect(QRectF(w * 0.1 + i * w * 0.8 / 6, h * 0.25, w * 0.8 / 6, h * 0.15));
        }
        p.setBrush(QColor(0xc8, 0x93, 0x5a));
        p.drawRect(QRectF(w * 0.42, h * 0.6, w * 0.16, h * 0.3));
        p.setPen(QColor(0x2f, 0x6f, 0xb0));
        QFont font = p.font();
        font.setPixelSize(int(h * 0.12));
        p.setFont(font);
        p.drawText(QRectF(0, h * 0.05, w, h * 0.18), Qt::AlignCenter, QStringLiteral("雁禾销售"));
        break;
    }
    case Picture::QrCode: {
        p.fillRect(r, Qt::white);
        const int cells = 21;
        // The shorter side divided by 23 cells leaves one empty cell of margin around the 21: at
        // 120 by 120, a cell is about 5.2 pixels.
        const qreal cell = qMin(r.width(), r.height()) / (cells + 2);
        // A fixed seed gives the same pattern on every run.
        QRandomGenerator pattern(20171023);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x) {
                // The three 7-by-7 corner squares: top-left, top-right and bottom-left.
                const bool finder = (x < 7 && y < 7) || (x >= cells - 7 && y < 7) || (x < 7 && y >= cells - 7);
                bool on;
                if (finder) {
                    // Shifts into the square's own coordinates: x = 16 gives fx = 16 - 14 = 2.
                    const int fx = x >= cells - 7 ? x - (cells - 7) : x, fy = y >= cells - 7 ? y - (cells - 7) : y;
                    // Lights the outer ring and the 3-by-3 centre; rings 1 and 5 stay white.
                    on = fx == 0 || fy == 0 || fx == 6 || fy == 6 || (fx >= 2 && fx <= 4 && fy >= 2 && fy <= 4);
                } else {
                    // Random values are drawn only for cells outside the corner squares, in row
                    // order, so the pattern repeats with the seed.
                    on = pattern.bounded(2) == 1;
                }
                if (on)
                    p.drawRect(QRectF(cell * (x + 1), cell * (y + 1), cell, cell));
            }
        break;
    }
    case Picture::Key: {
        p.setPen(QPen(QColor(0xb0, 0x80, 0x20), 4));
        p.setBrush(Qt::NoBrush);
        const qreal w = r.width(), h = r.height();
        // Both sides use the width so the ring stays round: for 80 by 88, a 40-pixel circle at
        // (12, 8.8).
        p.drawEllipse(QRectF(w * 0.15, h * 0.1, w * 0.5, w * 0.5));
        // The shaft runs from the bottom of the ring down to 0.9 of the height.
        p.drawLine(QPointF(w * 0.4, h * 0.1 + w * 0.5), QPointF(w * 0.4, h * 0.9));
        p.drawLine(QPointF(w * 0.4, h * 0.75), QPointF(w * 0.6, h * 0.75));
        p.drawLine(QPointF(w * 0.4, h * 0.85), QPointF(w * 0.55, h * 0.85));
        break;
    }
    }
    return pixmap;
}

} // namespace app
