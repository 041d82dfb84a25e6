#include "chess/game.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "chess/square.h"

namespace morvaint {

namespace {

std::string localDate(std::chrono::system_clock::time_point date) {
    const std::time_t time = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    char text[32];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

void appendTag(std::string& pgn, std::string_view name, std::string_view value) {
    pgn += '[';
    pgn += name;
    pgn += " \"";
    // A quote in a name would end the tag value early.
    for (const char c : value) {
        if (c == '"' || c == '\\')
            pgn += '\\';
        pgn += c;
    }
    pgn += "\"]\n";
}

// The en passant square when a legal move takes on it; absent otherwise.
std::optional<int> usableEnPassant(const Position& position) {
    // A piece on the square is taken the ordinary way, en passant or not.
    const auto square = position.enPassant;
    if (!square || !Square::isValid(*square) ||
        position.board[static_cast<std::size_t>(*square)] != 0)
        return std::nullopt;
    MoveList moves;
    position.legalMoves(moves);
    for (const Move& move : moves) {
        if (move.to == *square && position.isCapture(move))
            return square;
    }
    return std::nullopt;
}

// The same position by the rules of chess: same placement, side and rights,
// and the same en passant captures. An en passant square that no legal move
// uses allows nothing, so it is no difference here.
bool isRepetition(const Position& a, const Position& b) {
    if (a.board != b.board || a.sideToMove != b.sideToMove || a.castling != b.castling)
        return false;
    return a.enPassant == b.enPassant || usableEnPassant(a) == usableEnPassant(b);
}

} // namespace

Game::Game(const Position& startPosition) : start(startPosition), position(startPosition) {}

bool Game::apply(const Move& move) {
    if (isOver() || !position.isLegal(move))
        return false;
    std::optional<Piece> captured = position.pieceAt(move.to);
    if (!captured) {
        const auto mover = position.pieceAt(move.from);
        if (mover && mover->kind == PieceKind::pawn && position.enPassant == move.to)
            captured = Piece{PieceKind::pawn, opposite(position.sideToMove)};
    }
    std::string san = position.san(move);
    const Position before = position;
    position = before.applying(move);
    history.push_back(PlayedMove{move, std::move(san), captured, before});
    return true;
}

std::optional<GameResult> Game::result() const {
    if (resigned)
        return GameResult::resignation(opposite(*resigned));
    if (!position.hasLegalMove()) {
        if (position.isInCheck())
            return GameResult::checkmate(opposite(position.sideToMove));
        return GameResult::stalemate();
    }
    if (position.isInsufficientMaterial())
        return GameResult::insufficientMaterial();
    if (position.halfmoveClock > 99)
        return GameResult::fiftyMoveRule();
    if (repetitionCount() >= 3)
        return GameResult::threefoldRepetition();
    return std::nullopt;
}

// Not Position equality: that counts every en passant square left by a
// double step, which would hide a repetition whose first occurrence followed
// one that no pawn could answer. Equality itself stays as it is, because the
// keys, the search and stored positions rely on it.
int Game::repetitionCount() const {
    int count = isRepetition(start, position) ? 1 : 0;
    for (const PlayedMove& played : history) {
        if (isRepetition(played.before.applying(played.move), position))
            ++count;
    }
    return count;
}

std::vector<std::uint64_t> Game::positionKeys() const {
    std::vector<std::uint64_t> keys;
    keys.reserve(history.size() + 1);
    keys.push_back(start.hash);
    for (const PlayedMove& played : history)
        keys.push_back(played.before.applying(played.move).hash);
    // A negative clock (possible from a FEN) still keeps the current key.
    const auto wanted = static_cast<std::size_t>(std::max(position.halfmoveClock, 0)) + 1;
    if (keys.size() > wanted)
        keys.erase(keys.begin(), keys.end() - static_cast<std::ptrdiff_t>(wanted));
    return keys;
}

void Game::undo(int n) {
    resigned.reset();
    const auto k = std::min(static_cast<std::size_t>(std::max(n, 0)), history.size());
    if (k == 0)
        return;
    const auto first = history.end() - static_cast<std::ptrdiff_t>(k);
    position = first->before;
    history.erase(first, history.end());
}

std::optional<Move> Game::lastMove() const {
    if (history.empty())
        return std::nullopt;
    return history.back().move;
}

std::vector<Piece> Game::capturedPieces(Side side) const {
    std::vector<Piece> pieces;
    for (const PlayedMove& played : history) {
        if (played.captured && played.captured->side != side)
            pieces.push_back(*played.captured);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return rawValue(a.kind) > rawValue(b.kind);
    });
    return pieces;
}

std::string Game::moveText() const {
    std::string text;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const PlayedMove& played = history[i];
        if (i > 0)
            text += ' ';
        if (played.before.sideToMove == Side::white)
            text += std::to_string(played.before.fullmoveNumber) + ". ";
        else if (i == 0)
            text += std::to_string(played.before.fullmoveNumber) + "... ";
        text += played.san;
    }
    return text;
}

std::string Game::pgn(std::string_view white, std::string_view black,
                      std::chrono::system_clock::time_point date) const {
    const auto outcome = result();
    const std::string token = outcome ? outcome->pgnToken() : "*";
    std::string text;
    appendTag(text, "Event", "Morvaint");
    appendTag(text, "Date", localDate(date));
    appendTag(text, "White", white);
    appendTag(text, "Black", black);
    appendTag(text, "Result", token);
    if (!(start == Position::start()))
        appendTag(text, "FEN", start.fen());
    text += '\n';
    text += moveText();
    text += ' ';
    text += token;
    return text;
}

} // namespace morvaint
