/*
 * Converts moves to and from coordinate text without a position, leaving squares to Square::parse
 * and the promotion letter to pieceKindFromLetter.
 */
#include "chess/move.h"

#include "chess/square.h"

namespace morvaint {

std::optional<Move> Move::fromUci(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // This check also bounds the loop below, which writes one byte per character into the
    // five-byte buffer.
    if (text.size() != 4 && text.size() != 5)
        return std::nullopt;
    char lowered[5];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const auto from = Square::parse({lowered, 2});
    const auto to = Square::parse({lowered + 2, 2});
    if (!from || !to)
        return std::nullopt;
    Move move{*from, *to, std::nullopt};
    if (text.size() == 5) {
        const auto kind = pieceKindFromLetter(lowered[4]);
        // A pawn can become neither a pawn nor a king, so "e7e8k" gives no move.
        if (!kind || *kind == PieceKind::pawn || *kind == PieceKind::king)
            return std::nullopt;
        move.promotion = kind;
    }
    return move;
}

std::string Move::uci() const {
    std::string text = Square::name(from) + Square::name(to);
    // letter() is upper case and coordinate text is lower case, so a queen's 'Q' is shifted to
    // 'q'.
    if (promotion)
        text += static_cast<char>(letter(*promotion) - 'A' + 'a');
    return text;
}

} // namespace morvaint
