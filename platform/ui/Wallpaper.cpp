/*
 * Widget that tiles its picture over its whole rectangle, repainting whenever a picture is set and
 * drawing nothing while the picture is null.
 */
#include "Wallpaper.h"

#include <QPainter>

namespace ui {

Wallpaper::Wallpaper(QWidget* parent)
    : QWidget(parent) {}

void Wallpaper::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void Wallpaper::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), m_picture);
}

} // namespace ui
