#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace morvaint {

// The rounded-border text field of every form: a single line on the card
// colour with a hairline edge, radius 8. Focused, it shows the kit's focus
// ring around it.
class TextField : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(const QString& placeholder = {}, QWidget* parent = nullptr);
};

// A text field that grows downwards as the text takes more lines (up to a
// few, then it scrolls). Return submits; Shift+Return breaks the line.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit GrowingTextField(const QString& placeholder = {}, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] int heightForLines(int lines) const;
    void fitHeight();
};

} // namespace morvaint
