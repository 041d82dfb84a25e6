#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "engine/move_quality.h"

namespace morvaint {

// One entry of the master card: a comment, a cloud opponent's remark, a hint
// or a demo line. Each message carries its own id, so two messages with the
// same words are still two entries.
struct MasterMessage {
    QUuid id;
    QString text;
    std::optional<MoveQuality> quality; // the rated user move it speaks about
    QString speaker;

    [[nodiscard]] static MasterMessage make(QString text, std::optional<MoveQuality> quality,
                                            QString speaker);

    // The persona's name, "Master Kū".
    [[nodiscard]] static QString masterName();

    bool operator==(const MasterMessage&) const = default;
};

} // namespace morvaint
