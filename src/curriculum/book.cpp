/*
 * Holds the reading list as one constant table that is built on first use and handed out by
 * reference.
 */
#include "curriculum/book.h"

namespace morvaint {

// The returned reference points at the shared table, so calling this repeatedly copies nothing. A
// caller that wants another order or a subset has to work on its own copy, because the rows are
// const.
const std::vector<Book>& Book::all() {
    // Each row fills the fields of Book by position: title, author, year, why, zen. The first four
    // are all strings, so two of them swapped would still compile. Neighbouring literals in a long
    // text are joined with nothing between them, which is why each broken line ends in a space
    // inside its quotes. The year is text because rows such as "2010 (4th ed.)" and "2008–2013"
    // are not single numbers. The rows are not strictly sorted by year, so a new row's place has
    // to be chosen by hand. The first thirteen rows have zen false and the last five true.
    static const std::vector<Book> books{
        {"Chess Fundamentals", "José Raúl Capablanca", "1921",
         "A world champion's clear, economical introduction that starts from the endings and works "
         "outward.",
         false},
        {"My System", "Aron Nimzowitsch", "1925",
         "The first systematic account of positional ideas: blockade, outposts, overprotection, "
         "prophylaxis.",
         false},
        {"Manual of Chess", "Emanuel Lasker", "1925",
         "A philosopher-champion on chess as a struggle guided by common sense and economy of "
         "effort.",
         false},
        {"Logical Chess: Move by Move", "Irving Chernev", "1957",
         "Every move of the model games explained in plain words: the ideal first book of whole "
         "games.",
         false},
        {"Think Like a Grandmaster", "Alexander Kotov", "1971",
         "The classic method for choosing candidate moves and calculating in an orderly way.",
         false},
        {"Pandolfini's Endgame Course", "Bruce Pandolfini", "1988",
         "Short, digestible endgame lessons from a celebrated teacher.", false},
        {"Play Winning Chess", "Yasser Seirawan", "1990",
         "A friendly door into the Winning Chess series: tactics, strategy, endings and openings.",
         false},
        {"Chess: 5334 Problems, Combinations and Games", "László Polgár", "1994",
         "A vast puzzle collection for building pattern recognition through repetition.", false},
        {"Complete Endgame Course", "Jeremy Silman", "2007",
         "Endgame knowledge sorted by rating, so you learn only what you need at each level.",
         false},
        {"100 Endgames You Must Know", "Jesús de la Villa", "2008",
         "A focused guide to the theoretical endings every serious player should know.", false},
        {"How to Reassess Your Chess", "Jeremy Silman", "2010 (4th ed.)",
         "Teaches you to judge positions through imbalances and plan from them.", false},
        {"Yusupov's Chess School", "Artur Yusupov", "2008–2013",
         "A nine-volume course from fundamentals to mastery, mixing tactics, strategy and endings "
         "at each level.",
         false},
        {"The Art of Learning", "Josh Waitzkin", "2007",
         "A chess prodigy turned martial artist on deep learning, resilience and calm under "
         "pressure.",
         false},
        {"Zen Mind, Beginner's Mind", "Shunryu Suzuki", "1970",
         "Gentle talks on meeting each moment, and each game, with fresh openness.", true},
        {"Zen in the Art of Archery", "Eugen Herrigel", "1948",
         "A Western student's account of learning to act without straining for the result. Read it "
         "as a personal story more than a guide to Zen.",
         true},
        {"The Miracle of Mindfulness", "Thich Nhat Hanh", "1975",
         "Simple practices for bringing full attention to ordinary actions, including moving a "
         "piece.",
         true},
        {"Flow", "Mihaly Csikszentmihalyi", "1990",
         "The psychology of deep absorption, the state strong players seek at the board.", true},
        {"Peak", "Anders Ericsson and Robert Pool", "2016",
         "Deliberate practice explained: the research behind structured training.", true},
    };
    // Initialisation of the local static is thread-safe, so callers on two threads get the same
    // finished table.
    return books;
}

} // namespace morvaint
