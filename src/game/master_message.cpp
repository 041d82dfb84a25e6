/*
 * Builds message entries and supplies the persona's name.
 */
#include "game/master_message.h"

namespace morvaint {

MasterMessage MasterMessage::make(QString text, std::optional<MoveQuality> quality,
                                  QString speaker)
{
    // The fresh id makes entries with equal texts compare unequal.
    return {QUuid::createUuid(), std::move(text), quality, std::move(speaker)};
}

QString MasterMessage::masterName()
{
    return QStringLiteral("Master K\u016B");
}

} // namespace morvaint
