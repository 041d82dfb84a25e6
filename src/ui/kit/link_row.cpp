/*
 * Lays out a clickable row on top of PlainButton, which supplies the click, press and focus
 * behaviour, while child widgets show the content. The detail label stays hidden until setDetail
 * receives some text.
 */
#include "ui/kit/link_row.h"

#include <QHBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/symbol_label.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"
#include "ui/kit/text_style.h"

namespace morvaint {

LinkRow::LinkRow(const QString& symbol, const QString& title, QWidget* parent)
    : PlainButton(parent), m_label(new SymbolLabel(symbol, title, TextLook(), this)),
      m_detail(new TextLabel(QString(), TextLook(TextStyle::body, Color::paperDim()), this)) {
    // PlainButton's painting doesn't draw this text; the SymbolLabel shows the title.
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The symbol and the chevron reach the row's edges; the ring goes around.
    setFocusRingPlace(FocusRingPlace::around);
    m_label->textLabel()->setWordWrap(false);
    m_detail->setWordWrap(false);
    m_detail->hide();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    // The only stretch in the row takes the spare width and so pushes the detail and chevron to
    // the trailing edge.
    row->addStretch(1);
    row->addWidget(m_detail, 0, Qt::AlignVCenter);
    row->addWidget(new SymbolView(QStringLiteral("chevron.right"), pixelSize(TextStyle::body),
                                  Color::withOpacity(Color::paperDim(), 0.7), this),
                   0, Qt::AlignVCenter);
}

void LinkRow::setDetail(const QString& detail) {
    m_detail->setPlainText(detail);
    m_detail->setVisible(!detail.isEmpty());
}

} // namespace morvaint
