#pragma once

#include <vector>

#include <QPointer>

#include <QCoro/QCoroTask>

#include "app/settings.h"
#include "game/environment.h"
#include "masters/local_model.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

class DeviceProfile;
class LinkRow;
class TextLabel;
class ThemeTile;
class ToggleRow;

// The page of the Settings tab. Every control reads one field of the stored
// settings and writes it back through the application model, which saves at
// once; nothing is kept here. It also shows how many cloud masters have a
// key, whether the on-device model answers, how fast the engine runs on
// this computer, links to the keys, library and about pages, and resets the
// learner's progress after asking.
class SettingsView : public ScrollPage {
    Q_OBJECT

public:
    explicit SettingsView(Environment environment, QWidget* parent = nullptr);

    // Sets the board theme of the settings (and saves), even when it is the
    // chosen one already.
    void chooseTheme(const QString& id);
    // Empties the progress and saves; settings and keys stay.
    void resetProgress();

    // The caption under "On-device model" for an availability.
    [[nodiscard]] static QString localModelText(LocalModel::Availability availability);
    // The caption under "Engine on this device" for a device summary.
    [[nodiscard]] static QString engineText(const QString& summary);

    [[nodiscard]] const std::vector<ThemeTile*>& themeTiles() const { return m_tiles; }
    [[nodiscard]] ToggleRow* toggle(const QString& title) const;
    [[nodiscard]] LinkRow* mastersLink() const { return m_mastersLink; }
    [[nodiscard]] LinkRow* libraryLink() const { return m_libraryLink; }
    [[nodiscard]] LinkRow* aboutLink() const { return m_aboutLink; }
    [[nodiscard]] QWidget* resetButton() const { return m_reset; }
    [[nodiscard]] TextLabel* localModelCaption() const { return m_localModelCaption; }
    [[nodiscard]] TextLabel* engineCaption() const { return m_engineCaption; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Toggle {
        ToggleRow* row;
        bool Settings::*field;
    };

    QWidget* boardSection();
    QWidget* feelSection();
    QWidget* masterSection();
    QWidget* librarySection();
    QWidget* aboutSection();
    void addToggle(class FormSection* section, const QString& title, bool Settings::*field);
    void showSettings();
    void showKeyCount();
    void showEngine();
    void askForReset();
    QCoro::Task<> showLocalModel();

    Environment m_environment;
    DeviceProfile* m_device;
    std::vector<ThemeTile*> m_tiles;
    std::vector<Toggle> m_toggles;
    LinkRow* m_mastersLink = nullptr;
    LinkRow* m_libraryLink = nullptr;
    LinkRow* m_aboutLink = nullptr;
    QWidget* m_reset = nullptr;
    TextLabel* m_localModelCaption = nullptr;
    TextLabel* m_engineCaption = nullptr;
    int m_localModelAsks = 0;
};

} // namespace morvaint
