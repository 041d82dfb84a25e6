#include "chess/position.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#include "chess/square.h"
#include "chess/tables.h"

namespace morvaint {

namespace {

// Fields split at single spaces; runs of spaces give no empty fields.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size() && fields.size() < 6) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = text.find(' ', i);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        fields.push_back(text.substr(i, stop - i));
        i = stop;
    }
    return fields;
}

// A 64-bit decimal integer with an optional sign, as a clock field may hold.
std::optional<long long> parseInteger(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reads one rank text onto the board; false when it is not eight squares.
bool readRank(std::string_view text, int rank, std::array<std::int8_t, 64>& board) {
    int file = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // Past nine the count can never return to eight; capping keeps it
            // from overflowing on long digit runs.
            file = std::min(file + (c - '0'), 9);
            continue;
        }
        if (file >= 8)
            return false;
        const auto kind = pieceKindFromLetter(c);
        if (!kind)
            return false;
        const int sign = (c >= 'A' && c <= 'Z') ? 1 : -1;
        board[static_cast<std::size_t>(rank * 8 + file)] =
            static_cast<std::int8_t>(rawValue(*kind) * sign);
        ++file;
    }
    return file == 8;
}

// A square a double step can just have passed: on the sixth rank as seen by
// the side to move, empty, with the square the opponent's pawn left empty
// too and that pawn standing in front of it. Any other square
// would let a pawn "take en passant" a piece of the wrong kind or side.
bool canBeEnPassant(const std::array<std::int8_t, 64>& board, int square, Side sideToMove) {
    const int us = sign(sideToMove);
    if (Square::rank(square) != (us > 0 ? 5 : 2))
        return false;
    const auto at = [&board](int s) { return board[static_cast<std::size_t>(s)]; };
    return at(square) == 0 && at(square + 8 * us) == 0 && at(square - 8 * us) == -us;
}

} // namespace

std::optional<Position> Position::fromFen(std::string_view fen) {
    const std::vector<std::string_view> fields = splitFields(fen);
    if (fields.size() < 2)
        return std::nullopt;

    Position position;
    std::string_view placement = fields[0];
    for (int rank = 7; rank >= 0; --rank) {
        const std::size_t slash = placement.find('/');
        const bool last = rank == 0;
        if (last != (slash == std::string_view::npos))
            return std::nullopt;
        if (!readRank(placement.substr(0, slash), rank, position.board))
            return std::nullopt;
        if (!last)
            placement.remove_prefix(slash + 1);
    }

    int whiteKings = 0;
    int blackKings = 0;
    for (const std::int8_t code : position.board) {
        whiteKings += code == 6;
        blackKings += code == -6;
    }
    if (whiteKings != 1 || blackKings != 1)
        return std::nullopt;

    if (fields[1] == "w")
        position.sideToMove = Side::white;
    else if (fields[1] == "b")
        position.sideToMove = Side::black;
    else
        return std::nullopt;
    // No game reaches a position whose side to move could take the king.
    const Side waiting = opposite(position.sideToMove);
    if (position.isAttacked(position.kingSquare(waiting), position.sideToMove))
        return std::nullopt;

    if (fields.size() >= 3) {
        for (const char c : fields[2]) {
            switch (c) {
            case 'K':
                position.castling.insert(CastlingRights::whiteKingside);
                break;
            case 'Q':
                position.castling.insert(CastlingRights::whiteQueenside);
                break;
            case 'k':
                position.castling.insert(CastlingRights::blackKingside);
                break;
            case 'q':
                position.castling.insert(CastlingRights::blackQueenside);
                break;
            default:
                break;
            }
        }
    }
    const auto& b = position.board;
    if (b[4] != 6)
        position.castling.remove(CastlingRights::whiteKingside | CastlingRights::whiteQueenside);
    if (b[7] != 4)
        position.castling.remove(CastlingRights::whiteKingside);
    if (b[0] != 4)
        position.castling.remove(CastlingRights::whiteQueenside);
    if (b[60] != -6)
        position.castling.remove(CastlingRights::blackKingside | CastlingRights::blackQueenside);
    if (b[63] != -4)
        position.castling.remove(CastlingRights::blackKingside);
    if (b[56] != -4)
        position.castling.remove(CastlingRights::blackQueenside);

    if (fields.size() >= 4) {
        const auto square = Square::parse(fields[3]);
        if (square && canBeEnPassant(position.board, *square, position.sideToMove))
            position.enPassant = square;
    }
    // Clocks past the range of int are held at its ends, which keeps every
    // comparison with them (the fifty-move rule) as the text meant it.
    const auto clock = [](long long value) {
        return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    if (fields.size() >= 5)
        position.halfmoveClock = clock(parseInteger(fields[4]).value_or(0));
    if (fields.size() >= 6)
        position.fullmoveNumber = clock(std::max(parseInteger(fields[5]).value_or(1), 1LL));

    position.hash = position.zobristKey();
    return position;
}

Position Position::start() {
    static const Position instance = *fromFen(startFEN);
    return instance;
}

std::string Position::fen() const {
    std::string text;
    text.reserve(90);
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int code = board[static_cast<std::size_t>(rank * 8 + file)];
            const auto piece = Piece::fromCode(code);
            if (!piece) {
                ++empty;
                continue;
            }
            if (empty > 0)
                text += static_cast<char>('0' + empty);
            empty = 0;
            const char l = letter(piece->kind);
            text += piece->side == Side::white ? l : static_cast<char>(l - 'A' + 'a');
        }
        if (empty > 0)
            text += static_cast<char>('0' + empty);
        if (rank > 0)
            text += '/';
    }
    text += sideToMove == Side::white ? " w " : " b ";
    if (castling.isEmpty()) {
        text += '-';
    } else {
        if (castling.contains(CastlingRights::whiteKingside))
            text += 'K';
        if (castling.contains(CastlingRights::whiteQueenside))
            text += 'Q';
        if (castling.contains(CastlingRights::blackKingside))
            text += 'k';
        if (castling.contains(CastlingRights::blackQueenside))
            text += 'q';
    }
    text += ' ';
    text += enPassant ? Square::name(*enPassant) : "-";
    text += ' ';
    text += std::to_string(halfmoveClock);
    text += ' ';
    text += std::to_string(fullmoveNumber);
    return text;
}

std::optional<Piece> Position::pieceAt(int square) const {
    if (!Square::isValid(square))
        return std::nullopt;
    return Piece::fromCode(board[static_cast<std::size_t>(square)]);
}

std::uint64_t Position::zobristKey() const {
    const detail::Tables& t = detail::tables();
    std::uint64_t key = 0;
    // One XOR per square without a branch: the empty row and the rows past
    // the twelve pieces are zero, and masking keeps any code on the table.
    for (std::size_t s = 0; s < 64; ++s)
        key ^= t.boardKeys[(static_cast<std::size_t>(board[s] + 6) & 15) * 64 + s];
    if (sideToMove == Side::black)
        key ^= t.zobristSideKey;
    key ^= t.zobristCastlingKeys[castling.rawValue & 15];
    if (enPassant)
        key ^= t.zobristEnPassantKeys[static_cast<std::size_t>(*enPassant & 7)];
    return key;
}

} // namespace morvaint
