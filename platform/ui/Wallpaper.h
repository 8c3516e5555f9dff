#pragma once

#include <QPixmap>
#include <QWidget>

namespace ui {

// Fills its area with a picture drawn tiled.
class Wallpaper : public QWidget {
    Q_OBJECT
public:
    explicit Wallpaper(QWidget* parent = nullptr);

    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace ui
