// The library, the checklist card and the about page.

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "curriculum/curriculum.h"
#include "support/click_through.h"
#include "support/focus_checks.h"
#include "support/screen_harness.h"
#include "ui/calm/about_view.h"
#include "ui/calm/checklist_view.h"
#include "ui/calm/library_view.h"
#include "ui/kit/navigation_stack.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_label.h"

using namespace morvaint;

namespace {

// The search goes through nested children too and lists them in child order, not by position on
// screen, so the comparisons below depend on the order in which a page adds its labels.
QStringList texts(const QWidget& widget) {
    QStringList list;
    for (const TextLabel* label : widget.findChildren<TextLabel*>()) {
        list << label->plainText();
    }
    return list;
}

// The section is dereferenced unchecked, so it must not be null.
QStringList titles(const QWidget* section) {
    QStringList list;
    for (const BookRow* row : section->findChildren<BookRow*>()) {
        list << row->title();
    }
    return list;
}

// Keeps the order of Book::all(), so comparing with it checks a section's order as well as its
// contents.
QStringList bookTitles(bool zen) {
    QStringList list;
    for (const Book& book : Book::all()) {
        if (book.zen == zen) {
            list << QString::fromStdString(book.title);
        }
    }
    return list;
}

} // namespace

// Each slot builds its own page, so none depends on what another left behind. Expected texts come
// mostly from the same Book and Curriculum data the pages present, with fixed counts and headings
// pinned beside them.
class CalmPagesTest : public QObject {
    Q_OBJECT

private slots:
    void libraryBooks();
    void libraryBookTextsWrapInFull();
    void librarySayingsAndChecklist();
    void checklistRows();
    void aboutPage();
    void versionLine_data();
    void versionLine();
    void noKeyStopsOnTheReadingPages();
};

void CalmPagesTest::libraryBooks() {
    // Declared before the page's holder, so it is destroyed after it: the page is built on this
    // environment.
    ScreenHarness h;
    auto* page = new LibraryView(h.environment);
    ShownPage shown(page);
    QCOMPARE(shown.stack().title(), QString("Library"));
    const QStringList chess = titles(page->bookSection("Chess"));
    const QStringList zen = titles(page->bookSection("Zen and the mind"));
    // The counts are fixed because the comparisons below read Book::all() themselves and would not
    // notice a book missing from it.
    QCOMPARE(chess.size(), 13);
    QCOMPARE(zen.size(), 5);
    QCOMPARE(chess, bookTitles(false));
    QCOMPARE(zen, bookTitles(true));
    // Each row: the title, "<author> · <year>", and why.
    const Book& first = Book::all().front();
    // The sizes checked above guarantee a first row; it matches Book::all().front() only while
    // that book is not a zen one.
    const BookRow* row = page->bookSection("Chess")->findChildren<BookRow*>().front();
    QCOMPARE(texts(*row),
             (QStringList{QString::fromStdString(first.title),
                          QString::fromStdString(first.author + " \u00B7 " + first.year),
                          QString::fromStdString(first.why)}));
    QCOMPARE(row->findChildren<TextLabel*>().at(1)->color(), Color::gold());
}

void CalmPagesTest::libraryBookTextsWrapInFull() {
    ScreenHarness h;
    auto* page = new LibraryView(h.environment);
    ShownPage shown(page, {420, 700});
    for (const BookRow* row : page->findChildren<BookRow*>()) {
        const TextLabel* why = row->findChildren<TextLabel*>().at(2);
        QVERIFY(why->wordWrap());
        // A label lower than the height its text needs at this width would cut off lines.
        QVERIFY2(why->height() >= why->heightForWidth(why->width()), qPrintable(row->title()));
        // The label's geometry is relative to the row, so it is shifted by the row's position to
        // compare both in the same coordinates: a label at y 40 in a row at y 100 becomes y 140.
        QVERIFY(row->geometry().contains(why->geometry().translated(row->pos())));
    }
    // The longest explanation takes several lines at this width.
    const BookRow* archery = nullptr;
    for (const BookRow* row : page->findChildren<BookRow*>()) {
        if (row->title() == "Zen in the Art of Archery") {
            archery = row;
        }
    }
    QVERIFY(archery != nullptr);
    const TextLabel* why = archery->findChildren<TextLabel*>().at(2);
    // Proves that the width really forces wrapping; if every text fitted on one line, the loop
    // above would pass without testing it.
    QVERIFY(why->height() > 2 * why->fontMetrics().height());
}

void CalmPagesTest::librarySayingsAndChecklist() {
    ScreenHarness h;
    auto* page = new LibraryView(h.environment);
    ShownPage shown(page);
    const QStringList all = texts(*page);
    // indexOf gives -1 for a missing heading, which the check for more than 0 rejects too.
    const qsizetype aphorisms = all.indexOf("Aphorisms");
    QVERIFY(aphorisms > 0);
    QStringList sayings;
    for (const std::string& saying : Curriculum::sayings()) {
        sayings << QString::fromStdString(saying);
    }
    // Takes everything after the heading, so the sayings must be the last texts on the page, in
    // order.
    QCOMPARE(all.mid(aphorisms + 1), sayings);
    QVERIFY(all.indexOf("The calm move checklist") < aphorisms);
    QCOMPARE(page->findChildren<ChecklistView*>().size(), 1);
    QCOMPARE(all.front(), QString("What the path is built on"));
}

void CalmPagesTest::checklistRows() {
    ChecklistView card;
    card.resize(600, 800);
    card.show();
    const QStringList all = texts(card);
    QStringList expected;
    int number = 1;
    for (const Curriculum::ChecklistItem& item : Curriculum::checklist()) {
        // Three texts for each item, as in "1", title, detail; the 27 below therefore means nine
        // items.
        expected << QString::number(number++) << QString::fromStdString(item.title)
                 << QString::fromStdString(item.detail);
    }
    QCOMPARE(all.size(), 27);
    QCOMPARE(all, expected);
    QCOMPARE(card.findChildren<TextLabel*>().front()->color(), Color::ink());
}

void CalmPagesTest::aboutPage() {
    ScreenHarness h;
    auto* page = new AboutView(h.environment);
    ShownPage shown(page);
    QCOMPARE(shown.stack().title(), QString("About"));
    const QStringList all = texts(*page);
    QCOMPARE(all.at(0), QString("Morvaint"));
    QCOMPARE(all.at(1),
             AboutView::versionLine(AboutView::buildVersion(), AboutView::buildNumber()));
    QCOMPARE(all.at(3), QString("How the opponents work"));
    // The build's own values: the project version and a build number.
    QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(AboutView::buildVersion()).hasMatch());
    QVERIFY(QRegularExpression("^\\d+$").match(AboutView::buildNumber()).hasMatch());
    // Joined by line breaks, so a phrase is found only if it stands whole within one label.
    const QString joined = all.join('\n');
    QVERIFY(joined.contains("The on-device model, when available, gives the master its voice"));
    QVERIFY(joined.contains("The on-device model can't play legal chess reliably"));
    for (const char* otherPlatform : {"Apple", "Mac"}) {
        QVERIFY2(!joined.contains(QLatin1String(otherPlatform)), otherPlatform);
    }
}

void CalmPagesTest::versionLine_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("line");
    QTest::newRow("both") << "1.0.0"
                          << "214"
                          << "Version 1.0.0 (214)";
    QTest::newRow("no build") << "1.0.0" << QString() << "Version 1.0.0 ()";
    // Both spaces around the empty version remain, hence two in a row.
    QTest::newRow("nothing") << QString() << QString() << "Version  ()";
}

void CalmPagesTest::versionLine() {
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(QString, line);
    QCOMPARE(AboutView::versionLine(version, build), line);
}

void CalmPagesTest::noKeyStopsOnTheReadingPages() {
    // Nothing on the library or the about page acts on a key: Tab stays on
    // the back button and never rests on the page, where it would show nothing.
    for (const bool library : {true, false}) {
        ScreenHarness h;
        // An empty root page lies underneath, so the pushed page has something to go back to.
        ShownPage shown(new QWidget);
        // The cast gives both branches a common type; pointers to two sibling classes have none.
        QWidget* page = library ? static_cast<QWidget*>(new LibraryView(h.environment))
                                : new AboutView(h.environment);
        shown.stack().push(page);
        settle();
        // Without an active window focusWidget() is null and the key clicks below would have no
        // target.
        QVERIFY(activate(shown.window()));
        QWidget* back = shown.stack().backButton();
        back->setFocus();
        for (const int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QVERIFY2(QApplication::focusWidget() == back,
                     qPrintable(describe(QApplication::focusWidget())));
        }
    }
}

// Supplies main() and creates the application before any slot builds a widget. The moc include
// must follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CalmPagesTest)
#include "calm_pages_test.moc"
