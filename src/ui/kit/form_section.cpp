/*
 * Builds a form section from a header label stacked over a group widget, which has a vertical
 * layout of its own for the rows. The style given at construction decides whether the group paints
 * a card and how far the rows are inset, and addRow reads it again to decide on dividers. Each row
 * sits in a holder widget, which setRowVisible later uses to find the row's place in the layout.
 */
#include "ui/kit/form_section.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr qreal groupRadius = 10;

class RowGroup : public QWidget {
public:
    RowGroup(bool filled, QWidget* parent) : QWidget(parent), m_filled(filled) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_filled) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1-wide stroke straddles its path, so the half-pixel inset keeps it whole: at width 200
        // the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
        const QPainterPath shape =
            continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), groupRadius);
        painter.fillPath(shape, Color::card());
        painter.strokePath(shape, QPen(Color::hairline(), 1));
    }

private:
    bool m_filled;
};

} // namespace

Divider::Divider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Divider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color::withOpacity(Color::paper(), 0.1));
}

// m_rows is built on m_group, so the class must go on declaring m_group first.
FormSection::FormSection(const QString& header, Rows rows, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)),
      m_group(new RowGroup(rows == Rows::card, this)), m_rows(new QVBoxLayout(m_group)),
      m_header(new TextLabel(header, TextLook(TextStyle::subheadline, Color::paperDim()).semibold(),
                             this)),
      m_style(rows) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    // A hidden label takes no space in the layout, so a section without a header starts directly
    // with its group.
    m_header->setVisible(!header.isEmpty());
    m_header->setContentsMargins(4, 0, 0, 0);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_group);
    if (rows == Rows::card) {
        m_rows->setContentsMargins(14, 4, 14, 4);
    } else {
        m_rows->setContentsMargins(4, 0, 4, 0);
    }
    m_rows->setSpacing(0);
}

void FormSection::setHeaderWidget(QWidget* header) {
    m_header->hide();
    m_layout->insertWidget(0, header);
}

void FormSection::addRow(QWidget* row) {
    // Three card rows give holder, divider, holder, divider, holder; m_rowCount leaves the
    // dividers out and ends at 3.
    if (m_rowCount > 0 && m_style == Rows::card) {
        m_rows->addWidget(new Divider(m_group));
    }
    // Each row gets the same breathing room above and below.
    auto* holder = new QWidget(m_group);
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 9, 0, 9);
    box->addWidget(row);
    m_rows->addWidget(holder);
    ++m_rowCount;
}

void FormSection::setRowVisible(QWidget* row, bool visible) {
    // Adding the row to the holder's layout made the holder its parent.
    QWidget* holder = row->parentWidget();
    const int index = m_rows->indexOf(holder);
    if (index < 0) {
        return;
    }
    row->setVisible(visible);
    holder->setVisible(visible);
    // The hairline belongs above the row; the first visible row has none.
    if (index > 0) {
        m_rows->itemAt(index - 1)->widget()->setVisible(visible);
    }
}

} // namespace morvaint
