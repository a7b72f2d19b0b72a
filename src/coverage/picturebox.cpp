/*
 * Keeps the printed lines in a list and repaints them from it, top down, inside the frame.
 * Changing the lines or the column mode only asks for a repaint; paintEvent does the layout
 * afresh, first counting the columns over all lines, then drawing row by row.
 */
#include "coverage/picturebox.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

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

void PictureBox::setColumns(bool columns) {
    m_columns = columns;
    update();
}

void PictureBox::fitLines(int count) {
    QFont font = this->font();
    int pixels = QFontMetrics(font).height();
    // Stops at 6 pixels even if the lines still do not fit; the rest is then clipped when painted.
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
    // The count divides the row width, so it starts at 1; the row with the most values sets it for
    // all rows.
    int columnCount = 1;
    if (m_columns)
        for (const QString& line : m_lines)
            columnCount = std::max(columnCount, int(line.split(u' ', Qt::SkipEmptyParts).size()));
    int y = area.top();
    for (const QString& line : m_lines) {
        if (m_columns)
            drawColumns(painter, QRect(area.left(), y, area.width(), metrics.lineSpacing()), line, columnCount);
        else
            painter.drawText(area.left(), y + metrics.ascent(), line);
        y += metrics.lineSpacing();
    }
}

void PictureBox::drawColumns(QPainter& painter, const QRect& row, const QString& line, int columnCount) const {
    const QStringList values = line.split(u' ', Qt::SkipEmptyParts);
    // A fractional width keeps the columns from drifting: with 350 pixels and 17 columns, value 10
    // starts at about 205.9, not at 200.
    const qreal width = qreal(row.width()) / columnCount;
    for (int i = 0; i < int(values.size()); ++i) {
        const QRectF cell(row.left() + i * width, row.top(), width, row.height());
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter, values[i]);
    }
}

}  // namespace ts
