#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QStringView>

namespace morvaint {

// One colour scheme of the chessboard. `id` is the key the settings store;
// the six themes are a fixed table so a stored id always resolves, falling
// back to the first theme for an unknown one.
struct BoardTheme {
    QString id;
    QString name;
    QColor light;
    QColor dark;
    QColor highlight;

    // The six themes in the order the settings page lists them.
    [[nodiscard]] static const std::vector<BoardTheme>& all();
    // The theme with exactly this id (case-sensitive), else the first one.
    [[nodiscard]] static BoardTheme named(QStringView id);

    friend bool operator==(const BoardTheme&, const BoardTheme&) = default;
};

} // namespace morvaint

template <> struct std::hash<morvaint::BoardTheme> {
    std::size_t operator()(const morvaint::BoardTheme& theme) const noexcept {
        std::size_t h = qHash(theme.id);
        for (const QColor& c : {theme.light, theme.dark, theme.highlight}) {
            h = h * 31 + c.rgba();
        }
        return h ^ (qHash(theme.name) << 1);
    }
};
