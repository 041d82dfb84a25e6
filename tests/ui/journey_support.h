#pragma once

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include "chess/square.h"
#include "curriculum/curriculum.h"
#include "support/click_through.h"
#include "support/screen_harness.h"
#include "ui/board/board_view.h"
#include "ui/kit/text_label.h"

// Small helpers of the journey's screen tests: course lookups, clicks the
// way a learner makes them and the pointer on the board the way a learner
// drags a piece.
namespace morvaint::journey_test {

// The window as painted now, for looking at a focus ring.
[[nodiscard]] inline QImage shotOf(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Focus given the way Tab gives it, so the control draws its ring; the
// control's window is made active first.
[[nodiscard]] inline bool focusByKeyboard(QWidget* control) {
    QWidget* window = control->window();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    scrollIntoView(control);
    settle();
    // The window may have handed it the focus on showing, without a ring.
    control->clearFocus();
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
    settle();
    return control->hasFocus();
}

// The largest difference of the two colours' channels.
[[nodiscard]] inline int colourDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

inline const Exercise& exerciseNamed(const std::string& id) {
    for (const Exercise& exercise : Curriculum::exercises()) {
        if (exercise.id == id) {
            return exercise;
        }
    }
    qFatal("no exercise %s", id.c_str());
}

inline const Lesson& lessonNamed(const std::string& id) {
    for (const Stage& stage : Curriculum::stages()) {
        for (const Lesson& lesson : stage.lessons) {
            if (lesson.id == id) {
                return lesson;
            }
        }
    }
    qFatal("no lesson %s", id.c_str());
}

inline QPoint centreOf(const BoardView& board, const char* square) {
    const QPointF at =
        board.boardRect().topLeft() + board.boardGeometry().centre(*Square::parse(square));
    return at.toPoint();
}

// Press on one square, move across in steps, release on the other.
inline void drag(BoardView& board, const char* from, const char* to) {
    const QPoint start = centreOf(board, from);
    const QPoint end = centreOf(board, to);
    QTest::mousePress(&board, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step) {
        const QPointF at = start + (end - start) * step / 4.0;
        QMouseEvent move(QEvent::MouseMove, at, board.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&board, &move);
    }
    QTest::mouseRelease(&board, Qt::LeftButton, {}, end);
}

// The same drag with the events sent straight to the board, so nothing else
// of the event loop runs meanwhile.
inline void sendDrag(BoardView& board, const char* from, const char* to) {
    const QPointF start = centreOf(board, from);
    const QPointF end = centreOf(board, to);
    const auto send = [&board](QEvent::Type type, QPointF at, Qt::MouseButton button,
                               Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, board.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&board, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        send(QEvent::MouseMove, start + (end - start) * step / 4.0, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

// The texts of the labels under `widget` that are shown.
inline QStringList shownTexts(const QWidget* widget) {
    QStringList texts;
    for (const TextLabel* label : widget->findChildren<TextLabel*>()) {
        if (label->isVisibleTo(widget)) {
            texts << label->plainText();
        }
    }
    return texts;
}

} // namespace morvaint::journey_test
