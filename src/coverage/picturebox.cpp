#include "coverage/picturebox.h"

#include <QFontMetrics>
#include <QPainter>

namespace ts {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void PictureBox::clear() {
    m_lines.clear();
    update();
}

void PictureBox::printLine(const QString& text) {
    m_lines << text;
    update();
}

void PictureBox::fitLines(int count) {
    QFont font = this->font();
    int pixels = QFontMetrics(font).height();
    while (pixels > 6 && QFontMetrics(font).lineSpacing() * count > contentsRect().height()) {
        font.setPixelSize(--pixels);
    }
    setFont(font);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    const QFontMetrics metrics(font());
    int y = area.top() + metrics.ascent();
    for (const QString& line : m_lines) {
        painter.drawText(area.left(), y, line);
        y += metrics.lineSpacing();
    }
}

}  // namespace ts
