/*
 * Puts kit controls in small real windows and checks how they look, take focus and read to
 * assistive tools. Looks are judged on pixels: a test takes a picture at rest, changes one thing,
 * takes another and compares the two exactly or within a colour distance. Focus and scroll steps
 * run the pending events before a picture, which would otherwise show the former state. Roles,
 * names and values come from Qt's accessibility interfaces. Each test builds its own window, so
 * they share nothing but the appearance applied at the start.
 */
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "support/click_through.h"
#include "support/focus_checks.h"
#include "ui/kit/appearance.h"
#include "ui/kit/card.h"
#include "ui/kit/form_section.h"
#include "ui/kit/link_row.h"
#include "ui/kit/palette.h"
#include "ui/kit/plain_button.h"
#include "ui/kit/primary_button.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/secondary_button.h"
#include "ui/kit/segmented_picker.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/text_label.h"
#include "ui/kit/toggle_row.h"

using namespace morvaint;

namespace {

// A shown, active window on the page's ink, so focus and clicks behave as
// they do in the program.
struct Window {
    // Members are built in the order they are declared, and the layout's constructor needs a
    // finished `widget`. The widget owns the layout, so nothing here deletes it.
    QWidget widget;
    QVBoxLayout* column = new QVBoxLayout(&widget);

    Window() {
        column->setContentsMargins(24, 24, 24, 24);
        widget.resize(420, 300);
    }
    bool show() {
        widget.show();
        return activate(widget);
    }
};

// `top` painted over the opaque `bottom`.
QColor over(const QColor& top, const QColor& bottom) {
    // Each channel is top times its alpha plus bottom times the rest: at alpha 0.6, 0.5 over 0.1
    // gives 0.3 + 0.04 = 0.34. The result is opaque, so it can be compared with a pixel of a
    // picture.
    const qreal a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + bottom.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + bottom.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// The smallest rectangle around the differing pixels: differences at (2, 3) and (5, 4) give x 2, y
// 3, width 4, height 2. Equal pictures give an empty one. `after` is read at the coordinates of
// `before`, so both must have one size.
QRect changedPixels(const QImage& before, const QImage& after) {
    QRect changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

// Leftmost column of `widget` (in `window`'s coordinates) that differs from
// the ink behind it.
int firstInkedColumn(QWidget& window, const QWidget& widget) {
    // Columns are the outer loop, so the first hit is the leftmost. The distance of more than 40
    // passes over the faint edge pixels of smoothed text. Without a hit the result is -1.
    const QImage image = shotOf(window);
    const QRect box(widget.mapTo(&window, QPoint()), widget.size());
    for (int x = box.left(); x <= box.right(); ++x) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (colourDistance(image.pixelColor(x, y), Color::ink()) > 40) {
                return x;
            }
        }
    }
    return -1;
}

} // namespace

class KitControlsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { applyAppearance(); }
    void plainButtonShowsPressOnItsContentAlone();
    void disabledPlainButtonKeepsItsLabelsColours();
    void textButtonLinesUpWithItsRow();
    // Qt Test pairs these two by name: the `_data` slot fills a table and focusRing() runs once
    // for each row.
    void focusRing_data();
    void focusRing();
    void focusRingFollowsScrolling();
    void pickerReadsAsAGroupOfOptions();
    void controlsReadAsTheirPlatformControls();
};

void KitControlsTest::plainButtonShowsPressOnItsContentAlone() {
    // A card-like row: 18-point corners, a label inside.
    Window window;
    auto* button = new PlainButton;
    button->setBackground(Color::card(), 18);
    button->setFixedSize(240, 80);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 16, 16, 16);
    auto* label = new TextLabel("Calm breath", TextLook(TextStyle::title, Color::paper()));
    row->addWidget(label);
    window.column->addWidget(button);
    QVERIFY(window.show());

    // The corner point is in the button's rectangle but outside its shape: from the centre of the
    // 18-point arc at (18, 18) it is about 24 away. The fill point, (220, 40) in the button, is
    // past the end of the short text. Both are checked at rest before the press relies on them.
    const QPoint origin = button->mapTo(&window.widget, QPoint());
    const QPoint corner = origin + QPoint(1, 1);
    const QPoint fill = origin + QPoint(button->width() - 20, button->height() / 2);
    const QImage rest = shotOf(window.widget);
    QVERIFY(colourDistance(rest.pixelColor(corner), Color::ink()) <= 1);
    QVERIFY(colourDistance(rest.pixelColor(fill), Color::card()) <= 1);

    // Hovering adds nothing.
    QTest::mouseMove(button, QPoint(button->width() / 2, button->height() / 2));
    QCOMPARE(shotOf(window.widget), rest);

    // The press is held, because the dimmed look lasts just until the release; the picture has to
    // be taken in between.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 40));
    QVERIFY(button->isDown());
    const QImage pressed = shotOf(window.widget);
    // Outside the rounded corners the page stays as it was ...
    QVERIFY(colourDistance(pressed.pixelColor(corner), Color::ink()) <= 1);
    // ... while the card itself and its label are dimmed together.
    QVERIFY2(colourDistance(pressed.pixelColor(fill),
                      over(Color::withOpacity(Color::card(), 0.6), Color::ink())) <= 2,
             qPrintable(pressed.pixelColor(fill).name()));
    const QRect text(label->mapTo(&window.widget, QPoint()), label->size());
    // Smoothed text runs from the card's colour to the full text colour, so the brightest red
    // value stands for the strokes. It must have dropped by more than 40 from paper's.
    int brightest = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            brightest = std::max(brightest, pressed.pixelColor(x, y).red());
        }
    }
    QVERIFY(brightest < Color::paper().red() - 40);

    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(shotOf(window.widget), rest);
}

void KitControlsTest::disabledPlainButtonKeepsItsLabelsColours() {
    // A locked stage: drawn dim by its own colours, not dimmed again.
    Window window;
    auto* link = new PlainButton;
    auto* row = new QHBoxLayout(link);
    row->addWidget(new SymbolView("lock.fill", 20, Color::withOpacity(Color::paperDim(), 0.5)));
    row->addWidget(new TextLabel("Stage 2", TextLook(TextStyle::title3, Color::paperDim())));
    window.column->addWidget(link);
    QVERIFY(window.show());
    const QImage enabled = link->grab().toImage();

    link->setEnabled(false);
    QCOMPARE(link->grab().toImage(), enabled);
    QVERIFY(link->cursor().shape() != Qt::PointingHandCursor);
    QSignalSpy clicked(link, &QAbstractButton::clicked);
    // clickThrough() has to return true for the disabled button too, so the spy's count is what
    // tells that no click came of it.
    QVERIFY(clickThrough(link));
    QCOMPARE(clicked.count(), 0);

    link->setEnabled(true);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(clickThrough(link));
    QCOMPARE(clicked.count(), 1);
}

// Compares the boxes and then the drawn letters, since either could match alone: a button with
// side padding has the right x but text that starts further in.
void KitControlsTest::textButtonLinesUpWithItsRow() {
    // A row's text and its text button, one above the other, both at the
    // row's leading edge.
    Window window;
    const QString text = QStringLiteral("Reset my progress");
    auto* label = new TextLabel(text, TextLook(TextStyle::body, Color::ember()));
    label->setWordWrap(false);
    window.column->addWidget(label, 0, Qt::AlignLeft);
    auto* button = new TextButton(text);
    button->setColor(Color::ember());
    window.column->addWidget(button, 0, Qt::AlignLeft);
    QVERIFY(window.show());

    QCOMPARE(button->x(), label->x());
    QCOMPARE(firstInkedColumn(window.widget, *button), firstInkedColumn(window.widget, *label));
    // Still a comfortable target: taller than its line of text.
    QVERIFY(button->height() >= label->sizeHint().height() + 8);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QVERIFY(clickThrough(button));
    QCOMPARE(clicked.count(), 1);
}

void KitControlsTest::focusRing_data() {
    // The table holds functions, so each row makes a fresh control when it runs. The explicit
    // std::function is needed: a column takes just the type it was declared with, and a bare
    // lambda has a type of its own.
    QTest::addColumn<std::function<QWidget*()>>("make");
    // A text field shows its ring however it got the focus: it says where
    // typing goes. Every other control only after the keyboard moved it.
    QTest::addColumn<bool>("onClick");
    // The plain card's lambda captures this helper by value, since it runs after this function has
    // returned and a reference would dangle.
    const auto row = [](QWidget* content) {
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        return line;
    };
    QTest::newRow("primary") << std::function<QWidget*()>([] {
        return new PrimaryButton("Begin", Color::sage());
    }) << false;
    QTest::newRow("primary gold") << std::function<QWidget*()>([] {
        return new PrimaryButton("Begin the trial", Color::gold());
    }) << false;
    QTest::newRow("secondary") << std::function<QWidget*()>([] {
        return new SecondaryButton("Start over");
    }) << false;
    QTest::newRow("switch on") << std::function<QWidget*()>([] {
        auto* toggle = new ToggleRow("Sounds");
        toggle->showChecked(true);
        return toggle;
    }) << false;
    QTest::newRow("text button") << std::function<QWidget*()>([] {
        return new TextButton("Save key");
    }) << false;
    QTest::newRow("picker") << std::function<QWidget*()>([] {
        auto* picker = new SegmentedPicker({"White", "Random", "Black"});
        picker->setCurrentIndex(0);
        return picker;
    }) << false;
    QTest::newRow("link row") << std::function<QWidget*()>([] {
        return new LinkRow("info.circle", "About Morvaint");
    }) << false;
    QTest::newRow("plain card") << std::function<QWidget*()>([row] {
        // A card filling the button: the ring shows over it.
        auto* button = new PlainButton;
        button->setBackground(QColor(), 18);
        auto* card = new Card(16);
        card->contentLayout()->addWidget(new TextLabel("Calm breath"));
        row(button)->addWidget(card);
        return button;
    }) << false;
    QTest::newRow("text field") << std::function<QWidget*()>([] {
        return new TextField("API key (sk-...)");
    }) << true;
    QTest::newRow("growing text field")
        << std::function<QWidget*()>([] { return new GrowingTextField("Your question"); }) << true;
}

// Compares pictures without focus, with focus by mouse, with focus by keyboard, and after the
// focus has gone. The ring is found as the difference from the first, so nothing else may change.
void KitControlsTest::focusRing() {
    // Each control in a form row, whose edges are the row's, as on the
    // settings page.
    QFETCH(std::function<QWidget*()>, make);
    QFETCH(bool, onClick);
    Window window;
    auto* section = new FormSection("Board");
    QWidget* control = make();
    section->addRow(control);
    window.column->addWidget(section);
    window.column->addStretch(1);
    QVERIFY(window.show());
    QWidget& page = window.widget;
    // A field takes the focus the window hands out on showing.
    control->clearFocus();
    QCoreApplication::processEvents();
    const QImage unfocused = shotOf(page);

    // Focus from a click shows nothing, or for a field the ring.
    control->setFocus(Qt::MouseFocusReason);
    QVERIFY(control->hasFocus());
    if (onClick) {
        // Three pixels wide and one high, just left of the control at mid height: for a control at
        // x 40, columns 36 to 38.
        const QRect box(control->mapTo(&page, QPoint()), control->size());
        QVERIFY(hasRingColour(shotOf(page), QRect(box.left() - 4, box.center().y(), 3, 1)));
    } else {
        QCOMPARE(shotOf(page), unfocused);
    }
    // The focus has to go first: Qt sends no new focus event to a widget that already has it, so
    // the keyboard's reason would not arrive.
    control->clearFocus();
    QCoreApplication::processEvents();

    QVERIFY(focusByKeyboard(control));
    QVERIFY(control->hasFocus());
    const QImage focused = shotOf(page);
    // This bounds everything that changed, so one stray pixel elsewhere stretches it past the
    // margin of 5. A control at (48, 60) of 300 by 40 allows (43, 55) and 310 by 50.
    const QRect ring = changedPixels(unfocused, focused);
    QVERIFY(!ring.isEmpty());
    // Close around the control, nowhere else ...
    const QRect box(control->mapTo(&page, QPoint()), control->size());
    QVERIFY2(box.adjusted(-5, -5, 5, 5).contains(ring), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(ring.x())
                                                                       .arg(ring.y())
                                                                       .arg(ring.width())
                                                                       .arg(ring.height())));
    // ... in the ring's colour on all four sides, so nothing cuts it ...
    const QPoint mid = ring.center();
    // Each probe is 3 deep and 5 long, centred on its side. QRect::right() is the last column
    // inside, left + width - 1: a ring at x 43 of width 310 ends at 352, and the probe covers 350
    // to 352.
    QVERIFY(hasRingColour(focused, QRect(ring.left(), mid.y() - 2, 3, 5)));
    QVERIFY(hasRingColour(focused, QRect(ring.right() - 2, mid.y() - 2, 3, 5)));
    QVERIFY(hasRingColour(focused, QRect(mid.x() - 2, ring.top(), 5, 3)));
    QVERIFY(hasRingColour(focused, QRect(mid.x() - 2, ring.bottom() - 2, 5, 3)));
    // ... and with rounded corners, following the control's shape.
    QCOMPARE(focused.pixel(ring.topLeft()), unfocused.pixel(ring.topLeft()));
    QCOMPARE(focused.pixel(ring.bottomRight()), unfocused.pixel(ring.bottomRight()));

    control->clearFocus();
    QCoreApplication::processEvents();
    QCOMPARE(shotOf(page), unfocused);
}

void KitControlsTest::focusRingFollowsScrolling() {
    Window window;
    auto* page = new ScrollPage(20);
    auto* begin = new PrimaryButton("Begin", Color::sage());
    page->add(begin);
    // Eight paragraphs of 400 characters make the page far taller than its window. A scroll bar
    // limits values to its range, so a short page would not reach 12.
    for (int i = 0; i < 8; ++i) {
        page->add(new TextLabel(QString("Every square has a name. ").repeated(16)));
    }
    window.column->setContentsMargins(0, 0, 0, 0);
    window.column->addWidget(page);
    QVERIFY(window.show());
    // The page takes no focus itself, so the window may have handed it to
    // the button on showing; the ring appears when the focus arrives.
    begin->clearFocus();
    QCoreApplication::processEvents();
    const QImage unfocused = shotOf(window.widget);
    QVERIFY(focusByKeyboard(begin));
    const QRect before = changedPixels(unfocused, shotOf(window.widget));
    QVERIFY(!before.isEmpty());

    // Scrolled with the focus kept, the ring moves with the button.
    const QPoint at = begin->mapTo(&window.widget, QPoint());
    page->verticalScrollBar()->setValue(12);
    QCoreApplication::processEvents();
    QCOMPARE(begin->mapTo(&window.widget, QPoint()), at - QPoint(0, 12));
    // Scrolling moves all the content, so the earlier unfocused picture is no base for a
    // comparison here. The focused one is taken first, then the focus is dropped and the same
    // scrolled page becomes the new base.
    const QImage scrolled = shotOf(window.widget);
    begin->clearFocus();
    QCoreApplication::processEvents();
    QCOMPARE(changedPixels(shotOf(window.widget), scrolled), before.translated(0, -12));
}

void KitControlsTest::pickerReadsAsAGroupOfOptions() {
    Window window;
    auto* picker = new SegmentedPicker({"White", "Random", "Black"});
    picker->setAccessibleName("Colour");
    picker->setCurrentIndex(1);
    window.column->addWidget(picker, 0, Qt::AlignLeft);
    QVERIFY(window.show());
    QSignalSpy activated(picker, &SegmentedPicker::activated);

    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(picker);
    QVERIFY(group != nullptr);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Colour"));
    QVERIFY(group->state().focusable);
    const QStringList names{"White", "Random", "Black"};
    // Takes the index that should be chosen. A failing QCOMPARE or QVERIFY returns from the
    // function it stands in, which here is the lambda.
    const auto checkChosen = [&](int chosen) {
        QCOMPARE(group->text(QAccessible::Value), names[chosen]);
        QCOMPARE(group->childCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* option = group->child(i);
            QVERIFY(option != nullptr && option->isValid());
            QCOMPARE(option->role(), QAccessible::RadioButton);
            QCOMPARE(option->text(QAccessible::Name), names[i]);
            QVERIFY(option->state().checkable);
            // `checked` is a one-bit field of an integer type, and QCOMPARE wants both sides of
            // one type.
            QCOMPARE(bool(option->state().checked), i == chosen);
            QCOMPARE(option->parent(), group);
            QCOMPARE(group->indexOfChild(option), i);
            // rect() and childAt() both use screen coordinates, so nothing is mapped. Pointers are
            // compared: asking twice for a child must give the same object.
            const QPoint centre = option->rect().center();
            QCOMPARE(group->childAt(centre.x(), centre.y()), option);
        }
    };
    checkChosen(1);

    // A press by an assistive tool must count as the user's choice: the index becomes 2 and
    // activated() fires once, carrying 2.
    QAccessibleActionInterface* press = group->child(2)->actionInterface();
    QVERIFY(press != nullptr);
    QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(picker->currentIndex(), 2);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.last().first().toInt(), 2);
    checkChosen(2);

    // And by keyboard: Tab to it, then the arrows.
    QVERIFY(focusByKeyboard(picker));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(picker->currentIndex(), 1);
    checkChosen(1);
}

void KitControlsTest::controlsReadAsTheirPlatformControls() {
    Window window;
    auto* toggle = new ToggleRow("Mindful pause", "One slow breath on the board.");
    auto* begin = new PrimaryButton("Begin", Color::sage());
    auto* save = new TextButton("Save key");
    auto* link = new LinkRow("key", "Masters and AI keys");
    for (QWidget* control : std::initializer_list<QWidget*>{toggle, begin, save, link}) {
        window.column->addWidget(control);
    }
    QVERIFY(window.show());

    QAccessibleInterface* toggleAccessible = QAccessible::queryAccessibleInterface(toggle);
    QCOMPARE(toggleAccessible->role(), QAccessible::CheckBox);
    QCOMPARE(toggleAccessible->text(QAccessible::Name), QStringLiteral("Mindful pause"));
    QVERIFY(!toggleAccessible->state().checked);
    // The interface fetched before the change must report the new state, so it may not hold a
    // copy.
    toggle->setChecked(true);
    QVERIFY(toggleAccessible->state().checked);
    const QList<std::pair<QWidget*, QString>> buttons{
        {begin, "Begin"}, {save, "Save key"}, {link, "Masters and AI keys"}};
    for (const auto& [button, name] : buttons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
}

// Supplies main() with a QApplication. The include after it brings in the code moc generates for a
// Q_OBJECT class in a .cpp file.
QTEST_MAIN(KitControlsTest)
#include "kit_controls_test.moc"
