/*
 * Fills a scrolling page with two sections of books, the checklist card and the sayings. Book rows
 * are sorted into sections by a single flag, so each book appears in exactly one of them. A
 * section carries its title as its object name, and bookSection later finds it again by that name.
 * The content is read once, in the constructor.
 */
#include "ui/calm/library_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "curriculum/curriculum.h"
#include "ui/calm/checklist_view.h"
#include "ui/kit/palette.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_label.h"

namespace morvaint {

namespace {

constexpr qreal rowRadius = 14;

// The label is returned without a parent, so the caller has to place it in a layout or page that
// takes it over.
TextLabel* heading(const QString& text) {
    return new TextLabel(text, TextLook(TextStyle::headline, Color::paper()));
}

// A heading over one row per book with the given flag, in list order; the
// heading stays even when no book has the flag.
QWidget* bookSectionOf(const QString& title, bool zen) {
    auto* section = new QWidget;
    // This name is the key that bookSection searches for, so it must stay the same text as the
    // title.
    section->setObjectName(title);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(heading(title));
    for (const Book& book : Book::all()) {
        // Books flagged false, true, false give two rows under "Chess" and one under "Zen and the
        // mind".
        if (book.zen == zen) {
            column->addWidget(new BookRow(book, section));
        }
    }
    return section;
}

} // namespace

// The row copies the texts it needs into its labels and keeps no reference to the book.
BookRow::BookRow(const Book& book, QWidget* parent)
    : QWidget(parent), m_title(QString::fromStdString(book.title)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(m_title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(3);
    column->addWidget(new TextLabel(
        m_title, TextLook(TextStyle::headline, Color::paper()).weighted(QFont::Normal).serif(),
        this));
    column->addWidget(new TextLabel(QString::fromStdString(book.author) +
                                        QStringLiteral(" \u00B7 ") +
                                        QString::fromStdString(book.year),
                                    TextLook(TextStyle::caption, Color::gold()), this));
    column->addWidget(new TextLabel(QString::fromStdString(book.why),
                                    TextLook(TextStyle::callout, Color::paperDim()), this));
}

void BookRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRoundedRect(QRectF(rect()), rowRadius), Color::card());
}

LibraryView::LibraryView(Environment, QWidget* parent) : ScrollPage(18, 20, parent) {
    setWindowTitle(QStringLiteral("Library"));
    add(new TextLabel(QStringLiteral("What the path is built on"),
                      TextLook(TextStyle::title2, Color::paper()).serif().semibold()));
    add(new TextLabel(
        QStringLiteral("The journey's order follows the great teaching books: rules and mates "
                       "first, then tactics, endings, position, calculation, openings as ideas, "
                       "and finally strategy and the inner game. The lessons are written fresh; "
                       "these books are where to go deeper."),
        TextLook(TextStyle::callout, Color::paperDim()).serif()));
    add(bookSectionOf(QStringLiteral("Chess"), false));
    add(bookSectionOf(QStringLiteral("Zen and the mind"), true));
    add(heading(QStringLiteral("The calm move checklist")));
    add(new ChecklistView);
    add(heading(QStringLiteral("Aphorisms")));
    const TextLook saying =
        TextLook(TextStyle::body, Color::withOpacity(Color::gold(), 0.9)).serif().italic();
    for (const std::string& text : Curriculum::sayings()) {
        add(new TextLabel(QString::fromStdString(text), saying));
    }
}

// The heading must match the section's title exactly, and the result is null when no section has
// it. Only direct children of the column are searched, so a widget deeper inside a section is
// never returned.
QWidget* LibraryView::bookSection(const QString& heading) const {
    return columnWidget()->findChild<QWidget*>(heading, Qt::FindDirectChildrenOnly);
}

} // namespace morvaint
