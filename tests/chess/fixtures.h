#pragma once

#include <QString>
#include <QtGlobal>

#include "chess/position.h"

namespace morvaint {

// A fixture position; a FEN the reader refuses is a broken test, so it stops
// the run at once instead of letting later checks fail for the wrong reason.
inline Position fromFen(const QString& fen) {
    const auto position = Position::fromFen(fen.toStdString());
    if (!position)
        qFatal("bad fixture FEN %s", qPrintable(fen));
    return *position;
}

} // namespace morvaint
