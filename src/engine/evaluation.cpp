/*
 * Scores a position in points, with a pawn worth about 100 and positive figures good for White.
 * One pass over the board adds up table entries built at compile time into a middlegame and an
 * endgame sum, and also gathers the phase, the material difference and a bitboard for each piece
 * code. Bishop pairs, pawn structure and a bonus for driving a beaten king to the edge then adjust
 * the sums, and the phase blends them into one number. Only the board is read, so whose turn it is
 * matters just in evaluateForSideToMove.
 */
#include "engine/evaluation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace morvaint {

namespace {

using Table = std::array<int, 64>;

// Written as seen from the piece's own side: row 1 is its far rank, row 8
// its home rank, column 1 is file a.
constexpr Table pawnTable{
    0,  0,  0,   0,   0,   0,   0,  0,  //
    50, 50, 50,  50,  50,  50,  50, 50, //
    10, 10, 20,  30,  30,  20,  10, 10, //
    5,  5,  10,  25,  25,  10,  5,  5,  //
    0,  0,  0,   20,  20,  0,   0,  0,  //
    5,  -5, -10, 0,   0,   -10, -5, 5,  //
    5,  10, 10,  -20, -20, 10,  10, 5,  //
    0,  0,  0,   0,   0,   0,   0,  0,
};

constexpr Table knightTable{
    -50, -40, -30, -30, -30, -30, -40, -50, //
    -40, -20, 0,   0,   0,   0,   -20, -40, //
    -30, 0,   10,  15,  15,  10,  0,   -30, //
    -30, 5,   15,  20,  20,  15,  5,   -30, //
    -30, 0,   15,  20,  20,  15,  0,   -30, //
    -30, 5,   10,  15,  15,  10,  5,   -30, //
    -40, -20, 0,   5,   5,   0,   -20, -40, //
    -50, -40, -30, -30, -30, -30, -40, -50,
};

constexpr Table bishopTable{
    -20, -10, -10, -10, -10, -10, -10, -20, //
    -10, 0,   0,   0,   0,   0,   0,   -10, //
    -10, 0,   5,   10,  10,  5,   0,   -10, //
    -10, 5,   5,   10,  10,  5,   5,   -10, //
    -10, 0,   10,  10,  10,  10,  0,   -10, //
    -10, 10,  10,  10,  10,  10,  10,  -10, //
    -10, 5,   0,   0,   0,   0,   5,   -10, //
    -20, -10, -10, -10, -10, -10, -10, -20,
};

constexpr Table rookTable{
    0,  0,  0,  0,  0,  0,  0,  0,  //
    5,  10, 10, 10, 10, 10, 10, 5,  //
    -5, 0,  0,  0,  0,  0,  0,  -5, //
    -5, 0,  0,  0,  0,  0,  0,  -5, //
    -5, 0,  0,  0,  0,  0,  0,  -5, //
    -5, 0,  0,  0,  0,  0,  0,  -5, //
    -5, 0,  0,  0,  0,  0,  0,  -5, //
    0,  0,  0,  5,  5,  0,  0,  0,
};

constexpr Table queenTable{
    -20, -10, -10, -5, -5, -10, -10, -20, //
    -10, 0,   0,   0,  0,  0,   0,   -10, //
    -10, 0,   5,   5,  5,  5,   0,   -10, //
    -5,  0,   5,   5,  5,  5,   0,   -5,  //
    0,   0,   5,   5,  5,  5,   0,   -5,  //
    -10, 5,   5,   5,  5,  5,   0,   -10, //
    -10, 0,   5,   0,  0,  0,   0,   -10, //
    -20, -10, -10, -5, -5, -10, -10, -20,
};

// Shelter on the home rank counts here, while the endgame table rewards the centre: a White king
// on g1 gets 30 here and -30 there, on e4 -40 here and 40 there.
constexpr Table kingMiddlegameTable{
    -30, -40, -40, -50, -50, -40, -40, -30, //
    -30, -40, -40, -50, -50, -40, -40, -30, //
    -30, -40, -40, -50, -50, -40, -40, -30, //
    -30, -40, -40, -50, -50, -40, -40, -30, //
    -20, -30, -30, -40, -40, -30, -30, -20, //
    -10, -20, -20, -20, -20, -20, -20, -10, //
    20,  20,  0,   0,   0,   0,   20,  20,  //
    20,  30,  10,  0,   0,   10,  30,  20,
};

constexpr Table kingEndgameTable{
    -50, -40, -30, -20, -20, -30, -40, -50, //
    -30, -20, -10, 0,   0,   -10, -20, -30, //
    -30, -10, 20,  30,  30,  20,  -10, -30, //
    -30, -10, 30,  40,  40,  30,  -10, -30, //
    -30, -10, 30,  40,  40,  30,  -10, -30, //
    -30, -10, 20,  30,  30,  20,  -10, -30, //
    -30, -30, 0,   0,   0,   0,   -30, -30, //
    -50, -30, -30, -30, -30, -30, -30, -50,
};

// By relative rank, 0 = the pawn's own back rank.
constexpr std::array<int, 8> passedPawnBonus{0, 10, 15, 25, 45, 75, 120, 0};

// By piece code + 6: the phase weight, and the piece value signed by side.
constexpr std::array<int, 13> phaseByCode{0, 4, 2, 1, 1, 0, 0, 0, 1, 1, 2, 4, 0};
// Kings count 0, so the sum of these over the board is the pure material difference.
constexpr std::array<int, 13> signedValueByCode{0,   -900, -500, -330, -320, -100, 0,
                                                100, 320,  330,  500,  900,  0};

// What one piece of a code adds to the signed middlegame and endgame sums on
// a square, folded once from the tables above so the evaluation reads one
// entry per piece.
struct PieceSquareSums {
    // The first index is the piece code + 6, from 0 for Black's king to 12 for White's; row 6, the
    // empty square, stays zero.
    std::array<std::array<int, 64>, 13> middlegame{};
    std::array<std::array<int, 64>, 13> endgame{};
};

constexpr PieceSquareSums buildPieceSquareSums() {
    PieceSquareSums sums;
    for (int code = -6; code <= 6; ++code) {
        if (code == 0) {
            continue;
        }
        const int sign = code > 0 ? 1 : -1;
        const int kind = code > 0 ? code : -code;
        for (int square = 0; square < 64; ++square) {
            const int file = square & 7;
            const int rank = square >> 3;
            // The tables start at the far rank, so White's ranks are flipped and Black's are not.
            // A White pawn on e4 (28) and a Black pawn on e5 (36) both read entry 36, worth 20,
            // and give 120 and -120 in the middlegame.
            const int entry = sign > 0 ? (7 - rank) * 8 + file : rank * 8 + file;
            int mg = 0;
            int eg = 0;
            switch (kind) {
            case 1:
                mg = 100 + pawnTable[entry];
                eg = 110 + pawnTable[entry] / 2;
                break;
            case 2:
                mg = 320 + knightTable[entry];
                eg = 300 + knightTable[entry];
                break;
            case 3:
                mg = 330 + bishopTable[entry];
                eg = 330 + bishopTable[entry];
                break;
            case 4:
                mg = 500 + rookTable[entry];
                eg = 520 + rookTable[entry];
                break;
            case 5:
                mg = 900 + queenTable[entry];
                eg = 920 + queenTable[entry];
                break;
            default:
                mg = kingMiddlegameTable[entry];
                eg = kingEndgameTable[entry];
                break;
            }
            sums.middlegame[code + 6][square] = sign * mg;
            sums.endgame[code + 6][square] = sign * eg;
        }
    }
    return sums;
}

constexpr PieceSquareSums pieceSquareSums = buildPieceSquareSums();

using Bitboard = std::uint64_t;

constexpr Bitboard fileMask(int file) {
    return Bitboard{0x0101010101010101} << file;
}

// Per square: the files beside and including the square's file, on the
// ranks ahead of it for White (index 0) or for Black (index 1).
struct PawnMasks {
    std::array<Bitboard, 8> neighbourFiles{};
    std::array<std::array<Bitboard, 64>, 2> ahead{};
};

constexpr PawnMasks buildPawnMasks() {
    PawnMasks masks;
    for (int file = 0; file < 8; ++file) {
        // The edge files have one neighbour only. Without the guards, file h would shift bits
        // round onto file a of the next rank, and file a would need a negative shift.
        masks.neighbourFiles[file] =
            (file > 0 ? fileMask(file - 1) : 0) | (file < 7 ? fileMask(file + 1) : 0);
    }
    for (int square = 0; square < 64; ++square) {
        const int file = square & 7;
        const int rank = square >> 3;
        const Bitboard files = masks.neighbourFiles[file] | fileMask(file);
        for (int r = 0; r < 8; ++r) {
            const Bitboard row = Bitboard{0xFF} << (8 * r);
            // The pawn's own rank goes into neither mask, so an enemy pawn right beside it does
            // not stop it from being passed.
            if (r > rank) {
                masks.ahead[0][square] |= files & row;
            }
            if (r < rank) {
                masks.ahead[1][square] |= files & row;
            }
        }
    }
    return masks;
}

constexpr PawnMasks pawnMasks = buildPawnMasks();

// The number of pawns on a file: the file's bits gathered into one byte each
// and summed by a multiplication.
int countOnFile(Bitboard pawns, int file) {
    // The top byte of the product is the sum of all eight bytes. A file holds at most 8 pawns, so
    // no byte carries into the next; pawns on e2 and e4 give 2.
    return static_cast<int>((((pawns >> file) & fileMask(0)) * fileMask(0)) >> 56);
}

// Adds one side's pawn terms to the shared sums; sign is 1 for White and -1 for Black, so a
// penalty for Black raises the score. It is called once for each side, with own and enemy
// exchanged.
void addPawnStructure(Bitboard own, Bitboard enemy, int sign, int& mg, int& eg) {
    for (int file = 0; file < 8; ++file) {
        const int n = countOnFile(own, file);
        if (n > 1) {
            // Each pawn beyond the first on a file is charged: three on one file cost 24 in the
            // middlegame and 40 in the endgame.
            mg -= sign * 12 * (n - 1);
            eg -= sign * 20 * (n - 1);
        }
    }
    const std::size_t side = sign > 0 ? 0 : 1;
    // Clearing the lowest set bit each time visits every pawn once and ends at zero.
    for (Bitboard pawns = own; pawns != 0; pawns &= pawns - 1) {
        const int square = std::countr_zero(pawns);
        const int file = square & 7;
        if ((own & pawnMasks.neighbourFiles[file]) == 0) {
            mg -= sign * 10;
            eg -= sign * 15;
        }
        if ((enemy & pawnMasks.ahead[side][square]) == 0) {
            const int rank = square >> 3;
            // A White passer on e5 and a Black one on e4 both have relative rank 4 and earn 45 in
            // the endgame and 22 in the middlegame. The halving rounds toward zero, so the two
            // sides stay exact mirrors.
            const int bonus = passedPawnBonus[sign > 0 ? rank : 7 - rank];
            eg += sign * bonus;
            mg += (sign * bonus) / 2;
        }
    }
}

} // namespace

namespace Evaluation {

int evaluate(const Position& position) {
    int mg = 0;
    int eg = 0;
    int phase = 0;
    int diff = 0; // White's material sum minus Black's
    // Where each piece code stands, indexed by code + 6.
    std::array<Bitboard, 13> placement{};

    const std::array<std::int8_t, 64>& board = position.board;
    for (int first = 0; first < 64; first += 8) {
        // Most of a board is empty: skip a whole rank of empty squares at once.
        std::uint64_t rank = 0;
        // Copying eight squares into one integer avoids alignment and aliasing trouble. It is only
        // compared with zero, so byte order does not matter.
        std::memcpy(&rank, board.data() + first, sizeof rank);
        if (rank == 0) {
            continue;
        }
        for (int square = first; square < first + 8; ++square) {
            const int code = board[square];
            // Codes outside -6 to 6 are passed over, which keeps the table index within 0 to 12.
            if (code == 0 || code < -6 || code > 6) {
                continue;
            }
            const std::size_t index = static_cast<std::size_t>(code + 6);
            mg += pieceSquareSums.middlegame[index][square];
            eg += pieceSquareSums.endgame[index][square];
            phase += phaseByCode[index];
            diff += signedValueByCode[index];
            placement[index] |= Bitboard{1} << square;
        }
    }

    const Bitboard whitePawns = placement[6 + 1];
    const Bitboard blackPawns = placement[6 - 1];
    const auto twoOrMore = [](Bitboard pieces) { return (pieces & (pieces - 1)) != 0; };
    // Counting trailing zeros of an empty set would give 64, which is no square, so a missing king
    // is marked -1 and later treated as standing on square 0.
    const int whiteKing = placement[6 + 6] != 0 ? std::countr_zero(placement[6 + 6]) : -1;
    const int blackKing = placement[6 - 6] != 0 ? std::countr_zero(placement[6 - 6]) : -1;

    if (twoOrMore(placement[6 + 3])) {
        mg += 30;
        eg += 50;
    }
    if (twoOrMore(placement[6 - 3])) {
        mg -= 30;
        eg -= 50;
    }

    addPawnStructure(whitePawns, blackPawns, 1, mg, eg);
    addPawnStructure(blackPawns, whitePawns, -1, mg, eg);

    // Applies when few pieces are left and one side is clearly ahead: king and rook against king
    // has phase 2 and a difference of 500, while a lone extra bishop, at 330, is not enough.
    if (phase <= 6 && std::abs(diff) >= 400) {
        const bool whiteAhead = diff > 0;
        const int strong = std::max(whiteAhead ? whiteKing : blackKing, 0);
        const int weak = std::max(whiteAhead ? blackKing : whiteKing, 0);
        const int weakFile = weak & 7;
        const int weakRank = weak >> 3;
        // Each part is 0 on the two middle files or ranks and 3 at the edge, so a corner gives 6.
        const int centreDistance =
            std::max(3 - weakFile, weakFile - 4) + std::max(3 - weakRank, weakRank - 4);
        const int kingDistance =
            std::abs((strong & 7) - weakFile) + std::abs((strong >> 3) - weakRank);
        // The kings are at most 14 steps apart by file plus rank, and 4 * 14 is 56, so the bonus
        // never falls below 0. A weak king on a8 with the strong one on c7 gives 60 + 56 - 12 =
        // 104.
        const int bonus = 10 * centreDistance + 56 - 4 * kingDistance;
        eg += whiteAhead ? bonus : -bonus;
    }

    // The starting pieces add up to 24: eight minor pieces at 1, four rooks at 2 and two queens at
    // 4. Promotions can exceed that, and without the cap the endgame weight would turn negative.
    const int p = std::min(phase, 24);
    // With sums of 60 and 120 and a phase of 12, the result is (720 + 1440) / 24 = 90.
    return (mg * p + eg * (24 - p)) / 24;
}

// The search negates scores from ply to ply, so it needs them from the mover's side; the plain
// White-based score would be wrong at every Black node.
int evaluateForSideToMove(const Position& position) {
    const int score = evaluate(position);
    return position.sideToMove == Side::white ? score : -score;
}

} // namespace Evaluation

} // namespace morvaint
