/*
 * Lays out the checklist steps from the curriculum as numbered rows on a rounded card. The rows
 * are built once, in the constructor, and are numbered by their position in the list, starting at
 * 1. The card paints only its background; the labels inside draw themselves on top of it.
 */
#include "ui/calm/checklist_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "curriculum/curriculum.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr qreal cornerRadius = 18;
constexpr int badgeSide = 22;

// The step's number, centred on a gold disc.
class NumberBadge : public TextLabel {
public:
    NumberBadge(int number, QWidget* parent)
        : TextLabel(QString::number(number), TextLook(TextStyle::caption, Color::ink()).bold(),
                    parent) {
        // The badge has a fixed width of 22 pixels, so the number must stay on one line.
        setWordWrap(false);
        setAlignment(Qt::AlignCenter);
        setFixedSize(badgeSide, badgeSide);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // This painter lives in its own block so that it has ended before the base class
            // paints: Qt allows one active painter on a widget at a time. The disc has to come
            // first, or it would cover the number.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Color::gold());
            painter.drawEllipse(QRectF(rect()));
        }
        TextLabel::paintEvent(event);
    }
};

QWidget* stepRow(int number, const Curriculum::ChecklistItem& item, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Aligned to the top, the badge stays beside the title when the explanation runs over several
    // lines.
    layout->addWidget(new NumberBadge(number, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new TextLabel(QString::fromStdString(item.title),
                                   TextLook(TextStyle::subheadline, Color::paper()).semibold(),
                                   row));
    texts->addWidget(new TextLabel(QString::fromStdString(item.detail),
                                   TextLook(TextStyle::callout, Color::paperDim()).serif(), row));
    // The stretch hands all the spare width to the texts, and adding the layout here is what ties
    // it to the row.
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

ChecklistView::ChecklistView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    int number = 1;
    for (const Curriculum::ChecklistItem& item : Curriculum::checklist()) {
        column->addWidget(stepRow(number++, item, this));
    }
}

void ChecklistView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRoundedRect(QRectF(rect()), cornerRadius), Color::card());
}

} // namespace morvaint
