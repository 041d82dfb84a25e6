#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "game/environment.h"
#include "masters/provider.h"

class QVBoxLayout;

namespace morvaint {

class PlainButton;
class SymbolView;
class PrimaryButton;
class Sheet;
class TextLabel;
class ToggleRow;

// The sheet in which the user chooses, before a game, which master goes
// with it: the on-device model or a cloud service with a stored key, and
// whether a cloud master also plays the opponent's moves. It always opens
// on the on-device master, shows the stored plays-the-moves setting, and
// stores nothing: "Begin with …" hands the pair back, Cancel hands back
// nothing.
class MasterPickerSheet : public QWidget {
    Q_OBJECT

public:
    using OnBegin = std::function<void(Provider provider, bool playsMoves)>;

    MasterPickerSheet(Environment environment, OnBegin onBegin, QWidget* parent = nullptr);
    ~MasterPickerSheet() override;

    static Sheet* present(QWidget* anchor, Environment environment, OnBegin onBegin);

    [[nodiscard]] Provider choice() const { return m_choice; }
    [[nodiscard]] bool playsMoves() const { return m_playsMoves; }
    [[nodiscard]] const QList<Provider>& providers() const { return m_providers; }
    // The row of a provider, or null when it is not offered.
    [[nodiscard]] PlainButton* row(Provider provider) const;
    // The second line of a provider's row.
    [[nodiscard]] QString subtitle(Provider provider) const;
    // Shown for a cloud choice only.
    [[nodiscard]] ToggleRow* playsMovesSwitch() const { return m_switch; }
    [[nodiscard]] TextLabel* explanation() const { return m_explanation; }
    [[nodiscard]] PrimaryButton* beginButton() const { return m_begin; }

private:
    struct Row {
        Provider provider;
        PlainButton* button;
        TextLabel* subtitle;
        SymbolView* mark;
    };

    void rebuildRows();
    void choose(Provider provider);
    void begin();
    static QCoro::Task<> askAvailability(QPointer<MasterPickerSheet> sheet, LocalModel model);
    [[nodiscard]] QString onDeviceSubtitle() const;

    Environment m_environment;
    OnBegin m_onBegin;
    Provider m_choice = Provider::apple;
    bool m_playsMoves = true;
    bool m_onDeviceAvailable = false;
    QList<Provider> m_providers;
    QList<Row> m_rows;

    QVBoxLayout* m_rowsLayout;
    QWidget* m_switchPanel;
    ToggleRow* m_switch;
    TextLabel* m_explanation;
    PrimaryButton* m_begin;
};

} // namespace morvaint
