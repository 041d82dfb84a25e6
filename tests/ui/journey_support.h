#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "chess/square.h"
#include "curriculum/curriculum.h"
#include "ui/board/board_view.h"
#include "ui/kit/text_label.h"

// Small helpers of the journey's screen tests: course lookups, the pointer
// on the board the way a learner drags a piece, and the texts a page shows.
namespace morvaint::journey_test {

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
