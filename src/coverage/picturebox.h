#pragma once
// A box that text lines are printed into, one below the other, from the top.

#include <QFrame>
#include <QStringList>

namespace ts {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void clear();
    void printLine(const QString& text);
    const QStringList& lines() const { return m_lines; }

    // Picks the largest font size (at most the current one) at which this many
    // lines fit into the box's height.
    void fitLines(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
};

}  // namespace ts
