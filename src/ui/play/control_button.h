#pragma once

#include <QAbstractButton>
#include <QString>

namespace morvaint {

// One control of the row under the game: a symbol above a short title on a
// raised rounded tile as wide as the row gives it. A control that may not be
// used now is dimmed and takes no clicks.
class ControlButton : public QAbstractButton {
    Q_OBJECT

public:
    ControlButton(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    [[nodiscard]] QString symbol() const { return m_symbol; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

} // namespace morvaint
