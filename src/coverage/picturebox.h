#pragma once
// A box that text lines are printed into, one below the other, from the top.
// In column mode each line is a row of blank-separated values, drawn centred
// in equal columns across the box; the lines themselves stay as printed.

#include <QFrame>
#include <QStringList>

class QPainter;

namespace ts {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void clear();
    void printLine(const QString& text);
    const QStringList& lines() const { return m_lines; }

    void setColumns(bool columns);

    // Picks the largest font size (at most the current one) at which this many
    // lines fit into the box's height.
    void fitLines(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawColumns(QPainter& painter, const QRect& row, const QString& line, int columnCount) const;

    QStringList m_lines;
    bool m_columns = false;
};

}  // namespace ts
