#include "ImagenesComando.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace ImagenesComando {
namespace {

using Dibujo = std::function<void(QPainter&)>;

// The picture drawn on a 32 x 32 grid, at each size of the icon.
QIcon icono(const Dibujo& dibujo) {
    QIcon icon;
    for (const int size : {32, 16}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        dibujo(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QColor tinta(60, 60, 60);

// A sheet of paper with a folded corner and lines of text.
void hoja(QPainter& p, const QRectF& r) {
    QPainterPath borde;
    const double pliegue = r.width() / 4;
    borde.moveTo(r.topLeft());
    borde.lineTo(r.right() - pliegue, r.top());
    borde.lineTo(r.right(), r.top() + pliegue);
    borde.lineTo(r.bottomRight());
    borde.lineTo(r.bottomLeft());
    borde.closeSubpath();
    p.setPen(QPen(tinta, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(borde);
    p.setPen(QPen(QColor(120, 140, 170), 1.2));
    for (double y = r.top() + pliegue + 3; y < r.bottom() - 2; y += 3.5)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A thick arrow from the tail to the point of its head.
void flecha(QPainter& p, QPointF desde, QPointF hasta, const QColor& color) {
    p.setPen(QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF direccion =
        (hasta - desde) / std::hypot(hasta.x() - desde.x(), hasta.y() - desde.y());
    const QPointF normal(-direccion.y(), direccion.x());
    p.drawLine(desde, hasta - direccion * 5);
    QPainterPath punta;
    punta.moveTo(hasta);
    punta.lineTo(hasta - direccion * 8 + normal * 6);
    punta.lineTo(hasta - direccion * 8 - normal * 6);
    punta.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(punta);
}

} // namespace

QIcon Imprimir() {
    return icono([](QPainter& p) {
        // The paper going in at the back, the printer's body, the printed sheet coming out.
        p.setPen(QPen(tinta, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 2.5, 14, 10));
        p.setBrush(QColor(150, 155, 165));
        p.drawRoundedRect(QRectF(2.5, 11.5, 27, 12), 2.5, 2.5);
        p.setBrush(QColor(90, 95, 105));
        p.drawRect(QRectF(6.5, 19.5, 19, 3));
        p.setBrush(QColor(80, 200, 90));
        p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
        hoja(p, QRectF(8.5, 21, 15, 9.5));
    });
}

QIcon Exportar() {
    return icono([](QPainter& p) {
        // A spreadsheet: a sheet with its grid, and an arrow leaving it.
        p.setPen(QPen(tinta, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4.5, 19, 23));
        p.setPen(QPen(QColor(40, 140, 70), 1.2));
        for (double y = 10.5; y < 27; y += 5.5)
            p.drawLine(QPointF(2.5, y), QPointF(21.5, y));
        p.drawLine(QPointF(9, 4.5), QPointF(9, 27.5));
        p.drawLine(QPointF(15.5, 4.5), QPointF(15.5, 27.5));
        flecha(p, {13, 18}, {30.5, 18}, QColor(30, 100, 200));
    });
}

QIcon IrAsiento() {
    return icono([](QPainter& p) {
        // An entry's page, and an arrow pointing into it.
        hoja(p, QRectF(12.5, 2.5, 17, 27));
        flecha(p, {1.5, 16}, {19, 16}, QColor(30, 100, 200));
    });
}

} // namespace ImagenesComando
