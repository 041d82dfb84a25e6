/*
 * Shows the newest message in full and keeps the older ones in a container that slides open
 * beneath the header. New lists come in through setMessages, which refreshes the speaker, the
 * latest text and the toggle, and rebuilds the earlier labels while they are expanded. A click on
 * the toggle flips m_expanded first and then runs one animation that drives both the height and
 * the opacity of the earlier part. During that run m_expanded already names the target state,
 * while the fold's share tells how far the motion has come.
 */
#include "ui/play/master_card.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "ui/kit/form_section.h"
#include "ui/kit/palette.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"
#include "ui/play/quality_style.h"

namespace morvaint {

namespace {
constexpr int fadeMilliseconds = 350;
constexpr int unfoldMilliseconds = 350;
constexpr int spacing = 10;
// Stands in for the latest text before the first message and again whenever the list becomes
// empty.
const QString placeholder = QStringLiteral("\u2026");
} // namespace

// A window onto the earlier messages that opens from the top: as tall as a
// share of what they need at its width, so the card grows and shrinks with
// the share, while the messages inside keep their whole height and are only
// covered, never squeezed.
class MasterCard::Fold : public QWidget {
public:
    // The content is a plain child outside any layout of the fold, so place() has to give it its
    // geometry.
    explicit Fold(QWidget* parent) : QWidget(parent), m_content(new QWidget(this)) {}

    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] qreal share() const { return m_share; }
    // The surrounding layout is told of the new height first, then the content is laid out again
    // at its whole height.
    void setShare(qreal share) {
        m_share = share;
        updateGeometry();
        place();
    }
    // The height the content needs at `width`.
    [[nodiscard]] int contentHeight(int width) const {
        // QWidget answers -1 when its layout has no height that depends on width; the size hint is
        // the fallback, so a negative height never reaches the share calculation.
        const int height = m_content->heightForWidth(width);
        return height >= 0 ? height : m_content->sizeHint().height();
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        // With content that needs 240 pixels, a share of 0.25 gives 60, a share of 0 gives nothing
        // and a share of 1 gives the full 240.
        return qRound(m_share * contentHeight(width));
    }
    [[nodiscard]] QSize sizeHint() const override {
        const int width = m_content->sizeHint().width();
        return {width, heightForWidth(width)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        // A minimum height of zero lets the card shrink around the fold; the content's own minimum
        // would hold it open.
        return {m_content->minimumSizeHint().width(), 0};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    bool event(QEvent* event) override {
        // The content's layout asks for room when its messages change.
        if (event->type() == QEvent::LayoutRequest) {
            // Both calls are needed: the first makes the card's column ask for the height again,
            // the second resizes the content even if the fold itself keeps its size.
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }

private:
    // The height comes from the content, not from the fold, and whatever reaches below the fold's
    // edge is clipped by it. The width follows the fold, so a resize wraps the messages anew.
    void place() { m_content->setGeometry(0, 0, width(), contentHeight(width())); }

    QWidget* m_content;
    qreal m_share = 0;
};

// Members are initialised in the order of their declaration: m_fold must exist before m_earlier
// takes its content, and m_latest before the two labels that are its children.
MasterCard::MasterCard(QWidget* parent)
    : Card(14, parent),
      m_speaker(new TextLabel(MasterMessage::masterName(),
                              TextLook(TextStyle::caption, Color::gold()).semibold(), this)),
      m_toggle(new TextButton(QString(), this)), m_fold(new Fold(this)),
      m_earlier(m_fold->content()), m_latest(new QWidget(this)),
      m_mark(new TextLabel(QString(), TextLook(TextStyle::caption).weighted(QFont::ExtraBold),
                           m_latest)),
      m_text(new TextLabel(placeholder, TextLook(TextStyle::body, Color::paperDim()).serif(),
                           m_latest)),
      m_fade(new QVariantAnimation(this)), m_unfold(new QVariantAnimation(this)) {
    // The 10 points between the parts are laid by the parts themselves, so
    // the earlier messages' space opens with them instead of at once.
    QVBoxLayout* column = contentLayout();
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new SymbolView(QStringLiteral("circle.dashed"), 13, Color::gold(), this));
    // A long speaker's name wraps in a narrow panel rather than push the
    // card past it.
    header->addWidget(m_speaker);
    header->addStretch(1);
    m_toggle->setLabelFont(textFont(TextStyle::caption));
    m_toggle->setVisible(false);
    header->addWidget(m_toggle);
    column->addLayout(header);

    auto* earlier = new QVBoxLayout(m_earlier);
    // This top gap lies inside the content, so it is covered and uncovered with the messages.
    earlier->setContentsMargins(0, spacing, 0, 0);
    earlier->setSpacing(spacing);
    // A hidden widget takes no room in a layout, so the folded card has just the fixed spacing
    // below between header and latest message.
    m_fold->setVisible(false);
    column->addWidget(m_fold);
    column->addSpacing(spacing);

    auto* latest = new QHBoxLayout(m_latest);
    latest->setContentsMargins(0, 0, 0, 0);
    latest->setSpacing(8);
    m_mark->setWordWrap(false);
    m_mark->setVisible(false);
    latest->addWidget(m_mark, 0, Qt::AlignTop);
    latest->addWidget(m_text, 1);
    column->addWidget(m_latest);

    m_fade->setDuration(fadeMilliseconds);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The effect is looked up on every tick instead of being captured, because the widget owns
        // it and deletes it when it is replaced or cleared.
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_latest->graphicsEffect())) {
            effect->setOpacity(value.toReal());
        }
    });
    connect(m_fade, &QVariantAnimation::finished, this,
            [this] { m_latest->setGraphicsEffect(nullptr); });

    m_unfold->setDuration(unfoldMilliseconds);
    m_unfold->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_unfold, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal share = value.toReal();
        m_fold->setShare(share);
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_earlier->graphicsEffect())) {
            effect->setOpacity(share);
        }
    });
    connect(m_unfold, &QVariantAnimation::finished, this, [this] {
        // Drawn straight once still: the effect draws through a pixmap.
        m_earlier->setGraphicsEffect(nullptr);
        // Hiding waits for the end so that folding can be seen. A run cut short by stop() before
        // its end does not emit finished, so reversing midway does not hide the fold early.
        m_fold->setVisible(m_expanded);
    });
    connect(m_toggle, &QAbstractButton::clicked, this, &MasterCard::toggle);
}

void MasterCard::setMessages(const QList<MasterMessage>& messages) {
    if (messages == m_messages) {
        return;
    }
    // Only a change seen on screen fades; the first display does not.
    const bool fade = messages.size() != m_messages.size() && isVisible();
    // Replaced after both comparisons above, which need the old list. A change that keeps the
    // count, such as a quality added to the last message, is shown without a fade.
    m_messages = messages;
    m_speaker->setPlainText(m_messages.isEmpty() ? MasterMessage::masterName()
                                                 : m_messages.back().speaker);
    showLatest(fade);
    updateToggle();
    if (m_expanded) {
        showEarlier();
    }
}

QString MasterCard::speaker() const {
    return m_speaker->plainText();
}

QString MasterCard::latestText() const {
    return m_text->plainText();
}

QString MasterCard::latestMark() const {
    // Asks whether the mark was hidden within the card, so the answer is right even while the card
    // itself is not on screen.
    return m_mark->isVisibleTo(this) ? m_mark->plainText() : QString();
}

QColor MasterCard::latestMarkColor() const {
    return m_mark->color();
}

QWidget* MasterCard::earlierPart() const {
    return m_fold;
}

QStringList MasterCard::earlierTexts() const {
    QStringList texts;
    // While the part is folding m_expanded is already false, so the list is empty although labels
    // may still be visible.
    if (!m_expanded) {
        return texts;
    }
    for (const TextLabel* label : m_earlier->findChildren<TextLabel*>()) {
        texts << label->plainText();
    }
    return texts;
}

void MasterCard::toggle() {
    m_expanded = !m_expanded;
    updateToggle();
    if (m_expanded) {
        showEarlier();
    }
    // A click halfway continues from the current height: at share 0.4 while opening, the new run
    // goes from 0.4 to 0 in the full duration. A hidden fold starts from 0 whatever share it last
    // had.
    const qreal from = m_fold->isVisible() ? m_fold->share() : 0.0;
    const qreal to = m_expanded ? 1.0 : 0.0;
    m_unfold->stop();
    if (!isVisible()) {
        // Nothing to watch: straight to the end.
        m_fold->setShare(to);
        m_fold->setVisible(m_expanded);
        return;
    }
    // The share is set before the fold is shown, so it does not appear at a stale height.
    m_fold->setShare(from);
    m_fold->setVisible(true);
    auto* effect = new QGraphicsOpacityEffect(m_earlier);
    effect->setOpacity(from);
    // Installing an effect deletes the previous one, which matters when a run is reversed before
    // it has finished.
    m_earlier->setGraphicsEffect(effect);
    m_unfold->setStartValue(from);
    m_unfold->setEndValue(to);
    m_unfold->start();
}

void MasterCard::updateToggle() {
    const auto count = m_messages.size();
    m_toggle->setVisible(count >= 2);
    // The latest message is not counted: four messages give "Earlier (3)". An empty list would
    // give -1 and is held at 0.
    m_toggle->setText(m_expanded
                          ? QStringLiteral("Less")
                          : QStringLiteral("Earlier (%1)").arg(std::max<qsizetype>(0, count - 1)));
    m_toggle->updateGeometry();
}

void MasterCard::showLatest(bool fade) {
    if (m_messages.isEmpty()) {
        m_mark->setVisible(false);
        m_text->setLook(TextLook(TextStyle::body, Color::paperDim()).serif());
        m_text->setPlainText(placeholder);
        return;
    }
    const MasterMessage& latest = m_messages.back();
    m_mark->setVisible(latest.quality.has_value());
    if (latest.quality) {
        m_mark->setPlainText(QualityStyle::mark(*latest.quality));
        m_mark->setColor(QualityStyle::color(*latest.quality));
    }
    m_text->setLook(TextLook(TextStyle::body, Color::paper()).serif());
    m_text->setPlainText(latest.text);
    if (fade) {
        auto* effect = new QGraphicsOpacityEffect(m_latest);
        // Starts transparent before the animation's first tick, so the new text does not flash at
        // full strength.
        effect->setOpacity(0.0);
        m_latest->setGraphicsEffect(effect);
        m_fade->stop();
        m_fade->start();
    }
}

void MasterCard::showEarlier() {
    // Rebuilt whenever shown: the list only grows, and rarely while open.
    for (QWidget* child : m_earlier->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Deleting a child also removes it from the layout. The search is limited to direct
        // children because deeper ones die with their parents and would leave dangling pointers in
        // the list.
        delete child;
    }
    auto* layout = static_cast<QVBoxLayout*>(m_earlier->layout());
    // Stops one short of the end, since the last message is shown below: three messages give
    // indexes 0 and 1, none or one give no label.
    for (qsizetype i = 0; i + 1 < m_messages.size(); ++i) {
        layout->addWidget(new TextLabel(m_messages[i].text,
                                        TextLook(TextStyle::footnote, Color::paperDim()).serif(),
                                        m_earlier));
    }
    layout->addWidget(new Divider(m_earlier));
}

} // namespace morvaint
