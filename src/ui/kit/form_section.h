#pragma once

#include <QWidget>

class QVBoxLayout;

namespace morvaint {

class TextLabel;

// A thin hairline between the rows of a card or section.
class Divider : public QWidget {
    Q_OBJECT

public:
    explicit Divider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One section of a form page: a plain header above a group of rows. The
// rows stand on the card colour in one rounded group, a hairline between
// them; a clear section shows its rows on the page itself.
class FormSection : public QWidget {
    Q_OBJECT

public:
    enum class Rows { card, clear };

    explicit FormSection(const QString& header = {}, Rows rows = Rows::card,
                         QWidget* parent = nullptr);

    // Replaces the header text with any widget (a symbol and a text).
    void setHeaderWidget(QWidget* header);
    void addRow(QWidget* row);
    // Shows or hides a row added before, with the hairline above it, for rows
    // that only belong to some states of the section.
    void setRowVisible(QWidget* row, bool visible);
    [[nodiscard]] int rowCount() const { return m_rowCount; }
    [[nodiscard]] TextLabel* headerLabel() const { return m_header; }

private:
    QVBoxLayout* m_layout;
    QWidget* m_group;
    QVBoxLayout* m_rows;
    TextLabel* m_header;
    Rows m_style;
    int m_rowCount = 0;
};

} // namespace morvaint
