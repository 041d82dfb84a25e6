#pragma once

#include <QWidget>

#include "curriculum/book.h"
#include "game/environment.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

// One book of the reading list: its title, "<author> · <year>" and why to
// read it, on a rounded card-coloured row as wide as the page.
class BookRow : public QWidget {
    Q_OBJECT

public:
    explicit BookRow(const Book& book, QWidget* parent = nullptr);

    [[nodiscard]] const QString& title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};

// The books the course is built on, chess first and then Zen and the mind,
// with the calm-move checklist and the sayings. Read-only; pushed from the
// practice hub and the settings page.
class LibraryView : public ScrollPage {
    Q_OBJECT

public:
    explicit LibraryView(Environment environment, QWidget* parent = nullptr);

    // The column of a book section, found by its heading ("Chess").
    [[nodiscard]] QWidget* bookSection(const QString& heading) const;
};

} // namespace morvaint
