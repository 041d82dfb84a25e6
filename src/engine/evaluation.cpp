#include "engine/evaluation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

constexpr std::array<int, 7> phaseWeights{0, 0, 1, 1, 2, 4, 0};

// What one piece of a code adds to the signed middlegame and endgame sums on
// a square, folded once from the tables above so the evaluation reads one
// entry per piece.
struct PieceSquareSums {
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

constexpr int noRank = -1;

struct SidePawns {
    std::array<int, 8> countByFile{};
    std::array<int, 8> lowestRank{};  // per file, 8 when there is none
    std::array<int, 8> highestRank{}; // per file, -1 when there is none
    std::array<int, 8> squares{};
    int count = 0;
};

void addPawnStructure(const SidePawns& own, const SidePawns& enemy, int sign, int& mg, int& eg) {
    for (int file = 0; file < 8; ++file) {
        const int n = own.countByFile[file];
        if (n > 1) {
            mg -= sign * 12 * (n - 1);
            eg -= sign * 20 * (n - 1);
        }
    }
    for (int i = 0; i < own.count; ++i) {
        const int square = own.squares[i];
        const int file = square & 7;
        const int rank = square >> 3;
        const int firstFile = std::max(file - 1, 0);
        const int lastFile = std::min(file + 1, 7);

        const bool leftEmpty = file == 0 || own.countByFile[file - 1] == 0;
        const bool rightEmpty = file == 7 || own.countByFile[file + 1] == 0;
        if (leftEmpty && rightEmpty) {
            mg -= sign * 10;
            eg -= sign * 15;
        }

        bool passed = true;
        for (int f = firstFile; f <= lastFile && passed; ++f) {
            passed = sign > 0 ? enemy.highestRank[f] <= rank : enemy.lowestRank[f] >= rank;
        }
        if (passed) {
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
    int whiteMaterial = 0;
    int blackMaterial = 0;
    int whiteBishops = 0;
    int blackBishops = 0;
    int whiteKing = -1;
    int blackKing = -1;
    SidePawns whitePawns;
    SidePawns blackPawns;
    for (SidePawns* pawns : {&whitePawns, &blackPawns}) {
        pawns->lowestRank.fill(8);
        pawns->highestRank.fill(noRank);
    }

    for (int square = 0; square < 64; ++square) {
        const int code = position.board[square];
        if (code == 0) {
            continue;
        }
        const int kind = code > 0 ? code : -code;
        if (kind > 6) {
            continue;
        }
        mg += pieceSquareSums.middlegame[code + 6][square];
        eg += pieceSquareSums.endgame[code + 6][square];
        phase += phaseWeights[kind];
        (code > 0 ? whiteMaterial : blackMaterial) += pieceValues[kind];
        if (kind == 1) {
            SidePawns& pawns = code > 0 ? whitePawns : blackPawns;
            const int file = square & 7;
            const int rank = square >> 3;
            ++pawns.countByFile[file];
            pawns.lowestRank[file] = std::min(pawns.lowestRank[file], rank);
            pawns.highestRank[file] = std::max(pawns.highestRank[file], rank);
            pawns.squares[pawns.count++] = square;
        } else if (kind == 3) {
            ++(code > 0 ? whiteBishops : blackBishops);
        } else if (kind == 6) {
            int& king = code > 0 ? whiteKing : blackKing;
            if (king < 0) {
                king = square;
            }
        }
    }

    if (whiteBishops >= 2) {
        mg += 30;
        eg += 50;
    }
    if (blackBishops >= 2) {
        mg -= 30;
        eg -= 50;
    }

    addPawnStructure(whitePawns, blackPawns, 1, mg, eg);
    addPawnStructure(blackPawns, whitePawns, -1, mg, eg);

    const int diff = whiteMaterial - blackMaterial;
    if (phase <= 6 && std::abs(diff) >= 400) {
        const bool whiteAhead = diff > 0;
        const int strong = std::max(whiteAhead ? whiteKing : blackKing, 0);
        const int weak = std::max(whiteAhead ? blackKing : whiteKing, 0);
        const int weakFile = weak & 7;
        const int weakRank = weak >> 3;
        const int centreDistance =
            std::max(3 - weakFile, weakFile - 4) + std::max(3 - weakRank, weakRank - 4);
        const int kingDistance =
            std::abs((strong & 7) - weakFile) + std::abs((strong >> 3) - weakRank);
        const int bonus = 10 * centreDistance + 56 - 4 * kingDistance;
        eg += whiteAhead ? bonus : -bonus;
    }

    const int p = std::min(phase, 24);
    return (mg * p + eg * (24 - p)) / 24;
}

int evaluateForSideToMove(const Position& position) {
    const int score = evaluate(position);
    return position.sideToMove == Side::white ? score : -score;
}

} // namespace Evaluation

} // namespace morvaint
