#include "ui/play/level_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/tabular_label.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {
constexpr int discSide = 22;
constexpr qreal cornerRadius = 14;
} // namespace

// The level's number in ink on a gold (chosen) or dim disc.
class LevelTile::NumberDisc : public QWidget {
public:
    NumberDisc(int number, QWidget* parent) : QWidget(parent), m_number(number) {
        setFixedSize(discSide, discSide);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setSelected(bool selected) {
        m_selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected ? Color::gold() : Color::paperDim());
        painter.drawEllipse(QRectF(rect()));
        painter.setFont(TextLook(TextStyle::caption).bold().font());
        painter.setPen(Color::ink());
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    bool m_selected = false;
};

LevelTile::LevelTile(const Level& level, QWidget* parent)
    : PlainButton(parent), m_level(level), m_disc(new NumberDisc(level.id, this)) {
    setCheckable(true);
    // No fill of its own (the tile paints it); the radius shapes the press
    // feedback and the focus ring.
    setBackground(QColor(), cornerRadius);
    const QString name = QString::fromStdString(level.name);
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(m_disc);
    top->addStretch(1);
    // In the page's own face, its digits of one width so the ratings of the
    // grid line up.
    top->addWidget(new TabularLabel(QString::number(level.elo),
                                    TextLook(TextStyle::caption, Color::paperDim()), this));
    column->addLayout(top);
    column->addWidget(
        new TextLabel(name, TextLook(TextStyle::headline).weighted(QFont::Normal).serif(), this));
    column->addWidget(new TextLabel(QString::fromStdString(level.title),
                                    TextLook(TextStyle::caption, Color::paperDim()), this));
}

void LevelTile::setSelected(bool selected) {
    m_selected = selected;
    m_disc->setSelected(selected);
    setChecked(selected);
    update();
}

void LevelTile::nextCheckState() {
    // A click chooses the level; whether it shows as chosen follows the
    // stored setting, not the click.
}

void LevelTile::paintEvent(QPaintEvent*) {
    // The tile draws its own fill and edge. The press and the focus ring are
    // the plain button's, over the whole tile: the ring in mist along the
    // edge, where the chosen tile's edge is sage, so focus never reads as
    // the chosen level.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_selected ? 2 : 1;
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QPainterPath shape = continuousRoundedRect(box, cornerRadius);
    painter.fillPath(shape, m_selected ? Color::withOpacity(Color::sage(), 0.18) : Color::card());
    painter.strokePath(shape, QPen(m_selected ? Color::sage() : Color::hairline(), stroke));
}

} // namespace morvaint
