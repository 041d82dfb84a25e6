#pragma once

#include <QWidget>

#include "ui/kit/text_label.h"

namespace morvaint {

// A stage goal: a small gold dot at the first line of a subheadline text.
class DotLabel : public QWidget {
    Q_OBJECT

public:
    explicit DotLabel(const QString& text, const QColor& color = Color::paper(),
                      QWidget* parent = nullptr);

    [[nodiscard]] TextLabel* textLabel() const { return m_text; }

private:
    TextLabel* m_text;
};

} // namespace morvaint
