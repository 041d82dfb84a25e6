#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace morvaint {

class Card;
class GameModel;
class PrimaryButton;
class SecondaryButton;
class Sheet;
class TextLabel;

// The sheet shown when a game has ended: a headline by outcome, the result
// sentence, the seal of a won trial, the master's last words, the counts
// of the user's rated moves, and three ways on: share the game as PGN,
// leave the game, or close the sheet and look at the final position. It
// reads the game controller and changes nothing in it; what it shows
// follows the controller (a closing comment or a late review that arrives
// while the sheet is open shows at once).
class ResultSheet : public QWidget {
    Q_OBJECT

public:
    // Asks where to save the PGN, starting from `suggested`; empty for no save.
    using SavePathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    ResultSheet(std::shared_ptr<GameModel> model, std::function<void()> onDone,
                QWidget* parent = nullptr);
    ~ResultSheet() override;

    static Sheet* present(QWidget* anchor, std::shared_ptr<GameModel> model,
                          std::function<void()> onDone);
    // The chooser every result sheet uses from now on; an empty one
    // restores the file dialog.
    static void setSavePathChooser(SavePathChooser chooser);

    // "Victory", "A lesson" or "Balance".
    [[nodiscard]] static QString headlineFor(const QString& outcome);

    [[nodiscard]] QString headline() const;
    [[nodiscard]] QString resultText() const;
    // The seal line of a won trial; empty otherwise.
    [[nodiscard]] QString sealText() const;
    // The last message's speaker and words, when the master spoke.
    [[nodiscard]] bool showsMasterCard() const;
    [[nodiscard]] QString masterText() const;
    // The "Your moves" card, when at least one move was rated.
    [[nodiscard]] bool showsStatistics() const;
    [[nodiscard]] QString accuracyText() const;
    // Each quality's row as "<mark> <label> <count>", best first.
    [[nodiscard]] QStringList statisticRows() const;
    // The shared text, with the date taken when the sheet was built.
    [[nodiscard]] QString pgn() const;
    // "Copied" or "Saved to …" after a share; empty before.
    [[nodiscard]] QString shareStatus() const;

    [[nodiscard]] SecondaryButton* shareButton() const { return m_share; }
    [[nodiscard]] PrimaryButton* doneButton() const { return m_done; }
    [[nodiscard]] SecondaryButton* lookButton() const { return m_look; }

private:
    void refresh();
    void share();
    void close();

    std::shared_ptr<GameModel> m_model;
    std::function<void()> m_onDone;
    QDateTime m_builtAt;

    TextLabel* m_headline;
    TextLabel* m_result;
    QWidget* m_seal;
    TextLabel* m_sealText;
    Card* m_masterCard;
    TextLabel* m_speaker;
    TextLabel* m_words;
    Card* m_statistics;
    TextLabel* m_accuracy;
    QVBoxLayout* m_rows;
    SecondaryButton* m_share;
    TextLabel* m_status;
    PrimaryButton* m_done;
    SecondaryButton* m_look;
};

} // namespace morvaint
