#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace morvaint {

class TextLabel;

// A switch with its label at the left: a title and an optional caption
// under it, then the painted switch (a capsule track with a round knob, sage
// when on). The whole row toggles it; its focus ring stands around the switch.
class ToggleRow : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleRow(const QString& title, const QString& caption = {},
                       QWidget* parent = nullptr);

    [[nodiscard]] TextLabel* titleLabel() const { return m_title; }
    [[nodiscard]] TextLabel* captionLabel() const { return m_caption; }
    void setTitle(const QString& title);
    void setCaption(const QString& caption);
    // Sets the state without the animation and without `toggled` reaching
    // the model, for showing a stored value.
    void showChecked(bool checked);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    [[nodiscard]] QRectF trackRect() const;

    TextLabel* m_title;
    TextLabel* m_caption;
    QVariantAnimation* m_knob;
    qreal m_knobPosition = 0; // 0 off … 1 on
};

} // namespace morvaint
