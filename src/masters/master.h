#pragma once

#include <optional>
#include <variant>

#include <QString>

#include <QCoro/QCoroTask>

#include "chess/game.h"
#include "chess/move.h"
#include "masters/cloud.h"
#include "masters/local_model.h"
#include "masters/master_event.h"
#include "masters/provider.h"

namespace morvaint {

// The teacher persona "Master Kū": comments on game events, answers free
// questions and, for a cloud master, chooses the opponent's moves. Its voice
// is the on-device model (provider apple) or a cloud service; when no model
// answers it falls back to the built-in lines, so a caller always gets text.
//
// The operations are coroutines on the main thread: they suspend while a
// model or the network works and never block or throw. The only state is the
// constant persona and the two ways out (the cloud client and the on-device
// model), which tests replace with loopback doubles. A master must outlive the
// calls made on it; the shared one lives for the run.
class Master {
public:
    // A legal move of the position it was asked about, and the model's
    // sentence about it.
    struct CloudMove {
        Move move;
        std::optional<QString> comment;

        friend bool operator==(const CloudMove&, const CloudMove&) = default;
    };
    struct Failed {
        QString message;    // for the user
        bool fatal = false; // the service cannot serve this game at all

        friend bool operator==(const Failed&, const Failed&) = default;
    };
    using MoveAnswer = std::variant<CloudMove, Failed>;

    struct Reply {
        QString text;
        bool fromModel = false; // false for a built-in line

        friend bool operator==(const Reply&, const Reply&) = default;
    };

    // The real services and the on-device model from the environment.
    Master();
    Master(Cloud::Client cloud, LocalModel local);

    // The one instance of the run, created on first use.
    [[nodiscard]] static Master& shared();

    [[nodiscard]] static const QString& persona();

    // The way out to the cloud services, for the settings page's connection
    // test, which must reach the same services the master does.
    [[nodiscard]] const Cloud::Client& cloud() const { return m_cloud; }

    // Every model text passes through this before use: asterisks go, and
    // whitespace and straight or curly double quotes are trimmed at both ends.
    [[nodiscard]] static QString clean(QString text);

    // The on-device model's cleaned answer (possibly empty), or none when it
    // is unavailable or fails.
    [[nodiscard]] QCoro::Task<std::optional<QString>> localReply(QString prompt) const;

    // The words about a game event; a built-in line on any failure.
    [[nodiscard]] QCoro::Task<Reply> respond(MasterEvent event, Provider provider,
                                             QString model) const;

    // The answer to a free question; a cloud failure is told before a
    // built-in line.
    [[nodiscard]] QCoro::Task<QString> answer(QString question, QString context, Provider provider,
                                              QString model) const;

    // The opponent's move from a cloud service for the side to move in
    // `game`, asked again once when the answer holds no legal move.
    [[nodiscard]] QCoro::Task<MoveAnswer> move(Provider provider, QString model, Game game,
                                               int elo) const;

    // How a move answer is read: the first line's first word, else that whole
    // line, leniently; the later lines are the comment. None when no legal
    // move can be read.
    [[nodiscard]] static std::optional<CloudMove> readMove(const QString& answer,
                                                           const Position& position);

private:
    Cloud::Client m_cloud;
    LocalModel m_local;
};

} // namespace morvaint
