#pragma once

#include <QList>
#include <QStringList>

#include "game/master_message.h"
#include "ui/kit/card.h"

class QVariantAnimation;

namespace morvaint {

class SymbolView;
class TextButton;
class TextLabel;

// The master's messages beside the board: the latest one large, under the
// name of whoever said it, and the earlier ones folded away behind an
// "Earlier (n)" button, which unfolds them (and folds them again) in a
// short ease. A new message fades in in place of the old one. The card
// keeps one flag of its own, whether the earlier messages show.
class MasterCard : public Card {
    Q_OBJECT

public:
    explicit MasterCard(QWidget* parent = nullptr);

    void setMessages(const QList<MasterMessage>& messages);
    [[nodiscard]] const QList<MasterMessage>& messages() const { return m_messages; }

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    // The speaker of the latest message, or the persona's name.
    [[nodiscard]] QString speaker() const;
    // "Earlier (n)" or "Less"; hidden with fewer than two messages.
    [[nodiscard]] TextButton* toggleButton() const { return m_toggle; }
    [[nodiscard]] QString latestText() const;
    // The quality mark before the latest message, empty without one.
    [[nodiscard]] QString latestMark() const;
    [[nodiscard]] QColor latestMarkColor() const;
    // The folded messages, oldest first, while they are shown.
    [[nodiscard]] QStringList earlierTexts() const;
    // The part that holds the earlier messages; as tall as they need once
    // unfolded, hidden once folded.
    [[nodiscard]] QWidget* earlierPart() const;
    // The ease that unfolds and folds it.
    [[nodiscard]] QVariantAnimation* unfolding() const { return m_unfold; }

private:
    class Fold;

    void toggle();
    void showLatest(bool fade);
    void showEarlier();
    void updateToggle();

    QList<MasterMessage> m_messages;
    bool m_expanded = false;
    TextLabel* m_speaker;
    TextButton* m_toggle;
    Fold* m_fold;
    QWidget* m_earlier;
    QWidget* m_latest;
    TextLabel* m_mark;
    TextLabel* m_text;
    QVariantAnimation* m_fade;
    QVariantAnimation* m_unfold;
};

} // namespace morvaint
