#include "chess/position.h"

#include <cstdlib>

#include "chess/square.h"

namespace morvaint {

namespace {

// The SAN of a move given the position's legal moves, which both the
// disambiguation and the reader need; the reader computes them only once.
std::string writeSan(const Position& position, const Move& move, const MoveList& legal) {
    const auto piece = Square::isValid(move.from) && Square::isValid(move.to)
                           ? position.pieceAt(move.from)
                           : std::nullopt;
    if (!piece)
        return move.uci();

    std::string text;
    if (piece->kind == PieceKind::king && std::abs(move.to - move.from) == 2) {
        text = move.to > move.from ? "O-O" : "O-O-O";
    } else if (piece->kind == PieceKind::pawn) {
        if (position.isCapture(move)) {
            text += static_cast<char>('a' + Square::file(move.from));
            text += 'x';
        }
        text += Square::name(move.to);
        if (move.promotion) {
            text += '=';
            text += letter(*move.promotion);
        }
    } else {
        text += letter(piece->kind);
        const int code = piece->code();
        bool rival = false;
        bool sameFile = false;
        bool sameRank = false;
        for (const Move& other : legal) {
            if (other.to != move.to || other.from == move.from ||
                position.board[static_cast<std::size_t>(other.from)] != code)
                continue;
            rival = true;
            sameFile = sameFile || Square::file(other.from) == Square::file(move.from);
            sameRank = sameRank || Square::rank(other.from) == Square::rank(move.from);
        }
        if (rival) {
            if (!sameFile)
                text += static_cast<char>('a' + Square::file(move.from));
            else if (!sameRank)
                text += static_cast<char>('1' + Square::rank(move.from));
            else
                text += Square::name(move.from);
        }
        if (position.isCapture(move))
            text += 'x';
        text += Square::name(move.to);
    }

    const Position next = position.applying(move);
    if (next.isInCheck())
        text += next.hasLegalMove() ? '+' : '#';
    return text;
}

bool isTrimmed(char c) {
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case '.':
    case '!':
    case '?':
    case '"':
    case '\'':
    case '`':
    case '*':
        return true;
    default:
        return false;
    }
}

// The UTF-8 forms of the Unicode spaces and line breaks beyond ASCII: a
// model's answer may well end in a no-break space or a line separator.
constexpr std::string_view wideSpaces[] = {"\u0085", "\u00A0", "\u1680", "\u2000", "\u2001",
                                           "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
                                           "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
                                           "\u2029", "\u202F", "\u205F", "\u3000"};

// The byte length of the trimmed character that the text starts with (or,
// atEnd, ends with); 0 when there is none.
std::size_t trimmedLength(std::string_view text, bool atEnd) {
    if (isTrimmed(atEnd ? text.back() : text.front()))
        return 1;
    for (const std::string_view space : wideSpaces) {
        if (atEnd ? text.ends_with(space) : text.starts_with(space))
            return space.size();
    }
    return 0;
}

// Drops trimmed characters from both ends; characters inside stay.
std::string_view trimmed(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = trimmedLength(text, false);
        if (length == 0)
            break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        const std::size_t length = trimmedLength(text, true);
        if (length == 0)
            break;
        text.remove_suffix(length);
    }
    return text;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

std::string without(std::string text, std::string_view characters) {
    std::erase_if(text,
                  [characters](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

std::string Position::san(const Move& move) const {
    MoveList legal;
    legalMoves(legal);
    return writeSan(*this, move, legal);
}

std::optional<Move> Position::parseMove(std::string_view text) const {
    text = trimmed(text);
    if (text.empty())
        return std::nullopt;

    MoveList legal;
    legalMoves(legal);

    std::vector<std::string> sans;
    sans.reserve(legal.size());
    for (const Move& move : legal)
        sans.push_back(without(writeSan(*this, move, legal), "+#"));

    // An exact SAN comes first: lower-cased, "B6c4" would read as the
    // coordinates of another piece's move, b6c4.
    const std::string san =
        without(replaceAll(replaceAll(std::string(text), "0-0-0", "O-O-O"), "0-0", "O-O"), "+#");
    for (std::size_t i = 0; i < legal.size(); ++i) {
        if (sans[i] == san)
            return legal[i];
    }

    if (const auto coordinate = Move::fromUci(text)) {
        for (const Move& move : legal) {
            if (move == *coordinate)
                return move;
        }
        if (!coordinate->promotion) {
            for (const Move& move : legal) {
                if (move.from == coordinate->from && move.to == coordinate->to &&
                    move.promotion == PieceKind::queen)
                    return move;
            }
        }
    }

    // An upper-case piece letter names the piece, so "Bc4" must not also
    // match the pawn capture "bxc4" by ignoring case.
    const std::string loose = without(san, "x=");
    const bool pieceLetter =
        !loose.empty() && std::string_view("NBRQK").find(loose.front()) != std::string_view::npos;
    const std::string looseLowered = lowered(loose);
    std::optional<Move> found;
    for (std::size_t i = 0; i < legal.size(); ++i) {
        const std::string candidate = without(sans[i], "x=");
        if (candidate == loose || (!pieceLetter && lowered(candidate) == looseLowered)) {
            if (found)
                return std::nullopt;
            found = legal[i];
        }
    }
    return found;
}

} // namespace morvaint
