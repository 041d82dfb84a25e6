#pragma once

#include <QAbstractButton>
#include <QString>

namespace morvaint {

// One control of the row under the game: a symbol above a short title on a
// raised rounded tile. Every control asks for the same width, so the row's
// controls share it equally; a title that no longer fits its share wraps
// between its words and the tile grows to hold it. A control that may not
// be used now is dimmed and takes no clicks.
class ControlButton : public QAbstractButton {
    Q_OBJECT

public:
    ControlButton(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    [[nodiscard]] QString symbol() const { return m_symbol; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The title's box at `width`, wrapped between words when it must be.
    [[nodiscard]] QRect titleBounds(int width) const;

    QString m_symbol;
};

} // namespace morvaint
