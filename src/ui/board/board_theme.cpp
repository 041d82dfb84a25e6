/*
 * Keeps a fixed table of board colour schemes, built on the first call and shared from then on,
 * and looks schemes up by id, handing back a copy.
 */
#include "ui/board/board_theme.h"

namespace morvaint {

namespace {

// fromRgb ignores the alpha bits, so these six-digit values come out opaque.
BoardTheme theme(const char* id, const char* name, QRgb light, QRgb dark, QRgb highlight) {
    return {QString::fromUtf8(id), QString::fromUtf8(name), QColor::fromRgb(light),
            QColor::fromRgb(dark), QColor::fromRgb(highlight)};
}

} // namespace

const std::vector<BoardTheme>& BoardTheme::all() {
    static const std::vector<BoardTheme> themes{
        theme("forest", "Forest", 0xEEEED2, 0x769656, 0xF6F669),
        theme("walnut", "Walnut", 0xF0D9B5, 0xB58863, 0xCDD26A),
        theme("sumi", "Sumi ink", 0xE6DFCC, 0x8F8A7A, 0xD9B86A),
        theme("stone", "River stone", 0xDEE3E6, 0x8CA2AD, 0x9BC7A0),
        theme("moss", "Moss garden", 0xDCD9C3, 0x6E7F5E, 0xE3C86E),
        theme("night", "Night", 0x9EA7B3, 0x4A5564, 0x7FA8D9),
    };
    return themes;
}

BoardTheme BoardTheme::named(QStringView id) {
    for (const BoardTheme& candidate : all()) {
        if (candidate.id == id) {
            return candidate;
        }
    }
    // Relies on the table having at least one entry.
    return all().front();
}

} // namespace morvaint
